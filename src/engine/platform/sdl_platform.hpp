#pragma once
// The device as the game sees it on the desktop: the window's screen, Linux, the build's version
// text, the system browser through `xdg-open`, the language of SDL's preferred locales (or of
// LANG), the pictures folder of `xdg-user-dir` and the clipboard through `wl-copy` or `xclip`.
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
  // The first of SDL's preferred locales; LANG when SDL knows none.
  SystemLanguage systemLanguage() const override;
  // OpenGL ES 3.0 copies textures and blits render targets both ways.
  CopyTextureSupport copyTextureSupport() const override;
  // `xdg-user-dir PICTURES`, unless it names no folder or only the home folder: ~/Pictures then.
  std::string picturesFolder() const override;
  // `wl-copy` on Wayland, `xclip` on X11, each given the file as image/jpeg.
  ClipboardCopy copyPictureToClipboard(const std::string& jpegPath) override;
  bool setClipboardText(const std::string& text) override;

 private:
  void reapFinishedOpeners();

  Window& window_;
  std::vector<int> openers_;  // xdg-open processes not yet waited for
};

// Whether `url` starts with a scheme ("https:", "mailto:") and holds no control characters or
// spaces.
bool isOpenableAddress(const std::string& url);

}  // namespace engine
