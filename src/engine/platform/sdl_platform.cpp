/*
 * Answers the engine's questions to a Linux desktop through SDL, environment variables and small
 * helper programs. Helpers whose result matters run through runChild and are waited for, while the
 * address opener is started and left running. Its process ids are kept in openers_ and collected
 * later without blocking.
 */
#include "engine/platform/sdl_platform.hpp"

#include <SDL.h>
#include <fmt/format.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/platform/child_process.hpp"
#include "engine/platform_log.hpp"
#include "engine/storage/file_system.hpp"

extern char** environ;

namespace engine {

// Asks for a scheme before the first colon, starting with a letter, so text beginning with a dash
// cannot reach xdg-open as an option. "mailto:x" passes, while "notes.txt" has no colon and fails.
bool isOpenableAddress(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  const auto schemeChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  };
  if (!std::all_of(url.begin(), url.begin() + colon, schemeChar)) return false;
  // Spaces and control characters are refused anywhere. The unsigned cast lets bytes from 0x80 up
  // pass, which would be negative where char is signed.
  return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

// Does not wait: an opener still running is left to finish by itself.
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
  // Collecting earlier openers on each call keeps finished ones from piling up as zombies.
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
  // True means that xdg-open was started, not that it managed to open the address.
  return true;
}

SystemLanguage SdlPlatform::systemLanguage() const {
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    const SystemLanguage language =
        locales[0].language ? systemLanguageOfLocale(locales[0].language) : SystemLanguage::Unknown;
    std::string country = locales[0].country ? locales[0].country : "";
    // The language and country have been taken out by now, as the strings go with the list.
    SDL_free(locales);
    // Chinese needs its region to tell the script.
    if (language == SystemLanguage::Chinese && !country.empty())
      return systemLanguageOfLocale("zh_" + country);
    if (language != SystemLanguage::Unknown) return language;
  }
  const char* lang = std::getenv("LANG");
  return systemLanguageOfLocale(lang ? lang : "");
}

CopyTextureSupport SdlPlatform::copyTextureSupport() const {
  return CopyTextureSupport(uint32_t(CopyTextureSupport::Basic) |
                            uint32_t(CopyTextureSupport::TextureToRT) |
                            uint32_t(CopyTextureSupport::RTToTexture));
}

namespace {

// An unset or empty HOME falls back to the user database, and then to /tmp.
std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return "/tmp";
}

}  // namespace

std::string SdlPlatform::picturesFolder() const {
  const std::string home = homeFolder();
  ChildOptions capture;
  capture.captureOutput = true;
  ChildRun run = runChild({"xdg-user-dir", "PICTURES"}, capture);
  std::string folder = run.succeeded() ? run.output : "";
  // Trimming makes the comparison with home below work: "/home/u/" and a newline become "/home/u".
  // A failed run leaves the text empty and ends at the same fallback.
  while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r' || folder.back() == '/'))
    folder.pop_back();
  // Without a pictures folder of its own xdg-user-dir names the home folder itself.
  if (folder.empty() || folder == home || !FileSystem::isRooted(folder))
    folder = FileSystem::combine(home, "Pictures");
  return folder;
}

ClipboardCopy SdlPlatform::copyPictureToClipboard(const std::string& jpegPath) {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x11 = std::getenv("DISPLAY");
  ChildOptions fromFile;
  fromFile.inputFile = jpegPath;
  // wl-copy gets the picture on its standard input, xclip by its path. Neither run captures
  // output, because both tools leave a background process serving the clipboard, and that could
  // hold the pipe open until the time-out. If wl-copy fails, xclip is still tried when DISPLAY is
  // set.
  if (wayland && *wayland && runChild({"wl-copy", "--type", "image/jpeg"}, fromFile).succeeded())
    return {true, "wl-copy"};
  if (x11 && *x11 &&
      runChild({"xclip", "-selection", "clipboard", "-t", "image/jpeg", "-i", jpegPath}).succeeded())
    return {true, "xclip"};
  return {};
}

bool SdlPlatform::setClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  PlatformLog::write(LogSeverity::Error, fmt::format("Clipboard: cannot set the text: {}", SDL_GetError()));
  return false;
}

void SdlPlatform::reapFinishedOpeners() {
  // waitpid gives 0 while the child runs, so only those stay in the list; a collected child or an
  // error removes the entry.
  std::erase_if(openers_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
