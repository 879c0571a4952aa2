/*
 * Wraps POSIX calls and std::filesystem into reads, writes, listings and path arithmetic. Reads
 * take type, size and bytes from one open descriptor, so all three concern the same file. Writes
 * create a file exclusively, flush and close it with checks, and unlink it if a step fails; the
 * atomic write then renames it over its target. throwErrno turns the current errno into an
 * exception, so it has to run before another call can change that value.
 */
#include "engine/storage/file_system.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void throwErrno(const std::string& what, const std::string& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path);
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd = -1;
  Descriptor() = default;
  explicit Descriptor(int opened) : fd(opened) {}
  // The source is left at -1, which means "nothing to close", so a descriptor is closed by one
  // owner only.
  Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  // For writers: close can report a write error that the destructor would drop. The field is
  // cleared before the throw, so the destructor does not close the same number again, which may
  // belong to another file by then.
  void closeChecked(const std::string& path) {
    int result = ::close(fd);
    fd = -1;
    if (result != 0) throwErrno("close", path);
  }
};

// write may accept fewer bytes than offered, so the loop goes on from what was taken: if 4096 of
// 10000 go through, the next call offers the remaining 5904. An interrupted call is simply
// repeated.
void writeAll(int fd, std::span<const uint8_t> bytes, const std::string& path) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throwErrno("write", path);
    done += size_t(n);
  }
}

// The rename itself is durable only once the folder's entry is on the disk.
void syncFolder(const std::string& folder) {
  Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  // Best effort: the rename has already succeeded when this runs, so a failure here is not
  // reported.
  if (dir.fd >= 0) ::fsync(dir.fd);
}

// An open regular file and its size when it was opened.
struct OpenedFile {
  Descriptor descriptor;
  size_t size = 0;
};

OpenedFile openRegularFile(const std::string& path) {
  // Non-blocking, so a named pipe in the way is refused below instead of waiting for a writer.
  OpenedFile file{Descriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))};
  if (file.descriptor.fd < 0) throwErrno("open", path);
  struct stat info {};
  if (::fstat(file.descriptor.fd, &info) != 0) throwErrno("stat", path);
  // A folder can be opened read-only without an error, so it is turned away here, with EISDIR;
  // pipes and devices get EINVAL.
  if (!S_ISREG(info.st_mode))
    throw std::system_error(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, std::generic_category(),
                            "read " + path);
  file.size = size_t(info.st_size);
  return file;
}

// The bytes from `offset` to the size the file had when opened (fewer if it shrank meanwhile).
std::vector<uint8_t> readFrom(OpenedFile& file, size_t offset, const std::string& path) {
  // `offset` must not exceed the size, or the subtraction would wrap to a huge allocation. Bytes
  // appended after the file was opened are not read.
  std::vector<uint8_t> bytes(file.size - offset);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n =
        ::pread(file.descriptor.fd, bytes.data() + done, bytes.size() - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throwErrno("read", path);
    if (n == 0) break;  // the file shrank while being read
    done += size_t(n);
  }
  // Drops the unfilled end: with size 100 and offset 70, a file cut to 80 bytes yields 10 bytes,
  // not 30.
  bytes.resize(done);
  return bytes;
}

// Six random letters and digits: a name nobody can have prepared a link under in advance.
std::string randomSuffix() {
  static constexpr char kAlphabet[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static thread_local std::mt19937 generator{std::random_device{}()};
  // Both bounds are inclusive and sizeof counts the terminating zero: 63 - 2 = 61 is the index of
  // the last character, '9'.
  std::uniform_int_distribution<size_t> pick(0, sizeof(kAlphabet) - 2);
  std::string suffix(6, ' ');
  for (char& c : suffix) c = kAlphabet[pick(generator)];
  return suffix;
}

// "<path>.<random>.tmp", created new: O_EXCL fails on anything already there, a symbolic link
// included, which is then never followed; another name is tried.
std::string createTemporaryBeside(const std::string& path, Descriptor& file) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string temporary = path + "." + randomSuffix() + ".tmp";
    file.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file.fd >= 0) return temporary;
    // Only a taken name is worth another try; a missing folder or a lack of permission would fail
    // for the next name too.
    if (errno != EEXIST) throwErrno("create", temporary);
  }
  throw std::system_error(EEXIST, std::generic_category(),
                          "create a temporary file beside " + path);
}

}  // namespace

