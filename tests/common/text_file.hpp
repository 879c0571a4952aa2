#pragma once
// Whole files as text, for tests that write a fixture or read back what the game wrote.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quorvel::testing {

// The file's bytes; empty when it cannot be read.
inline std::string textOf(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace quorvel::testing
