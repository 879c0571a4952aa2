// The whole game played through its real binary, headless on a small window, along its main
// road (main_road.script): the gallery lists the collections, one opens, a tap on a picture
// converts it under the please-wait dialog, a colour is selected and regions are filled past a
// quarter (the share button comes on), losing the focus saves the colouring, the back key
// returns to the gallery, "saved" lists the colouring and opens it with the same regions filled.
// Played with the local photo service and its fixtures, and with a bundled sample and no
// service at all. Every step leaves its state and a screenshot; a failed check names the step,
// and a failed road keeps its folder for a look.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/quorvel_process.hpp"
#include "engine/json/base64.hpp"
#include "engine/json/value.hpp"
#include "photo_api_server.hpp"

namespace {

namespace fs = std::filesystem;
using engine::json::Value;
using quorvel::testing::textOf;

// The script's placeholders and their values.
using Values = std::map<std::string, std::string>;

// The road's script with its placeholders filled in, each step ended by its state and
// screenshot into `out`, and the script's lines told by step.
class RoadScript {
 public:
  // `toThePage`: only the steps up to the built page, as the run that learns the page plays.
  RoadScript(const Values& values, const fs::path& out, bool toThePage) {
    std::istringstream road(textOf(QUORVEL_MAIN_ROAD));
    std::string step;
    const auto endStep = [&] {
      if (!step.empty())
        add("state " + (out / (step + ".json")).string() + "\nscreenshot " +
            (out / (step + ".png")).string() + "\n");
    };
    for (std::string line; std::getline(road, line);) {
      if (toThePage && line == "# the page is built") break;
      if (line.starts_with("# step ")) {
        endStep();
        step = line.substr(7);
        starts_.push_back({lines_ + 1, step});
      }
      for (const auto& [name, value] : values)
        if (!line.starts_with("#"))
          for (size_t at; (at = line.find("{" + name + "}")) != std::string::npos;)
            line.replace(at, name.size() + 2, value);
      add(line + "\n");
    }
    endStep();
    add("quit\n");
  }

  const std::string& text() const { return text_; }
  std::vector<std::string> steps() const {
    std::vector<std::string> names;
    for (const auto& start : starts_) names.push_back(start.second);
    return names;
  }
  // The step that script line `line` (from 1) belongs to.
  std::string stepAt(int line) const {
    std::string name = "(before the first step)";
    for (const auto& [first, step] : starts_)
      if (first <= line) name = step;
    return name;
  }

 private:
  void add(const std::string& lines) {
    text_ += lines;
    lines_ += int(std::count(lines.begin(), lines.end(), '\n'));
  }

  std::string text_;
  int lines_ = 0;
  std::vector<std::pair<int, std::string>> starts_;  // first line, step
};

struct Region {
  int colour = -1;
  bool filled = false;
  bool operator==(const Region&) const = default;
};

// What the game showed at the end of one step.
class Step {
 public:
  explicit Step(const fs::path& file) {
    if (fs::exists(file)) state_ = engine::json::parse(textOf(file)).value;
  }

