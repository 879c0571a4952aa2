#pragma once
// What the game asks of the device: the screen, the platform's name, the version text, the
// system browser, the device language, the pictures folder and the clipboard. The SDL layer
// implements it for real; HeadlessPlatform is the default, with values a test can set.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/system_language.hpp"

namespace engine {

enum class PlatformId { LinuxPlayer, Android };

struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct ScreenMetrics {
  int width = 0;  // pixels
  int height = 0;
  ScreenRect safeArea;  // pixels, origin bottom-left
  float dpi = 0.0f;
};

// Which copies between textures and render targets the GPU does itself (flags).
enum class CopyTextureSupport : uint32_t {
  None = 0,
  Basic = 1,           // texture to texture of the same format
  Copy3D = 2,          // volume textures
  DifferentTypes = 4,  // between texture kinds
  TextureToRT = 8,     // a texture into a render target
  RTToTexture = 16,    // a render target into a texture
};
// "None", or the set flags joined by ", " ("Basic, TextureToRT, RTToTexture").
std::string describe(CopyTextureSupport flags);

// How a picture reached the clipboard: by the desktop's clipboard tool, or not at all.
struct ClipboardCopy {
  bool copied = false;
  std::string tool;  // "xclip", "wl-copy"; empty when not copied
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual ScreenMetrics screen() const = 0;
  virtual PlatformId id() const = 0;
  virtual std::string version() const = 0;
  // Opens the address in the system browser (or, for a file:// address, the system's opener).
  // False when that could not be started.
  virtual bool openUrl(const std::string& url) = 0;
  virtual SystemLanguage systemLanguage() const = 0;
  virtual CopyTextureSupport copyTextureSupport() const = 0;
  // The folder where the desktop keeps the user's pictures.
  virtual std::string picturesFolder() const = 0;
  // Puts the JPEG file's picture on the clipboard where the desktop offers a way to.
  virtual ClipboardCopy copyPictureToClipboard(const std::string& jpegPath) = 0;
  // Puts text on the clipboard; false when there is no clipboard.
  virtual bool setClipboardText(const std::string& text) = 0;
};

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();

  ScreenMetrics screen() const override { return metrics; }
  PlatformId id() const override { return platformId; }
  std::string version() const override { return versionText; }
  // Opens nothing: the address is logged and kept in openedUrls.
  bool openUrl(const std::string& url) override;
  SystemLanguage systemLanguage() const override { return language; }
  CopyTextureSupport copyTextureSupport() const override { return CopyTextureSupport::None; }
  std::string picturesFolder() const override { return pictures; }
  // Copies nothing unless `pictureTool` is set: the path is kept in clipboardPictures.
  ClipboardCopy copyPictureToClipboard(const std::string& jpegPath) override;
  bool setClipboardText(const std::string& text) override;

  ScreenMetrics metrics;  // 1280 x 720, full safe area, 96 dpi
  PlatformId platformId = PlatformId::LinuxPlayer;
  std::string versionText;
  std::vector<std::string> openedUrls;
  SystemLanguage language = SystemLanguage::English;
  std::string pictures;     // empty: the pictures go nowhere a test did not choose
  std::string pictureTool;  // the clipboard tool this device has; empty for none
  std::vector<std::string> clipboardPictures;
  std::string clipboardText;
};

}  // namespace engine
