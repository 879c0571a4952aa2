// The canvas scene played by script on a sample photo: one colour chosen in the palette bar and
// every region of it filled by tap-region, through the real input, gestures, brush and triggers;
// the entry leaves the bar, its neighbour becomes current, the page's progress follows.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/json/value.hpp"
#include "quorvel_process.hpp"

namespace {

namespace fs = std::filesystem;
using engine::json::Value;

int number(const Value& v) { return std::stoi(v.text()); }

struct Box {
  float x, y, width, height;
};

// The window rectangle of the element at the path, exactly.
Box boxOf(const Value& state, const std::string& path) {
  for (const Value& e : state.find("elements")->items())
    if (e.find("path")->text() == path) {
      const auto& r = e.find("rect")->items();
      return {std::stof(r[0].text()), std::stof(r[1].text()), std::stof(r[2].text()),
              std::stof(r[3].text())};
    }
  ADD_FAILURE() << "no element " << path;
  return {};
}

bool overlap(Box a, Box b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(Box a, Box b) {
  constexpr float e = 0.5f;
  return a.x >= b.x - e && a.y >= b.y - e && a.x + a.width <= b.x + b.width + e &&
         a.y + a.height <= b.y + b.height + e;
}

class CanvasSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("quorvel_canvas_" + std::to_string(getpid()));
    fs::create_directories(folder / "home");
    setenv("QUORVEL_HOME", (folder / "home").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("QUORVEL_HOME");
    fs::remove_all(folder);
  }
  // Plays the script on the canvas scene of the photo in a window of the size (a small portrait
  // one unless told); the state file it wrote last.
  Value play(const std::string& script, const std::string& size = "360x640") {
    std::ofstream(folder / "script.txt")
        << "wait-until ItemColor0 30\nwait 10\n"
        << script << "state " << (folder / "state.json").string() << "\n";
    const int status = quorvel::testing::runQuorvel(
        {"--headless", "--size", size, "--scene", "canvas", "--photo", QUORVEL_CANVAS_PHOTO,
         "--frames", "3000", "--script", (folder / "script.txt").string()},
        folder / "log.txt");
    EXPECT_EQ(status, 0) << quorvel::testing::textOf(folder / "log.txt");
    return engine::json::parse(quorvel::testing::textOf(folder / "state.json")).value;
  }

  fs::path folder;
};

TEST_F(CanvasSceneTest, FillingEveryRegionOfAColourTakesItsEntryOutAndTheNextBecomesCurrent) {
  const Value before = play("");
  const Value& page = *before.find("page");
  const int regions = number(*page.find("regions"));
  ASSERT_GT(regions, 0);
  EXPECT_EQ(number(*page.find("filled")), 0);
  EXPECT_EQ(number(*page.find("progress")), 0);
  ASSERT_EQ(int(page.find("groups")->items().size()), regions);

  // The colour with the fewest regions among the entries the bar shows whole.
  std::set<std::string> shown;
  for (const Value& e : before.find("elements")->items())
    if (e.find("visible")->asBool()) shown.insert(e.find("path")->text());
  int chosen = -1, fewest = regions + 1;
  const auto& palette = page.find("palette")->items();
  for (const Value& entry : palette) {
    const int index = number(*entry.find("index"));
    const std::string path =
        "Canvas/LayoutMain/PanelColors/ScrollColors/ViewColors/ItemColor" + std::to_string(index);
    const int count = number(*entry.find("notPainted"));
    if (shown.count(path) && count < fewest && size_t(index) + 1 < palette.size()) {
      chosen = index;
      fewest = count;
    }
  }
  ASSERT_GE(chosen, 0);
  std::vector<int> ofChosen;
  const auto& groups = page.find("groups")->items();
  for (size_t i = 0; i < groups.size(); ++i)
    if (number(groups[i].items()[0]) == chosen) ofChosen.push_back(int(i));
  ASSERT_EQ(int(ofChosen.size()), fewest);

  // Two taps less than 150 ms apart are a double tap, which fills nothing: taps (the click too)
  // are 14 frames apart. The last 150 frames let the entry's progress and its leaving run.
  std::string script = "click ItemColor" + std::to_string(chosen) + "\nwait 12\n";
  for (int region : ofChosen) script += "tap-region " + std::to_string(region) + "\nwait 12\n";
  script += "wait 150\n";
  const Value after = play(script);
  const Value& done = *after.find("page");
  EXPECT_EQ(number(*done.find("filled")), fewest);
  EXPECT_EQ(number(*done.find("progress")), fewest * 100 / regions);
  EXPECT_EQ(number(*done.find("current")), chosen + 1) << "the entry after it";
  const Value& entry = done.find("palette")->items()[size_t(chosen)];
  EXPECT_FALSE(entry.find("present")->asBool());
  EXPECT_EQ(number(*entry.find("painted")), fewest);
  EXPECT_EQ(number(*entry.find("notPainted")), 0);
  for (int region : ofChosen)
    EXPECT_EQ(number(done.find("groups")->items()[size_t(region)].items()[1]), 1);
}

// In either orientation the buttons stay off the page, and an entry chosen where the bar cuts it
// off (the seventh: the foot of the landscape column, the right end of the portrait row at
// 720 px) scrolls into view and grows whole.
TEST_F(CanvasSceneTest, TheButtonsStayOffThePageAndTheCurrentEntryIsWhole) {
  for (const std::string size : {"720x1280", "1280x720"}) {
    SCOPED_TRACE(size);
    const Value state = play("click ItemColor6\nwait 90\n", size);
    EXPECT_EQ(number(*state.find("page")->find("current")), 6);
    EXPECT_FALSE(overlap(boxOf(state, "Canvas/LayoutMain/PanelPage/PageArea"),
                         boxOf(state, "Canvas/LayoutMain/PanelButtons/ViewButtons/ButtonSwap")));
    EXPECT_TRUE(
        inside(boxOf(state, "Canvas/LayoutMain/PanelColors/ScrollColors/ViewColors/ItemColor6"),
               boxOf(state, "Canvas/LayoutMain/PanelColors/ScrollColors")));
  }
}

}  // namespace
