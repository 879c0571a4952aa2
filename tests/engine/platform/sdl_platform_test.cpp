/*
 * Checks headless selection, the headless window and the desktop services of the SDL platform.
 * Those services run external programs, so the fixtures put small shell scripts on PATH that
 * record what they were given, and the tests compare the recordings with the expected arguments.
 * Environment variables belong to the whole process, so each test or fixture that changes them
 * saves the old values and puts them back. The windows are opened headless, so no display server
 * is needed.
 */
#include "engine/platform/sdl_platform.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <optional>
#include <thread>
#include <vector>

#include "common/log_recorder.hpp"
#include "engine/platform/headless.hpp"

namespace {

namespace fs = std::filesystem;

TEST(HeadlessTest, ChosenByTheEnvironmentOrTheFlag) {
  const char* saved = std::getenv("QUORVEL_HEADLESS");
  // Copied at once, because later setenv or unsetenv calls may invalidate the pointer from getenv.
  // After that the pointer serves only to tell whether the variable was set.
  const std::string before = saved ? saved : "";
  const std::string_view flag[] = {"--size", "10x10", "--headless"};
  const std::string_view none[] = {"--size", "10x10"};

  unsetenv("QUORVEL_HEADLESS");
  EXPECT_TRUE(engine::headlessRequested(flag));
  EXPECT_FALSE(engine::headlessRequested(none));
  // A value of 0 counts as not asked for, so merely having the variable set is not enough.
  setenv("QUORVEL_HEADLESS", "0", 1);
  EXPECT_FALSE(engine::headlessRequested(none));
  setenv("QUORVEL_HEADLESS", "1", 1);
  EXPECT_TRUE(engine::headlessRequested(none));

  if (saved) setenv("QUORVEL_HEADLESS", before.c_str(), 1);
  else unsetenv("QUORVEL_HEADLESS");
}

TEST(WindowTest, HeadlessWindowHasAnEsContextOnTheSoftwareRenderer) {
  auto window = engine::Window::open({.width = 120, .height = 90, .headless = true});
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->headless());
  EXPECT_EQ(window->drawableWidth(), 120);
  EXPECT_EQ(window->drawableHeight(), 90);
  EXPECT_EQ(window->graphics().screenWidth(), 120);
  EXPECT_TRUE(window->graphics().ready());
  EXPECT_NE(window->graphics().description().find("OpenGL ES 3"), std::string::npos) << window->graphics().description();
  EXPECT_NE(window->graphics().description().find("llvmpipe"), std::string::npos) << window->graphics().description();
  EXPECT_EQ(window->refreshRate(), 60);
}

// A folder put first on PATH, holding a stand-in `xdg-open` that records its arguments.
class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    folder = fs::temp_directory_path() / ("quorvel_open_" + std::to_string(getpid()));
    fs::create_directories(folder);
    record = folder / "arguments.txt";
    // The script writes the argument count and then each argument on its own line. It writes to a
    // side file and renames it at the end, so once the record exists it is complete and a waiting
    // reader never sees half of it.
    std::ofstream(folder / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (folder / "part").string()
                                       << "\"\nmv \"" << (folder / "part").string() << "\" \"" << record.string()
                                       << "\"\n";
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    savedPath = std::getenv("PATH");
    // The old PATH stays behind the folder because the script itself still needs mv.
    setenv("PATH", (folder.string() + ":" + savedPath).c_str(), 1);
    window = engine::Window::open({.width = 64, .height = 48, .headless = true});
    ASSERT_TRUE(window);
  }
  void TearDown() override {
    setenv("PATH", savedPath.c_str(), 1);
    fs::remove_all(folder);
  }

  // What the stand-in was given, once it has run (it finishes in well under a second).
  std::string recorded() {
    // The script may still be running when openUrl returns, so this polls up to 500 times at 10
    // ms, about 5 seconds. If no record appears, the result is an empty string.
    for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder, record;
  std::string savedPath;
  std::unique_ptr<engine::Window> window;
};