bool FileSystem::fileExists(const std::string& path) {
  // The error_code form keeps the test from throwing: a path that cannot be examined counts as
  // absent. Links are followed, so a link to a regular file passes.
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool FileSystem::directoryExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

bool FileSystem::createDirectory(const std::string& path) { return fs::create_directories(path); }

std::vector<uint8_t> FileSystem::readFile(const std::string& path, size_t maxBytes) {
  OpenedFile file = openRegularFile(path);
  if (file.size > maxBytes)
    throw std::system_error(
        EFBIG, std::generic_category(),
        "read " + path + " (larger than " + std::to_string(maxBytes) + " bytes)");
  return readFrom(file, 0, path);
}

std::vector<uint8_t> FileSystem::readFileTail(const std::string& path, size_t maxBytes) {
  OpenedFile file = openRegularFile(path);
  // For 5000 bytes and a limit of 1000, reading starts at 4000.
  return readFrom(file, file.size > maxBytes ? file.size - maxBytes : 0, path);
}

void FileSystem::writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  // Beside the target, so the rename stays within one file system; the ".tmp" ending keeps it
  // out of listings by extension.
  Descriptor file;
  // Outside the try block, since there is nothing to unlink when this throws.
  const std::string temporary = createTemporaryBeside(path, file);
  try {
    writeAll(file.fd, bytes, temporary);
    // The data must be on the disk before the rename; otherwise a crash could leave the target's
    // name on a file whose contents never arrived.
    if (::fsync(file.fd) != 0) throwErrno("flush", temporary);
    // Closed before the rename, so that a late write error still leaves the target untouched.
    file.closeChecked(temporary);
    if (::rename(temporary.c_str(), path.c_str()) != 0) throwErrno("rename over", path);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  syncFolder(parentOf(path));
}

bool FileSystem::writeNewFile(const std::string& path, std::span<const uint8_t> bytes) {
  // O_EXCL tests and creates in one step, so two writers cannot both win the name. Unlike with the
  // atomic write, the file is visible under its final name while it is still being filled.
  Descriptor file{::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)};
  if (file.fd < 0) {
    if (errno == EEXIST) return false;
    throwErrno("create", path);
  }
  try {
    writeAll(file.fd, bytes, path);
    if (::fsync(file.fd) != 0) throwErrno("flush", path);
    file.closeChecked(path);
  } catch (...) {
    ::unlink(path.c_str());
    // Removing the path is right here because the exclusive open proved that this call created it.
    throw;
  }
  return true;
}

void FileSystem::removeFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throwErrno("delete", path);
}

std::vector<std::string> FileSystem::listFiles(const std::string& folder,
                                               std::string_view pattern) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::error_code ec;
    // An entry that vanishes or cannot be examined during the listing is skipped. A folder that
    // cannot be opened throws from the iterator above.
    if (!entry.is_regular_file(ec)) continue;
    std::string name = entry.path().filename().string();
    if (matchesWildcard(name, pattern)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

int64_t FileSystem::lastWriteTimeMillis(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) throwErrno("stat", path);
  // Rounds down to whole milliseconds: 1 s and 500000000 ns give 1500.
  return int64_t(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
}

bool FileSystem::matchesWildcard(std::string_view name, std::string_view pattern) {
  // Greedy matching with one backtrack point: linear in practice, no recursion.
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star first stands for nothing; its place and the current name position are kept for a
      // retry.
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the latest star takes in one more character and matching resumes behind it.
      // With "*.txt" on "a.b.txt", the first '.' fits, 'b' fails against 't', and the star grows
      // until it covers "a.b".
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // With the name used up, only trailing stars may be left over, so an empty pattern matches just
  // an empty name.
  return p == pattern.size();
}

bool FileSystem::isRooted(std::string_view path) {
  return !path.empty() && path.front() == kSeparator;
}

std::string FileSystem::combine(std::string_view base, std::string_view next) {
  if (next.empty()) return std::string(base);
  if (base.empty() || isRooted(next)) return std::string(next);
  std::string out(base);
  // "a" and "a/" joined with "b" both give "a/b".
  if (out.back() != kSeparator) out += kSeparator;
  out += next;
  return out;
}

std::string FileSystem::fullPath(std::string_view path) {
  // Works on the text alone: the path need not exist, and links are not resolved, so "link/.." is
  // the folder that holds the link.
  fs::path full = fs::absolute(fs::path(path)).lexically_normal();
  std::string text = full.string();
  // "a/b/" normalises to "a/b/": keep folders without the trailing separator, but not the root.
  if (text.size() > 1 && text.back() == kSeparator) text.pop_back();
  return text;
}

std::string FileSystem::parentOf(std::string_view path) {
  std::string full = fullPath(path);
  size_t cut = full.find_last_of(kSeparator);
  // A cut at 0 means the parent is the root, which substr would return as empty: "/a" gives "/",
  // "/a/b" gives "/a". A bare file name gives the working folder.
  return cut == 0 ? "/" : full.substr(0, cut);
}

std::string FileSystem::extensionOf(std::string_view path) {
  size_t nameStart = path.find_last_of(kSeparator);
  std::string_view name = nameStart == std::string_view::npos ? path : path.substr(nameStart + 1);
  // Searched in the last part only, so the dot in "a.b/c" does not count. "x.tar.gz" gives ".gz",
  // and a name such as ".profile" is returned whole.
  size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos || dot + 1 == name.size()) return {};
  return std::string(name.substr(dot));
}

}  // namespace engine
