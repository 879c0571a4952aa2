#include "engine/platform/sdl_platform.hpp"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/platform_log.hpp"

extern char** environ;

namespace engine {

bool isOpenableAddress(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  const auto schemeChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  };
  if (!std::all_of(url.begin(), url.begin() + colon, schemeChar)) return false;
  return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

SdlPlatform::~SdlPlatform() { reapFinishedOpeners(); }

ScreenMetrics SdlPlatform::screen() const {
  ScreenMetrics metrics;
  metrics.width = window_.drawableWidth();
  metrics.height = window_.drawableHeight();
  metrics.safeArea = {0.0f, 0.0f, float(metrics.width), float(metrics.height)};
  metrics.dpi = window_.dpi();
  return metrics;
}

std::string SdlPlatform::version() const { return QUORVEL_VERSION_TEXT; }

bool SdlPlatform::openUrl(const std::string& url) {
  reapFinishedOpeners();
  if (!isOpenableAddress(url)) {
    PlatformLog::write(LogSeverity::Error, fmt::format("openUrl: not an address: \"{}\"", url));
    return false;
  }
  std::string program = "xdg-open";
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    PlatformLog::write(LogSeverity::Error, fmt::format("openUrl: cannot start xdg-open: {}", std::strerror(error)));
    return false;
  }
  openers_.push_back(pid);
  return true;
}

void SdlPlatform::reapFinishedOpeners() {
  std::erase_if(openers_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