TEST_F(OpenUrlTest, AddressReachesXdgOpenAsOneUntouchedArgument) {
  engine::SdlPlatform platform(*window);
  // Full of characters a shell would act on. Passed through one, the address would be split or its
  // commands run, and the touch would leave a file named x in the working directory. The leading 1
  // in the record is the argument count.
  const std::string url = "https://example.com/a?b=1&c=$(touch${IFS}x);d=`id`|e'f\"";
  EXPECT_TRUE(platform.openUrl(url));
  EXPECT_EQ(recorded(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists("x"));
}

TEST_F(OpenUrlTest, TextThatIsNotAnAddressIsRefused) {
  engine::SdlPlatform platform(*window);
  quorvel::testing::LogRecorder log;
  // Covers empty text, leading dashes that a tool could read as options, a bare path, a missing
  // scheme, embedded whitespace, and schemes that are empty, contain a space or start with a
  // digit.
  for (const char* text : {"", "--help", "-https://x", "/etc/passwd", "example.com", "https://a b", "https://a\nb",
                           "1http://x", "ht tp://x", ":x"}) {
    EXPECT_FALSE(platform.openUrl(text)) << text;
    EXPECT_FALSE(engine::isOpenableAddress(text)) << text;
  }
  EXPECT_TRUE(log.contains("openUrl: not an address: \"--help\""));
  EXPECT_FALSE(fs::exists(record));
  // A scheme is enough: neither the two slashes nor a web address is required.
  EXPECT_TRUE(engine::isOpenableAddress("mailto:someone@example.com"));
  EXPECT_TRUE(engine::isOpenableAddress("market://details?id=org.tavo.game"));
}

TEST_F(OpenUrlTest, MissingXdgOpenIsAFailureWithAReason) {
  fs::remove(folder / "xdg-open");
  setenv("PATH", folder.c_str(), 1);  // not the machine's own xdg-open either
  engine::SdlPlatform platform(*window);
  quorvel::testing::LogRecorder log;
  // The failure to start the program has to get back to the caller as false, not just be logged.
  EXPECT_FALSE(platform.openUrl("https://example.com"));
  EXPECT_TRUE(log.contains("openUrl: cannot start xdg-open"));
}

TEST(SdlPlatformTest, ScreenIsTheDrawableWithAFullSafeArea) {
  auto window = engine::Window::open({.width = 200, .height = 150, .headless = true});
  ASSERT_TRUE(window);
  engine::SdlPlatform platform(*window);
  const engine::ScreenMetrics screen = platform.screen();
  EXPECT_EQ(screen.width, 200);
  EXPECT_EQ(screen.height, 150);
  EXPECT_EQ(screen.safeArea, (engine::ScreenRect{0, 0, 200, 150}));
  EXPECT_EQ(screen.dpi, 96.0f);  // the offscreen driver knows no density
  EXPECT_EQ(platform.id(), engine::PlatformId::LinuxPlayer);
  EXPECT_EQ(platform.version(), QUORVEL_EXPECTED_VERSION);
}

// Stand-ins for the desktop's tools (xdg-user-dir, xclip, wl-copy), first on PATH: a headless
// run has no X or Wayland server for the real ones to talk to. Each records its arguments (and
// wl-copy what it read) and exits with the status the test chose.
class DesktopToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("quorvel_tools_" + std::to_string(getpid()));
    fs::create_directories(folder / "home");
    // Remembers unset variables as nullopt, distinct from empty ones, so that TearDown can unset
    // them again.
    for (const char* name : {"PATH", "HOME", "DISPLAY", "WAYLAND_DISPLAY"})
      saved.emplace_back(name, std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
    // PATH holds nothing but this folder, so a tool exists only once a test has written it, and
    // the machine's own tools cannot answer instead.
    setenv("PATH", folder.c_str(), 1);
    setenv("HOME", (folder / "home").c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    window = engine::Window::open({.width = 64, .height = 48, .headless = true});
    ASSERT_TRUE(window);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved)
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    fs::remove_all(folder);
  }
  // A tool that prints `output`, records its arguments in NAME.args and its input in NAME.in.
  void tool(const std::string& name, const std::string& output, int status = 0) {
    const fs::path script = folder / name;
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << (folder / (name + ".args")).string()
                          << "\"\n/bin/cat > \"" << (folder / (name + ".in")).string() << "\"\nprintf '%b' '"
                          << output << "'\nexit " << status << "\n";
    fs::permissions(script, fs::perms::owner_all);
  }
  // A file that does not exist reads as an empty string.
  std::string textOf(const std::string& file) {
    std::ifstream in(folder / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  std::unique_ptr<engine::Window> window;
};

TEST_F(DesktopToolsTest, PicturesFolderIsTheDesktopsOwnElseHomePictures) {
  engine::SdlPlatform platform(*window);
  const std::string home = (folder / "home").string();
  EXPECT_EQ(platform.picturesFolder(), home + "/Pictures");  // no xdg-user-dir at all

  tool("xdg-user-dir", "/data/Bilder\n");
  // The newline the tool prints after the path has to be stripped.
  EXPECT_EQ(platform.picturesFolder(), "/data/Bilder");
  EXPECT_EQ(textOf("xdg-user-dir.args"), "PICTURES\n");

  tool("xdg-user-dir", home + "\n");  // what it says when no pictures folder is set
  EXPECT_EQ(platform.picturesFolder(), home + "/Pictures");
  // A failing status with no output also falls back to the folder under HOME.
  tool("xdg-user-dir", "", 1);
  EXPECT_EQ(platform.picturesFolder(), home + "/Pictures");
}

TEST_F(DesktopToolsTest, ClipboardTakesThePictureThroughTheDesktopsTool) {
  engine::SdlPlatform platform(*window);
  // The spaces, semicolon and command substitution in the name show that the path reaches the tool
  // as one argument. The content is not real JPEG data, so the type given to the tools cannot come
  // from its bytes.
  const fs::path picture = folder / "a picture; $(id).jpg";
  std::ofstream(picture) << "JPEG";
  tool("xclip", "");
  tool("wl-copy", "");

  // Neither display: no tool is tried.
  EXPECT_FALSE(platform.copyPictureToClipboard(picture.string()).copied);
  EXPECT_FALSE(fs::exists(folder / "xclip.args"));

  setenv("DISPLAY", ":7", 1);
  engine::ClipboardCopy x11 = platform.copyPictureToClipboard(picture.string());
  EXPECT_TRUE(x11.copied);
  EXPECT_EQ(x11.tool, "xclip");
  // xclip is given the path and opens the file itself, whereas wl-copy below receives the picture
  // on its standard input.
  EXPECT_EQ(textOf("xclip.args"), "-selection\nclipboard\n-t\nimage/jpeg\n-i\n" + picture.string() + "\n");

  // DISPLAY is still set, so this also shows that Wayland is preferred when both are available.
  setenv("WAYLAND_DISPLAY", "wayland-0", 1);
  engine::ClipboardCopy wayland = platform.copyPictureToClipboard(picture.string());
  EXPECT_EQ(wayland.tool, "wl-copy");
  EXPECT_EQ(textOf("wl-copy.args"), "--type\nimage/jpeg\n");
  EXPECT_EQ(textOf("wl-copy.in"), "JPEG");

  // A tool that fails is no copy; on Wayland the X11 one is the next try.
  tool("wl-copy", "", 1);
  EXPECT_EQ(platform.copyPictureToClipboard(picture.string()).tool, "xclip");
  // With both tools failing there is nothing left to try, so the copy is reported as not made.
  tool("xclip", "", 1);
  EXPECT_FALSE(platform.copyPictureToClipboard(picture.string()).copied);
}

}  // namespace
