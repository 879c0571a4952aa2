#pragma once
// The game's application object: its static configuration, the start-up and, every frame, what
// the desktop's keys and window ask of it. Made once by the game loop (App::get()) before the
// first scene; it survives every scene load.
#include <cstdint>
#include <string>
#include <vector>

#include "app/frame/app_base.hpp"
#include "engine/storage/app_settings.hpp"

namespace tavo::game::coloring::quorvel {

// Settings of the published app (QUORVEL_<NAME> or settings.json override them); never logged.
inline constexpr engine::Setting kStoreUrl{
    "store_url", "https://play.google.com/store/apps/details?id=org.tavo.game.coloring.quorvel"};
// The ad network's demonstration units until the account's own are set.
inline constexpr engine::Setting kIdBanner{"ad_unit_banner", "demo-banner-yandex"};
inline constexpr engine::Setting kIdInterstitial{"ad_unit_interstitial", "demo-interstitial-yandex"};
// A language code ("ru", "pt") that overrides the device's language; empty: the device decides.
inline constexpr engine::Setting kLanguage{"language", ""};

class App : public base::app::AppBase<App> {
 public:
  static constexpr const char* UnsplashUserName = "coloring_quorvel";
  static constexpr const char* folderPreview = "preview";
  static constexpr const char* folderSave = "save";
  static const std::vector<std::string> foldersCash;   // {folderPreview}
  static const std::vector<std::string> foldersFiles;  // {folderSave}

  // The app's page in the store, put into the text that goes with a shared picture.
  static std::string urlStore();
  // The photo service's access key (the photo_api_key setting).
  static std::string UnsplashApiKey();
  static std::string GetIdBanner();
  static std::string GetIdInterstitial();
  // "160px_100%" in landscape (a strip on the left), "100%_120px" in portrait (one on top).
  static std::string GetSizeBanner(bool isLand);
  // Landscape LEFT | CENTER_VERTICAL | STIKY (81), portrait TOP | CENTER_HORIZONTAL | STIKY (74).
  static int32_t GetGravityBanner(bool isLand);

 protected:
  // The language, the app folder with "preview" and "save", the screen's measurement, the
  // platform's share, save and clipboard services, the sound player, and the main-thread
  // dispatch for other threads.
  void onCreate() override;
  // The window's new size measured again; the back key (Escape) closes the top dialog, else
  // goes back a screen, else quits (on Android it quits on any screen).
  void onFrame() override;

 private:
  void onBack();
  int measuredWidth_ = 0;
  int measuredHeight_ = 0;
};

}  // namespace tavo::game::coloring::quorvel
