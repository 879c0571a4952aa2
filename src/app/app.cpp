/*
 * Sets up the services the game's screens rely on, then watches the window and the back key.
 * onCreate() runs once, in a fixed order, and leaves the measured size in two fields; onFrame()
 * compares the window with them each frame and hands a released back key to onBack(). The static
 * getters supply settings and the banner's size and gravity, which depend on the screen's
 * orientation.
 */
#include "app/app.hpp"

#include "app/frame/gravity.hpp"
#include "app/frame/screen_base.hpp"
#include "app/frame/screen_params.hpp"
#include "app/open_dialogs.hpp"
#include "app/sound_effects_player.hpp"
#include "audio/audio_cash.hpp"
#include "audio/media_audio.hpp"
#include "io/storage.hpp"
#include "media/unsplash/unsplash_settings.hpp"
#include "parallel/task_thread_main.hpp"
#include "support/locale/locale.hpp"
#include "support/loger.hpp"
#include "support/swap/swap_desktop.hpp"
#include "support/swap/swap_droid.hpp"
#include "ui/sound_effects.hpp"

namespace tavo::game::coloring::quorvel {

using base::support::Gravity;
namespace swap = base::io::swap;

const std::vector<std::string> App::foldersCash = {folderPreview};
const std::vector<std::string> App::foldersFiles = {folderSave};

std::string App::urlStore() { return engine::AppSettings::get(kStoreUrl); }
std::string App::UnsplashApiKey() { return engine::AppSettings::get(media::provider::unsplash::kPhotoApiKey); }
std::string App::GetIdBanner() { return engine::AppSettings::get(kIdBanner); }
std::string App::GetIdInterstitial() { return engine::AppSettings::get(kIdInterstitial); }
// The part before '_' is the width and the part after it the height; the percentage stands for the
// full side of the screen.
std::string App::GetSizeBanner(bool isLand) { return isLand ? "160px_100%" : "100%_120px"; }
// The flags are separate bits, so they add up: 1 + 16 + 64 = 81 and 8 + 2 + 64 = 74. LEFT goes
// with the tall strip and TOP with the wide one, as a sticky banner moves the content only when
// side and shape agree.
int32_t App::GetGravityBanner(bool isLand) {
  return isLand ? Gravity::LEFT | Gravity::CENTER_VERTICAL | Gravity::STIKY
                : Gravity::TOP | Gravity::CENTER_HORIZONTAL | Gravity::STIKY;
}

namespace {

// Sharing, saving and the clipboard: Android's through its runtime, the desktop's own elsewhere.
void installSwaps(engine::Engine& engine) {
  // Chosen once at start-up; any platform but Android gets the desktop versions.
  if (engine.platform().id() == engine::PlatformId::Android) {
    swap::Download::Set(swap::DownloadDroid::Get());
    swap::Clipboard::Set(swap::ClipboardDroid::Get());
    swap::Share::Set(swap::ShareDroid::Get());
  } else {
    swap::Download::Set(std::make_shared<swap::DownloadDesktop>());
    swap::Clipboard::Set(std::make_shared<swap::ClipboardDesktop>());
    swap::Share::Set(std::make_shared<swap::ShareDesktop>());
  }
}

// The player with its audio source, the cache of the game's clips (loaded from the
// streaming-assets folder now) and the widgets' click sounds through them.
void installSound(engine::Engine& engine) {
  base::audio::MediaAudio::Get();
  // The cache is made and filled only when there is none, so its clips are not loaded a second
  // time.
  if (!base::audio::AudioCash::instance()) {
    auto& cash = engine.createObject("AudioCash").addComponent<base::audio::AudioCash>();
    cash.LoadClipsFromStreamingAssets();
    cash.LoadAudioClips();
  }
  base::audio::SoundEffects::Set(engine, std::make_shared<::quorvel::app::ClipCachePlayer>());
}

}  // namespace

// AppBase catches what is thrown here, so a failing step skips all those after it: if the storage
// fails, the screen is not measured and neither the platform services nor the sound are installed.
// Keep a step after those it depends on.
void App::onCreate() {
  AppBase::onCreate();
  engine::Engine& e = engine();
  base::log::Loger::get().d("CopyTextureSupport: " + engine::describe(e.platform().copyTextureSupport()));
  // The override is written before setLocale() so that it is in place when that call runs; an
  // empty setting leaves the code untouched.
  if (const std::string language = engine::AppSettings::get(kLanguage); !language.empty())
    base::locale::Locale::codeIso() = language;
  base::locale::Locale::setLocale();
  base::io::Storage::Get().init(foldersCash, foldersFiles);
  base::app::ScreenParams::init(base::app::Orientation::V);
  // Without this first measurement the fields would still be 0, and the first onFrame() would take
  // the window for a resized one.
  const engine::ScreenMetrics screen = e.platform().screen();
  measuredWidth_ = screen.width;
  measuredHeight_ = screen.height;
  installSwaps(e);
  installSound(e);
  base::parallel::TaskThreadMain::Initialize();
}

void App::onFrame() {
  const engine::ScreenMetrics screen = engine().platform().screen();
  if (screen.width != measuredWidth_ || screen.height != measuredHeight_) {
    // The window was resized: taller than wide is portrait, wider is landscape.
    measuredWidth_ = screen.width;
    // Remembering the new size makes the measuring happen once per change and not on each frame
    // that follows.
    measuredHeight_ = screen.height;
    base::app::ScreenParams::init(base::app::Orientation::V);
  }
  if (engine().input().backReleased()) onBack();
}

// On Android the application quits before dialogs or screens are asked; elsewhere one key press
// undoes one step.
void App::onBack() {
  if (engine().platform().id() == engine::PlatformId::Android) {
    engine().quit();
    return;
  }
  // Returning here keeps a key press that the dialogs used from also taking the screen back.
  if (::quorvel::app::closeTopDialog(engine())) return;
  base::app::ScreenBase* screen = base::app::ScreenBase::current(engine());
  if (screen && screen->CanGoBack())
    screen->Back();
  else
    engine().quit();
}

}  // namespace tavo::game::coloring::quorvel
