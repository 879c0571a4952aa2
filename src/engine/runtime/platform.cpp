#include "engine/runtime/platform.hpp"

#include "engine/platform_log.hpp"

namespace engine {

HeadlessPlatform::HeadlessPlatform() : versionText(QUORVEL_VERSION) {
  metrics.width = 1280;
  metrics.height = 720;
  metrics.safeArea = {0.0f, 0.0f, 1280.0f, 720.0f};
  metrics.dpi = 96.0f;
}

bool HeadlessPlatform::openUrl(const std::string& url) {
  PlatformLog::write(LogSeverity::Log, "Headless: not opening " + url);
  openedUrls.push_back(url);
  return true;
}

}  // namespace engine
