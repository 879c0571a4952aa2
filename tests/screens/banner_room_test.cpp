// The game binary's screens with their banner shown, in both orientations: the banner takes its
// room from the screen, so it covers none of the controls (the gallery's title bar and lists,
// the colouring screen's buttons, page and palette).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/quorvel_process.hpp"
#include "engine/json/value.hpp"
#include "photo_api_server.hpp"

namespace {

namespace fs = std::filesystem;
using engine::json::Value;

// Edges that only touch do not overlap, because every comparison is strict: a banner from y 590 to
// 640 leaves a control ending at 590 free.
struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  bool overlaps(const Rect& other) const {
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
           other.y < y + height;
  }
};

// The rectangle of the element whose path ends with `pathEnd`; none when it is not there.
std::optional<Rect> rectOf(const Value& state, const std::string& pathEnd) {
  // The first match in the order of the state's list wins, so a path end should be long enough to
  // name one element.
  for (const Value& e : state.find("elements")->items()) {
    const std::string& path = e.find("path")->text();
    // The length test comes first because the unsigned subtraction after it would wrap on a path
    // shorter than the ending.
    if (path.size() < pathEnd.size() ||
        path.compare(path.size() - pathEnd.size(), pathEnd.size(), pathEnd) != 0)
      continue;
    // The array is read as x, y, width, height, each number parsed from its text.
    const auto& r = e.find("rect")->items();
    return Rect{std::stod(r[0].text()), std::stod(r[1].text()), std::stod(r[2].text()),
                std::stod(r[3].text())};
  }
  return std::nullopt;
}

// The name serves both as the test's suffix and as part of its folder name, so it must be unique
// and made of characters that GoogleTest accepts.
struct Case {
  const char* name;
  const char* size;
  bool gallery;  // else the colouring screen on a sample
};

class BannerRoomTest : public ::testing::TestWithParam<Case> {};

// Runs the game headless with a script that waits for the screen, writes its state as JSON and
// quits, then compares the rectangles found in that state.
TEST_P(BannerRoomTest, TheBannerCoversNoControl) {
  const Case& c = GetParam();
  quorvel::testing::PhotoApiServer server;
  ASSERT_TRUE(server.start());
  // Process id and case name keep runs that share the temporary directory apart; leftovers under
  // the same name are removed before use.
  const fs::path folder =
      fs::temp_directory_path() / ("quorvel_banner_" + std::to_string(getpid()) + "_" + c.name);
  fs::remove_all(folder);
  fs::create_directories(folder / "home");
  // Both variables must be set before the game is run, so that it can read them.
  setenv("QUORVEL_HOME", (folder / "home").c_str(), 1);
  setenv("QUORVEL_PHOTO_API_BASE", server.baseUrl().c_str(), 1);
  const fs::path state = folder / "state.json";
  // The banner comes a few hundred milliseconds after the screen; the room a frame later.
  std::ofstream(folder / "script.txt")
      << (c.gallery ? "wait-until Colorings/Content/CardColoring0 10\n"
                    : "wait-until ViewColors/ItemColor0 30\n")
      << "wait 20\nstate " << state.string() << "\nquit\n";
  // The script's stream was a temporary, closed at the end of its statement, so the file is
  // complete before the run reads it.
  std::vector<std::string> args = {"--headless",
                                   "--size",
                                   c.size,
                                   "--frame-ms",
                                   "50",
                                   "--script",
                                   (folder / "script.txt").string()};
  if (!c.gallery)
    args.insert(args.end(), {"--scene", "canvas", "--photo",
                             std::string(QUORVEL_SAMPLES) + "/scaled/rocket_640.jpg"});
  const int status = quorvel::testing::runQuorvel(args, folder / "log.txt");
  ASSERT_EQ(status, 0) << quorvel::testing::textOf(folder / "log.txt");

  const Value shown = engine::json::parse(quorvel::testing::textOf(state)).value;
  const std::optional<Rect> banner = rectOf(shown, "AdsStandIn/Banner");
  // Ends the test here, since the comparisons below dereference the banner.
  ASSERT_TRUE(banner) << "no banner shown";
  const std::vector<std::string> controls =
      c.gallery ? std::vector<std::string>{"TitleBar/TextTitle", "TitleBar/ButtonSettings",
                                           "Body/Collections", "Body/Colorings", "Body/Pages"}
                : std::vector<std::string>{"PanelButtons/ButtonBack", "ViewButtons/ButtonSwap",
                                           "Canvas/Layout/PanelPage", "Canvas/Layout/PanelColors"};
  for (const std::string& control : controls) {
    // A control that is not found fails the test instead of counting as uncovered, so a renamed
    // element cannot slip through.
    const std::optional<Rect> rect = rectOf(shown, control);
    ASSERT_TRUE(rect) << control;
    EXPECT_FALSE(banner->overlaps(*rect)) << control << " under the banner";
  }
  // Later tests in the same process should not inherit this run's folder or server address.
  unsetenv("QUORVEL_PHOTO_API_BASE");
  unsetenv("QUORVEL_HOME");
  fs::remove_all(folder);
}

// Each screen runs once in portrait and once in landscape, and the generator makes the case name
// the last part of the test's name.
INSTANTIATE_TEST_SUITE_P(Screens, BannerRoomTest,
                         ::testing::Values(Case{"GalleryPortrait", "360x640", true},
                                           Case{"GalleryLandscape", "640x360", true},
                                           Case{"GamePortrait", "360x640", false},
                                           Case{"GameLandscape", "640x360", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
