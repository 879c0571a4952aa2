/*
 * Writes a whole file by way of a neighbour with ".part" added to its name.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "outputs.hpp"

namespace quorvel::convert {

std::string writeFile(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write '" + path + "': " + std::strerror(errno);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a full disk shows up in the check below, before
    // the rename.
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return "cannot write '" + path + "'";
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    // Copied before std::remove, which may change errno.
    const std::string reason = std::strerror(errno);
    std::remove(temporary.c_str());
    return "cannot write '" + path + "': " + reason;
  }
  return {};
}

}  // namespace quorvel::convert