  std::string screen() const { return text(state_.find("screen")); }
  std::vector<std::string> dialogs() const { return texts(state_.find("dialogs")); }
  bool dialogOpen(const std::string& name) const {
    const std::vector<std::string> open = dialogs();
    return std::find(open.begin(), open.end(), name) != open.end();
  }
  std::vector<std::string> collections() const { return texts(galleryMember("collections")); }
  // A member of the "gallery" section as text: "(none)" without one.
  std::string gallery(const std::string& member) const { return text(galleryMember(member)); }
  // The colouring screen's page: null until it is built.
  const Value* page() const {
    const Value* section = state_.find("page");
    return section && section->isObject() ? section : nullptr;
  }
  std::vector<Region> regions() const {
    std::vector<Region> out;
    if (const Value* groups = page() ? page()->find("groups") : nullptr)
      for (const Value& pair : groups->items())
        out.push_back({std::stoi(pair.items()[0].text()), pair.items()[1].text() == "1"});
    return out;
  }
  // The first element whose path ends with `pathEnd`.
  const Value* element(const std::string& pathEnd) const {
    if (const Value* elements = state_.find("elements"))
      for (const Value& e : elements->items())
        if (e.find("path")->text().ends_with(pathEnd)) return &e;
    return nullptr;
  }
  bool shows(const std::string& pathEnd) const {
    const Value* e = element(pathEnd);
    return e && e->find("visible")->asBool();
  }
  bool interactable(const std::string& pathEnd) const {
    const Value* e = element(pathEnd);
    return e && e->find("interactable") && e->find("interactable")->asBool();
  }
  // The text of the first label under an element whose path ends with `pathEnd`.
  std::string labelUnder(const std::string& pathEnd) const {
    if (const Value* elements = state_.find("elements"))
      for (const Value& e : elements->items())
        if (e.find("path")->text().find(pathEnd + "/") != std::string::npos && e.find("text"))
          return e.find("text")->text();
    return "";
  }
  bool written() const { return state_.isObject(); }

 private:
  static std::string text(const Value* value) { return value ? value->text() : "(none)"; }
  static std::vector<std::string> texts(const Value* list) {
    std::vector<std::string> out;
    if (list && list->isArray())
      for (const Value& item : list->items()) out.push_back(item.text());
    return out;
  }

  const Value* galleryMember(const std::string& member) const {
    const Value* section = state_.find("gallery");
    return section && section->isObject() ? section->find(member) : nullptr;
  }

