#pragma once
// A path and the few questions the listings ask of it.
#include <cstdint>
#include <string>
#include <vector>

namespace tavo::base::io {

class JFile {
 public:
  explicit JFile(std::string path) : path(std::move(path)) {}

  const std::string& GetPath() const { return path; }
  const std::string& ToString() const { return path; }
  // True when the path has no file extension; the disk is not asked.
  bool IsDirectory() const;
  JFile GetParentFile() const;
  // The files (not folders, not recursive) of this folder matching the wildcard, each as the
  // folder path joined with the name, sorted by name. Throws when the folder cannot be listed.
  std::vector<JFile> ListFiles(const std::string& searchPattern) const;
  // Last write time as local wall-clock milliseconds counted from 1970-01-01 00:00. A missing
  // file reads as 1601-01-01 00:00 UTC (the platform's "no time"), so it sorts as the oldest.
  int64_t LastModified() const;

  bool operator==(const JFile&) const = default;

 private:
  std::string path;
};

}  // namespace tavo::base::io
