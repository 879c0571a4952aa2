// Any bytes as a saved-colouring file: the record is a suffix of the file, and no end marker
// pair starts inside it except possibly at its own last two bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "io/coloring_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> file(data, size);
  std::span<const uint8_t> record = tavo::base::io::ColoringFile::RecordOf(file);
  if (record.size() > size || record.data() + record.size() != data + size) std::abort();
  size_t start = size - record.size();
  // Every examined pair at or after the split would have been a later marker.
  for (size_t i = start; i + 2 < size; ++i)
    if (data[i] == 0xFF && data[i + 1] == 0xD9) std::abort();
  if (start > 0 && !(data[start - 2] == 0xFF && data[start - 1] == 0xD9)) std::abort();
  return 0;
}
