#include "engine/platform/sdl_platform.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/log_recorder.hpp"
#include "engine/platform/headless.hpp"

namespace {

namespace fs = std::filesystem;

TEST(HeadlessTest, ChosenByTheEnvironmentOrTheFlag) {
  const char* saved = std::getenv("QUORVEL_HEADLESS");
  const std::string before = saved ? saved : "";
  const std::string_view flag[] = {"--size", "10x10", "--headless"};
  const std::string_view none[] = {"--size", "10x10"};

  unsetenv("QUORVEL_HEADLESS");
  EXPECT_TRUE(engine::headlessRequested(flag));
  EXPECT_FALSE(engine::headlessRequested(none));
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
    folder = fs::temp_directory_path() / ("quorvel_open_" + std::to_string(getpid()));
    fs::create_directories(folder);
    record = folder / "arguments.txt";
    std::ofstream(folder / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (folder / "part").string()
                                       << "\"\nmv \"" << (folder / "part").string() << "\" \"" << record.string()
                                       << "\"\n";
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    savedPath = std::getenv("PATH");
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
  const std::string url = "https://example.com/a?b=1&c=$(touch${IFS}x);d=`id`|e'f\"";
  EXPECT_TRUE(platform.openUrl(url));
  EXPECT_EQ(recorded(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists("x"));
}

TEST_F(OpenUrlTest, TextThatIsNotAnAddressIsRefused) {
  engine::SdlPlatform platform(*window);
  quorvel::testing::LogRecorder log;
  for (const char* text : {"", "--help", "-https://x", "/etc/passwd", "example.com", "https://a b", "https://a\nb",
                           "1http://x", "ht tp://x", ":x"}) {
    EXPECT_FALSE(platform.openUrl(text)) << text;
    EXPECT_FALSE(engine::isOpenableAddress(text)) << text;
  }
  EXPECT_TRUE(log.contains("openUrl: not an address: \"--help\""));
  EXPECT_FALSE(fs::exists(record));
  EXPECT_TRUE(engine::isOpenableAddress("mailto:someone@example.com"));
  EXPECT_TRUE(engine::isOpenableAddress("market://details?id=org.tavo.game"));
}

TEST_F(OpenUrlTest, MissingXdgOpenIsAFailureWithAReason) {
  fs::remove(folder / "xdg-open");
  setenv("PATH", folder.c_str(), 1);  // not the machine's own xdg-open either
  engine::SdlPlatform platform(*window);
  quorvel::testing::LogRecorder log;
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

}  // namespace
