/*
 * Builds a file by appending the record to the picture, and finds the record again by searching
 * backwards for the picture's end marker.
 */
#include "io/coloring_file.hpp"

namespace tavo::base::io {

std::vector<uint8_t> ColoringFile::Join(std::span<const uint8_t> jpeg,
                                        std::span<const uint8_t> record) {
  std::vector<uint8_t> file(jpeg.begin(), jpeg.end());
  file.insert(file.end(), record.begin(), record.end());
  return file;
}

std::span<const uint8_t> ColoringFile::RecordOf(std::span<const uint8_t> file) {
  // For five bytes the search starts at index 2, so a match leaves at least one byte.
  for (size_t i = file.size() < 3 ? 0 : file.size() - 2; i-- > 0;)
    if (file[i] == 0xFF && file[i + 1] == 0xD9) return file.subspan(i + 2);
  return file;
}

}  // namespace tavo::base::io