  Value state_;
};

// A road as it differs between the two ways of playing.
struct Road {
  const char* name;
  bool photoService;                     // the local one, else a closed port
  std::vector<std::string> collections;  // the strip's ids in order
  const char* chip;                      // the chip of the collection opened
  const char* chipLabel;
  const char* collection;  // its id
  int cards;               // the pictures it lists
  const char* card;        // the card of the picture coloured
  std::string picture;     // that picture's address, a regular expression
};

// A road's name stands for it in the test's name and messages.
void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

// Rocket, the sample of the fewest regions, on both roads: the taps are most of the road's time.
const Road kRoads[] = {
    {"PhotoService",
     true,
     {"saved", "samples", "space", "animals", "empty", "food"},
     "CardCollection5",
     "FOOD",
     "food",
     3,
     "CardColoring1",
     R"(http://127\.0\.0\.1:\d+/pictures/rocket\?ixid=food1&.*&sat=70)"},
    {"SamplesWithoutAService",
     false,
     {"saved", "samples"},
     "CardCollection1",
     "SAMPLES",
     "samples",
     4,
     "CardColoring3",
     "file://" + std::string(QUORVEL_SAMPLES) + "/scaled/rocket_640\\.jpg"},
};

// The first colour to select and the script that fills regions of it, and of the next colours
// as needed, past a quarter of the page: the largest colours of the bar's entries on the screen
// first, taps for 28 %, since a sliver thinner than a window pixel may take no tap. A frame
// between two taps lets the first one's double-tap timer (150 ms of game time) run out, so each
// is a tap of its own.
struct Fill {
  int colour = -1;
  std::string script;
  std::set<int> colours;  // every colour selected
};

constexpr size_t kTapPercent = 28;

// The window pixels' row along which the road swipes the collections' strip: its middle at
// 360 x 640, under the banner's room (72) and the title bar (56).
constexpr int kStripRow = 168;

Fill fillPastAQuarter(const Step& page) {
  const std::vector<Region> regions = page.regions();
  std::map<int, int> regionsOf;  // visible colour: its regions
  for (const Region& r : regions)
    if (page.shows("ViewColors/ItemColor" + std::to_string(r.colour))) ++regionsOf[r.colour];
  std::vector<std::pair<int, int>> largest(regionsOf.begin(), regionsOf.end());
  std::sort(largest.begin(), largest.end(),
            [](const auto& a, const auto& b) { return a.second > b.second; });
  Fill fill;
  size_t taps = 0;
  for (const auto& [colour, count] : largest) {
    if (taps * 100 >= regions.size() * kTapPercent) break;
    fill.colours.insert(colour);
    if (fill.colour < 0)
      fill.colour = colour;
    else
      fill.script += "click ViewColors/ItemColor" + std::to_string(colour) + "\nwait 3\n";
    for (size_t i = 0; i < regions.size() && taps * 100 < regions.size() * kTapPercent; ++i)
      if (regions[i].colour == colour) {
        fill.script += "tap-region " + std::to_string(i) + "\nwait 1\n";
        ++taps;
      }
  }
  return fill;
}

std::vector<bool> fillsOf(const std::vector<Region>& regions) {
  std::vector<bool> bits;
  for (const Region& r : regions) bits.push_back(r.filled);
  return bits;
}

// The fill bits of a saved colouring's record (the JSON behind the JPEG's last end marker).
std::vector<bool> savedFills(const fs::path& file) {
  const std::string bytes = textOf(file);
  const size_t end = bytes.rfind("\xFF\xD9");
  if (end == std::string::npos) return {};
  const Value record = engine::json::parse(bytes.substr(end + 2)).value;
  const Value* progress = record.find("progress");
  const Value* count = record.find("countGroup");
  const auto fill = progress ? engine::json::decodeBase64(progress->text()) : std::nullopt;
  if (!fill || !count) return {};
  std::vector<bool> bits;
  for (int i = 0; i < std::stoi(count->text()); ++i)
    bits.push_back(size_t(i / 8) < fill->size() && ((*fill)[size_t(i / 8)] >> (7 - i % 8)) & 1);
  return bits;
}

std::string recordedPicture(const fs::path& file) {
  const std::string bytes = textOf(file);
  const size_t end = bytes.rfind("\xFF\xD9");
  if (end == std::string::npos) return "";
  const Value record = engine::json::parse(bytes.substr(end + 2)).value;
  const Value* address = record.find("urlImage");
  return address ? address->text() : "";
}

class PlayThroughTest : public ::testing::TestWithParam<Road> {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("quorvel_road_" + std::string(GetParam().name) + "_" + std::to_string(getpid()));
    fs::remove_all(folder);
    setenv("QUORVEL_LANGUAGE", "en", 1);  // the chips' labels as the checks spell them
    // No advertisement fills: no banner moves the screen's rows, no interstitial covers a step.
    setenv("QUORVEL_ADS_FILL", "never", 1);
    if (GetParam().photoService) {
      ASSERT_TRUE(server.start());
      setenv("QUORVEL_PHOTO_API_BASE", server.baseUrl().c_str(), 1);
    }
  }
  void TearDown() override {
    unsetenv("QUORVEL_PHOTO_API_BASE");
    unsetenv("QUORVEL_LANGUAGE");
    unsetenv("QUORVEL_ADS_FILL");
    unsetenv("QUORVEL_HOME");
    if (HasFailure())
      std::cerr << "the road's states, screenshots and logs stay in " << folder << "\n";
    else
      fs::remove_all(folder);
  }

  // Plays `script` in a fresh app folder `run` of the test's folder; its steps' states and
  // screenshots go there too. Empty when the whole script ran, else which step stopped and why.
  std::string play(const std::string& run, const RoadScript& script) {
    const fs::path dir = folder / run;
    fs::create_directories(dir / "home");
    setenv("QUORVEL_HOME", (dir / "home").c_str(), 1);
    std::ofstream(dir / "road.script") << script.text();
    const int status =
        quorvel::testing::runQuorvel({"--headless", "--size", "360x640", "--frame-ms", "200",
                                      "--script", (dir / "road.script").string()},
                                     dir / "log.txt");
    log = textOf(dir / "log.txt");
    if (status == 0) return "";
    std::smatch line;
    if (std::regex_search(log, line, std::regex(R"(script line (\d+): [^\n]*)")))
      return "the road stopped in step \"" + script.stepAt(std::stoi(line[1])) +
             "\": " + line.str();
    return "the game ended with status " + std::to_string(status) + ":\n" + log;
  }
  Step step(const std::string& run, const std::string& name) const {
    return Step(folder / run / (name + ".json"));
  }
  std::vector<fs::path> savedFiles(const std::string& run) const {
    std::vector<fs::path> files;
    const fs::path save = folder / run / "home" / "save";
    if (fs::exists(save))
      for (const auto& entry : fs::directory_iterator(save)) files.push_back(entry.path());
    return files;
  }

