// The colouring screen played through the real game binary and its probe, headless on a small
// window: a bundled sample opened through its file:// address, converted under the please-wait
// dialog, coloured with tap-region past a quarter (the share button comes on), saved when the
// window loses the focus and when the game quits, and resumed from its file with the same
// regions filled; the completion dialog; downloads and saved files that fail.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/quorvel_process.hpp"
#include "engine/json/base64.hpp"
#include "engine/json/value.hpp"
#include "photo_api_server.hpp"

namespace {

namespace fs = std::filesystem;
using engine::json::Value;
using quorvel::testing::runQuorvel;
using quorvel::testing::textOf;

const std::string kSample = std::string(QUORVEL_SAMPLES) + "/scaled/rocket_640.jpg";
// Until the page is built and the screen takes saves (the views' last 0.1 s wait).
const std::string kPageReady = "wait-until ViewColors/ItemColor0 30\nwait 3\n";

struct Region {
  int colour = -1;
  bool filled = false;
};

// What one run's state file says.
struct Shown {
  Value state;

  const Value* page() const {
    const Value* p = state.find("page");
    return p && p->find("regions") ? p : nullptr;  // null without a page
  }
  std::vector<Region> regions() const {
    std::vector<Region> out;
    if (const Value* p = page())
      for (const Value& g : p->find("groups")->items())
        out.push_back({std::stoi(g.items()[0].text()), g.items()[1].text() == "1"});
    return out;
  }
  int filled() const { return page() ? std::stoi(page()->find("filled")->text()) : 0; }
  std::vector<std::string> dialogs() const {
    std::vector<std::string> names;
    if (const Value* list = state.find("dialogs"))
      for (const Value& d : list->items()) names.push_back(d.text());
    return names;
  }
  bool dialogOpen(const std::string& name) const {
    for (const std::string& d : dialogs())
      if (d.find(name) != std::string::npos) return true;
    return false;
  }
  const Value* element(const std::string& pathEnd) const {
    for (const Value& e : state.find("elements")->items()) {
      const std::string& path = e.find("path")->text();
      if (path.size() >= pathEnd.size() &&
          path.compare(path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
        return &e;
    }
    return nullptr;
  }
};

class GameRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("quorvel_game_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder / "home");
    setenv("QUORVEL_HOME", (folder / "home").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("QUORVEL_HOME");
    fs::remove_all(folder);
  }

  // The colouring screen on `photo` (a path, an address, or a file of the save folder), playing
  // `script`; the exit status. `shown` gets the state at the end of the run.
  int run(const std::string& photo, const std::string& script, Shown* shown = nullptr,
          const std::string& size = "360x640") {
    std::ofstream(folder / "script.txt") << script;
    const fs::path state = folder / "state.json";
    fs::remove(state);
    const int status = runQuorvel(
        {"--headless", "--size", size, "--frame-ms", "100", "--scene", "canvas", "--photo", photo,
         "--script", (folder / "script.txt").string(), "--state", state.string()},
        folder / "log.txt");
    logs += textOf(folder / "log.txt");
    if (shown) shown->state = engine::json::parse(textOf(state)).value;
    return status;
  }
  fs::path saveFolder() const { return folder / "home" / "save"; }
  std::vector<fs::path> savedFiles() const {
    std::vector<fs::path> files;
    if (fs::exists(saveFolder()))
      for (const auto& entry : fs::directory_iterator(saveFolder())) files.push_back(entry.path());
    return files;
  }
  // The record behind a saved file's JPEG.
  static Value recordOf(const fs::path& file) {
    const std::string bytes = textOf(file);
    const size_t end = bytes.rfind("\xFF\xD9");
    return engine::json::parse(bytes.substr(end == std::string::npos ? 0 : end + 2)).value;
  }
  // The fill bits of a record, one per region.
  static std::vector<bool> fillsOf(const Value& record) {
    const auto bytes = engine::json::decodeBase64(record.find("progress")->text()).value();
    const int regions = std::stoi(record.find("countGroup")->text());
    std::vector<bool> bits;
    for (int i = 0; i < regions; ++i) bits.push_back(bytes[size_t(i / 8)] & (0x80 >> (i % 8)));
    return bits;
  }
  // Taps regions of the largest colours in turn until more than a quarter is filled: taps for
  // 30 %, since a sliver thinner than a window pixel may take no tap.
  static std::string fillPastAQuarter(const std::vector<Region>& regions) {
    std::vector<int> counts;
    for (const Region& r : regions) {
      if (size_t(r.colour) >= counts.size()) counts.resize(size_t(r.colour) + 1);
      ++counts[size_t(r.colour)];
    }
    std::string script;
    size_t filled = 0;
    // The first entries of the bar are on the screen: the largest of the first six colours.
    const auto enough = [&] { return filled * 10 >= regions.size() * 3; };
    for (int pass = 0; pass < 3 && !enough(); ++pass) {
      int colour = 0;
      for (int c = 0; c < 6 && size_t(c) < counts.size(); ++c)
        if (counts[size_t(c)] > counts[size_t(colour)]) colour = c;
      counts[size_t(colour)] = -1;
      script += "click ViewColors/ItemColor" + std::to_string(colour) + "\nwait 3\n";
      for (size_t i = 0; i < regions.size() && !enough(); ++i)
        if (regions[i].colour == colour) {
          // Apart by more than the double-tap time, so each tap is a tap of its own.
          script += "tap-region " + std::to_string(i) + "\nwait 2\n";
          ++filled;
        }
    }
    return script;
  }

  fs::path folder;
  std::string logs;
};

TEST_F(GameRunTest, ColoursASamplePastAQuarterSavesItAndResumesItWithTheSameFills) {
  // The sample converts under the please-wait dialog, and the page comes.
  Shown converting, built;
  ASSERT_EQ(
      run(kSample,
          "wait 3\nstate " + (folder / "converting.json").string() + "\n" + kPageReady + "quit\n",
          &built),
      0)
      << logs;
  converting.state = engine::json::parse(textOf(folder / "converting.json")).value;
  EXPECT_TRUE(converting.dialogOpen("DialogPleaseWait")) << textOf(folder / "converting.json");
  EXPECT_FALSE(built.dialogOpen("DialogPleaseWait"));
  EXPECT_NE(logs.find("Create puzzle from image url: file://" + kSample), std::string::npos);
  const std::vector<Region> regions = built.regions();
  ASSERT_GT(regions.size(), 100u);
  // A page opened and left untouched is saved as well, at the quit.
  ASSERT_EQ(savedFiles().size(), 1u);
  fs::remove(savedFiles()[0]);

  // Colour past a quarter, lose the focus (a save), come back and colour one more region, and
  // quit: the quit saves again, into the same file.
  logs.clear();
  Shown coloured;
  const std::string focusState = (folder / "focus.json").string();
  const std::string fill = fillPastAQuarter(regions);
  int other = 0;  // a colour of the first entries that was not filled in
  while (fill.find("ItemColor" + std::to_string(other) + "\n") != std::string::npos) ++other;
  size_t oneMore = 0;
  while (regions[oneMore].colour != other) ++oneMore;
  ASSERT_EQ(run(kSample,
                kPageReady + fill + "wait 3\nstate " + focusState +
                    "\nfocus lost\nwait 2\nfocus gained\nwait 2\nclick ViewColors/ItemColor" +
                    std::to_string(other) + "\nwait 4\ntap-region " + std::to_string(oneMore) +
                    "\nwait 2\nquit\n",
                &coloured),
            0)
      << logs;
  Shown focus;
  focus.state = engine::json::parse(textOf(focusState)).value;
  ASSERT_GT(focus.filled() * 4, int(regions.size())) << "taps that filled nothing";
  const Value* share = focus.element("ViewButtons/ButtonSwap");
  ASSERT_TRUE(share);
  EXPECT_TRUE(share->find("interactable")->asBool());
  const int percent = focus.filled() * 100 / int(regions.size());
  EXPECT_EQ(focus.element("ButtonSwap/Text")->find("text")->text(), std::to_string(percent) + "%");

  const std::vector<fs::path> files = savedFiles();
  ASSERT_EQ(files.size(), 1u) << "every save of one colouring goes into one file";
  EXPECT_TRUE(std::regex_match(files[0].filename().string(),
                               std::regex(R"(coloring_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.jpg)")));
  const std::regex saveLine("Save coloring to url: " + files[0].string() + " size: \\d+ bytes");
  EXPECT_EQ(std::distance(std::sregex_iterator(logs.begin(), logs.end(), saveLine),
                          std::sregex_iterator()),
            2)
      << logs;
  const Value record = recordOf(files[0]);
  EXPECT_EQ(record.find("urlImage")->text(), "file://" + kSample);
  const std::vector<bool> fills = fillsOf(record);
  ASSERT_EQ(fills.size(), regions.size());
  const std::vector<Region> colouredRegions = coloured.regions();
  ASSERT_TRUE(colouredRegions[oneMore].filled) << "the region coloured after the focus came back";
  EXPECT_EQ(coloured.filled(), focus.filled() + 1);
  for (size_t i = 0; i < fills.size(); ++i) EXPECT_EQ(fills[i], colouredRegions[i].filled) << i;

  // Resumed from the file: the same regions filled, the share button on, and saved back into
  // the same file when the game quits.
  logs.clear();
  Shown resumed;
  ASSERT_EQ(run(files[0].string(), kPageReady + "quit\n", &resumed), 0) << logs;
  EXPECT_NE(logs.find("Load puzzle from url: " + files[0].string()), std::string::npos);
  const std::vector<Region> restored = resumed.regions();
  ASSERT_EQ(restored.size(), regions.size());
  for (size_t i = 0; i < restored.size(); ++i) {
    EXPECT_EQ(restored[i].colour, regions[i].colour) << i;
    EXPECT_EQ(restored[i].filled, fills[i]) << i;
  }
  EXPECT_TRUE(resumed.element("ViewButtons/ButtonSwap")->find("interactable")->asBool());
  EXPECT_EQ(savedFiles(), files);
  EXPECT_EQ(fillsOf(recordOf(files[0])), fills);
}

TEST_F(GameRunTest, FillingTheLastRegionOpensTheCompletionDialog) {
  Shown built;
  ASSERT_EQ(run(kSample, kPageReady + "quit\n", &built), 0) << logs;
  ASSERT_EQ(savedFiles().size(), 1u);
  const std::vector<Region> regions = built.regions();
  // Every region filled but the last one of colour 0.
  size_t last = 0;
  for (size_t i = 0; i < regions.size(); ++i)
    if (regions[i].colour == 0) last = i;
  std::vector<uint8_t> bits((regions.size() + 7) / 8, 0);
  for (size_t i = 0; i < regions.size(); ++i)
    if (i != last) bits[i / 8] |= uint8_t(0x80 >> (i % 8));
  const fs::path file = savedFiles()[0];
  std::string bytes = textOf(file);
  const size_t end = bytes.rfind("\xFF\xD9") + 2;
  const std::string record = bytes.substr(end);
  const std::regex progress(R"("progress":"[^"]*")");
  bytes = bytes.substr(0, end) +
          std::regex_replace(record, progress,
                             "\"progress\":\"" + engine::json::encodeBase64(bits) + "\"");
  std::ofstream(file, std::ios::binary) << bytes;

  Shown complete;
  ASSERT_EQ(run(file.string(),
                kPageReady + "click ViewColors/ItemColor0\nwait 3\ntap-region " +
                    std::to_string(last) + "\nwait 25\n",
                &complete),
            0)
      << logs;
  EXPECT_EQ(complete.filled(), int(regions.size()));
  EXPECT_TRUE(complete.dialogOpen("DialogComplete")) << logs;
  EXPECT_TRUE(complete.element("DialogComplete/ImageBack/Body/Buttons/ButtonShare"));
}

TEST_F(GameRunTest, ANewColouringNeverTakesTheNameOfAnotherOne) {
  // Colourings under the names the next minute would give: a first save must not write over one.
  fs::create_directories(saveFolder());
  const std::time_t now = std::time(nullptr);
  for (int s = 0; s <= 60; ++s) {
    const std::time_t at = now + s;
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", std::localtime(&at));
    std::ofstream(saveFolder() / ("coloring_" + std::string(stamp) + ".jpg"))
        << "another colouring";
  }
  ASSERT_EQ(run(kSample, kPageReady + "focus lost\nwait 2\nquit\n"), 0) << logs;
  int others = 0;
  std::vector<fs::path> ours;
  for (const fs::path& file : savedFiles())
    if (textOf(file) == "another colouring")
      ++others;
    else
      ours.push_back(file);
  EXPECT_EQ(others, 61);
  ASSERT_EQ(ours.size(), 1u);
  EXPECT_TRUE(std::regex_match(ours[0].filename().string(),
                               std::regex(R"(coloring_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d-2\.jpg)")))
      << ours[0];
}

// Failures: a clear error in the log, no page, and no file written or changed.
TEST_F(GameRunTest, APictureThatCannotBeFetchedGivesAnErrorAndNoPage) {
  quorvel::testing::PhotoApiServer server;
  ASSERT_TRUE(server.start());
  const struct {
    std::string address;
    std::string error;
  } cases[] = {
      {"file://" + (folder / "missing.jpg").string(), "Error: not a picture"},
      {"file://" + std::string(QUORVEL_SAMPLES) + "/LICENSE.txt", "Error: not a picture"},
      {server.baseUrl() + "/no/such/picture.jpg", "failed with erorr: "},
      {server.hangupUrl() + "/picture.jpg", "Error: Download failed"},
  };
  for (const auto& c : cases) {
    logs.clear();
    Shown shown;
    ASSERT_EQ(run(c.address, "wait 12\nquit\n", &shown), 0) << logs;
    EXPECT_NE(logs.find("Create puzzle from url " + c.address + " failed with erorr: "),
              std::string::npos)
        << c.address << "\n"
        << logs;
    EXPECT_NE(logs.find(c.error), std::string::npos) << c.address << "\n" << logs;
    EXPECT_EQ(shown.page(), nullptr) << c.address;
    EXPECT_FALSE(shown.dialogOpen("DialogPleaseWait")) << c.address;
    EXPECT_TRUE(shown.dialogOpen("AlertDialog")) << c.address;
    EXPECT_NE(logs.find("Coloring not load and not save."), std::string::npos);
    EXPECT_TRUE(savedFiles().empty()) << c.address;
  }
}

TEST_F(GameRunTest, ABrokenSavedFileGivesAnErrorAndStaysAsItWas) {
  fs::create_directories(saveFolder());
  const std::string jpeg = textOf(kSample);
  const std::string good =
      R"({"urlImage":"file://)" + kSample + R"(","palette":"[[50,0,0]]","progress":""})";
  const struct {
    std::string name;
    std::string bytes;
    std::string error;
  } cases[] = {
      {"no_record.jpg", jpeg, "no colouring record"},
      {"not_json.jpg", jpeg + "{\"urlImage\": tru", "no colouring record"},
      {"bad_member.jpg",
       jpeg + R"({"urlImage":"file://)" + kSample + R"(","cleanGroupMini":2147483647})",
       "cleanGroupMini"},
      {"no_palette.jpg", jpeg + R"({"urlImage":"file://)" + kSample + R"("})", "failed"},
      {"gone_picture.jpg", jpeg + R"({"urlImage":"file:///nowhere/photo.jpg"})",
       "picture file:///nowhere"},
      {"good_but_empty.jpg", jpeg + good, ""},
  };
  for (const auto& c : cases) {
    const fs::path file = saveFolder() / c.name;
    std::ofstream(file, std::ios::binary) << c.bytes;
    logs.clear();
    Shown shown;
    ASSERT_EQ(run(file.string(), "wait 20\nquit\n", &shown), 0) << logs;
    if (c.error.empty()) {
      EXPECT_NE(shown.page(), nullptr) << c.name << "\n" << logs;  // the control case opens
      continue;
    }
    EXPECT_NE(logs.find("Load puzzle from url " + file.string() + " failed"), std::string::npos)
        << c.name << "\n"
        << logs;
    EXPECT_NE(logs.find(c.error), std::string::npos) << c.name << "\n" << logs;
    EXPECT_EQ(shown.page(), nullptr) << c.name;
    EXPECT_TRUE(shown.dialogOpen("AlertDialog")) << c.name;
    EXPECT_EQ(textOf(file), c.bytes)
        << c.name << ": a colouring that did not open is never saved over";
  }
}

}  // namespace
