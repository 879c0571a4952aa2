#pragma once
// The device as the game sees it on the desktop: the window's screen, Linux, the build's version
// text and the system browser through `xdg-open`.
#include <string>
#include <vector>

#include "engine/platform/window.hpp"
#include "engine/runtime/platform.hpp"

namespace engine {

class SdlPlatform : public Platform {
 public:
  // The window must outlive this object.
  explicit SdlPlatform(Window& window) : window_(window) {}
  ~SdlPlatform() override;

  // The drawable's size; the safe area is all of it (desktop windows have no cut-outs).
  ScreenMetrics screen() const override;
  PlatformId id() const override { return PlatformId::LinuxPlayer; }
  std::string version() const override;
  // Starts `xdg-open` with the address as its one argument, no shell in between. Refuses (false,
  // logged) text that is not an address with a scheme, so it cannot pass for an option or a path.
  bool openUrl(const std::string& url) override;

 private:
  void reapFinishedOpeners();

  Window& window_;
  std::vector<int> openers_;  // xdg-open processes not yet waited for
};

// Whether `url` starts with a scheme ("https:", "mailto:") and holds no control characters or
// spaces.
bool isOpenableAddress(const std::string& url);

}  // namespace engine