  quorvel::testing::PhotoApiServer server;
  fs::path folder;
  std::string log;
};

TEST_P(PlayThroughTest, TheMainRoadFromTheGalleryToAColouringSavedAndOpenedAgain) {
  const Road& road = GetParam();
  Values values{{"CHIP", road.chip}, {"CARD", road.card}, {"STRIP_ROW", std::to_string(kStripRow)}};

  // A first run, in an app folder of its own, learns the page the picture makes.
  const std::string learnt = play("learn", RoadScript(values, folder / "learn", true));
  ASSERT_EQ(learnt, "");
  const Step built = step("learn", "page");
  ASSERT_GT(built.regions().size(), 20u) << "the first run built no page";
  const Fill fill = fillPastAQuarter(built);
  values["COLOUR"] = std::to_string(fill.colour);
  values["FILL"] = fill.script;

  const RoadScript script(values, folder / "road", false);
  const std::string stopped = play("road", script);
  ASSERT_EQ(stopped, "");
  std::map<std::string, Step> steps;
  for (const std::string& name : script.steps()) {
    Step shown = step("road", name);
    ASSERT_TRUE(shown.written()) << "step \"" << name << "\" wrote no state";
    steps.emplace(name, std::move(shown));
  }
  const auto at = [&](const std::string& name) -> const Step& { return steps.at(name); };
  const std::string share = "ViewButtons/ButtonSwap";

  {
    const Step& s = at("gallery");
    SCOPED_TRACE("step \"gallery\": the gallery lists the collections");
    EXPECT_EQ(s.screen(), "ScreenSelect");
    EXPECT_EQ(s.dialogs(), std::vector<std::string>{});
    EXPECT_EQ(s.collections(), road.collections);
    EXPECT_EQ(s.labelUnder(std::string("Collections/Content/") + road.chip), road.chipLabel);
    EXPECT_EQ(s.shows("NoticeOffline"), !road.photoService) << "the line about the service";
    const Value* strip = s.element("Body/Collections");
    ASSERT_TRUE(strip);
    const std::vector<Value>& rect = strip->find("rect")->items();
    EXPECT_TRUE(std::stod(rect[1].text()) < kStripRow &&
                kStripRow < std::stod(rect[1].text()) + std::stod(rect[3].text()))
        << "the road's swipe misses the strip at " << rect[1].text();
  }
  {
    const Step& s = at("saved-empty");
    SCOPED_TRACE("step \"saved-empty\": \"saved\" is empty on a first start");
    EXPECT_EQ(s.gallery("collection"), "saved");
    EXPECT_EQ(s.gallery("cards"), "0");
    EXPECT_TRUE(s.shows("TextEmptySaved"));
  }
  {
    const Step& s = at("collection");
    SCOPED_TRACE("step \"collection\": a collection opens");
    EXPECT_EQ(s.gallery("collection"), road.collection);
    EXPECT_EQ(s.gallery("page"), "1");
    EXPECT_EQ(s.gallery("cards"), std::to_string(road.cards));
    EXPECT_EQ(s.gallery("pages"), "1");
  }
  std::string picture;
  {
    const Step& s = at("converting");
    SCOPED_TRACE("step \"converting\": a tap on a card converts its picture");
    EXPECT_EQ(s.screen(), "ScreenGame");
    EXPECT_TRUE(s.dialogOpen("DialogPleaseWait"));
    EXPECT_EQ(s.page(), nullptr) << "a page before the conversion";
    std::smatch created;
    ASSERT_TRUE(std::regex_search(
        log, created, std::regex("Create puzzle from image url: (" + road.picture + ")")))
        << log;
    picture = created[1];
  }
  const std::vector<Region> regions = built.regions();
  {
    const Step& s = at("page");
    SCOPED_TRACE("step \"page\": the page is built");
    EXPECT_FALSE(s.dialogOpen("DialogPleaseWait"));
    EXPECT_EQ(s.regions(), regions) << "the same picture made another page";
    EXPECT_FALSE(s.interactable(share));
  }
  {
    const Step& s = at("colour");
    SCOPED_TRACE("step \"colour\": a colour of the bar is selected");
    ASSERT_NE(s.page(), nullptr);
    EXPECT_EQ(s.page()->find("current")->text(), std::to_string(fill.colour));
  }
  std::vector<Region> coloured;
  {
    const Step& s = at("filled");
    SCOPED_TRACE("step \"filled\": regions filled past a quarter");
    coloured = s.regions();
    ASSERT_EQ(coloured.size(), regions.size());
    // The brush may fill a neighbour of the selected colour beside the region tapped, never a
    // region of another colour.
    int filled = 0;
    for (size_t i = 0; i < coloured.size(); ++i) {
      filled += coloured[i].filled;
      EXPECT_TRUE(!coloured[i].filled || fill.colours.contains(coloured[i].colour))
          << "region " << i << " filled with colour " << coloured[i].colour << " not selected";
    }
    const int percent = filled * 100 / int(regions.size());
    EXPECT_GT(percent, 24) << "taps that filled nothing";
    EXPECT_EQ(s.page()->find("filled")->text(), std::to_string(filled));
    EXPECT_TRUE(s.interactable(share)) << "the share button past 24 %";
    EXPECT_EQ(s.labelUnder(share), std::to_string(percent) + "%");
  }
  {
    SCOPED_TRACE("step \"focus-lost\": losing the focus saves the colouring");
    const std::vector<fs::path> files = savedFiles("road");
    ASSERT_EQ(files.size(), 1u) << "one colouring, one file";
    EXPECT_TRUE(std::regex_match(files[0].filename().string(),
                                 std::regex(R"(coloring_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.jpg)")));
    EXPECT_EQ(recordedPicture(files[0]), picture);
    EXPECT_EQ(savedFills(files[0]), fillsOf(coloured));
    // Saved while the colouring screen was still there: it resumed after the save, before the
    // gallery came back.
    const size_t saved = log.find("Save coloring to url: " + files[0].string());
    ASSERT_NE(saved, std::string::npos) << log;
    const std::string afterSave =
        log.substr(saved, log.find("ScreenBase ScreenSelect onCreate", saved) - saved);
    EXPECT_NE(afterSave.find("ScreenBase ScreenGame onResume"), std::string::npos) << log;
    EXPECT_EQ(at("focus-lost").screen(), "ScreenGame");
  }
  {
    const Step& s = at("back");
    SCOPED_TRACE("step \"back\": the back key returns to the gallery");
    EXPECT_EQ(s.screen(), "ScreenSelect");
    EXPECT_EQ(s.collections(), road.collections);
    EXPECT_EQ(s.gallery("collection"), road.collection) << "the gallery's place";
  }
  {
    const Step& s = at("saved");
    SCOPED_TRACE("step \"saved\": \"saved\" lists the colouring");
    EXPECT_EQ(s.gallery("collection"), "saved");
    EXPECT_EQ(s.gallery("cards"), "1");
    EXPECT_FALSE(s.shows("TextEmptySaved"));
  }
  {
    const Step& s = at("reopened");
    SCOPED_TRACE("step \"reopened\": the colouring opens with the same regions filled");
    EXPECT_EQ(s.screen(), "ScreenGame");
    ASSERT_EQ(savedFiles("road").size(), 1u);
    EXPECT_NE(log.find("Load puzzle from url: " + savedFiles("road")[0].string()),
              std::string::npos)
        << log;
    EXPECT_EQ(s.regions(), coloured);
    EXPECT_TRUE(s.interactable(share));
  }
}

INSTANTIATE_TEST_SUITE_P(Roads, PlayThroughTest, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
