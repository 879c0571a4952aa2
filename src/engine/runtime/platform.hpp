#pragma once
// What the game asks of the device: the screen, the platform's name, the version text and the
// system browser. The SDL layer implements it for real; HeadlessPlatform is the default, with
// values a test can set.
#include <string>
#include <vector>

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

class Platform {
 public:
  virtual ~Platform() = default;
  virtual ScreenMetrics screen() const = 0;
  virtual PlatformId id() const = 0;
  virtual std::string version() const = 0;
  // Opens the address in the system browser. False when that could not be started.
  virtual bool openUrl(const std::string& url) = 0;
};

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();

  ScreenMetrics screen() const override { return metrics; }
  PlatformId id() const override { return platformId; }
  std::string version() const override { return versionText; }
  // Opens nothing: the address is logged and kept in openedUrls.
  bool openUrl(const std::string& url) override;

  ScreenMetrics metrics;  // 1280 x 720, full safe area, 96 dpi
  PlatformId platformId = PlatformId::LinuxPlayer;
  std::string versionText;
  std::vector<std::string> openedUrls;
};

}  // namespace engine
