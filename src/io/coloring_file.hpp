#pragma once
// The saved-colouring file: a complete JPEG immediately followed by the page's record as UTF-8
// JSON, so the file opens as a plain picture anywhere and still resumes as a page.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tavo::base::io {

class ColoringFile {
 public:
  // A record is a few kilobytes (a page of 50 000 regions has 9 KB of Base64 fill bits); a
  // longer one is not read.
  static constexpr size_t kMaxRecordBytes = size_t(1) << 20;
  // How much of the end of a file holds any record that can be read: the record and the end
  // marker before it. RecordOf of this much of the file is RecordOf of the whole file whenever
  // that record is at most kMaxRecordBytes long, and longer than that otherwise.
  static constexpr size_t kRecordTailBytes = kMaxRecordBytes + 2;

  static std::vector<uint8_t> Join(std::span<const uint8_t> jpeg, std::span<const uint8_t> record);
  // The bytes after the last 0xFF 0xD9 pair (the JPEG end marker; UTF-8 JSON never holds 0xFF).
  // Pairs are examined from the one starting at length - 3 down to the first byte, so the pair
  // formed by the last two bytes is never looked at. Without a pair the whole file is the record.
  static std::span<const uint8_t> RecordOf(std::span<const uint8_t> file);
};

}  // namespace tavo::base::io
