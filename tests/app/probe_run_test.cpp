// Scripted runs of the game binary: the widget scene clicked through, the state file it writes,
// and the runs that end with status 3 (a missing element, a wait that runs out) or 2 (a script
// or scene that is not there).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/json/value.hpp"
#include "quorvel_process.hpp"

namespace {

namespace fs = std::filesystem;
using engine::json::Value;
using quorvel::testing::runQuorvel;
using quorvel::testing::textOf;

// One entry of the state file as elements() reads it. The two optionals keep a member the file
// leaves out apart from one that is false or empty: a plain label has no "interactable" at all. A
// default Element, all zeros and hidden, is also what a lookup of an unknown path gives.
struct Element {
  float x = 0, y = 0, w = 0, h = 0;
  bool visible = false;
  std::optional<bool> interactable;
  std::optional<std::string> text;
};

// Every test here starts the binary as a child process and judges it by its exit status, its log
// and its state files. `document` holds the state file parsed last, so the order of elements()
// calls decides what dialogs() and direct lookups see.
class ProbeRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("quorvel_probe_" + std::to_string(getpid()));
    fs::create_directories(folder / "home");
    // Set in this process because runQuorvel copies the current environment at each start; it has
    // to come before the first run.
    setenv("QUORVEL_HOME", (folder / "home").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("QUORVEL_HOME");
    fs::remove_all(folder);
  }
  // Runs a scene (the game's first without one) on a small portrait window with the script;
  // the exit status.
  int run(const std::string& script, const fs::path& state = {},
          const std::string& scene = "widgets") {
    // The unnamed stream is closed at the end of this statement, so the script is fully written
    // before the game starts.
    std::ofstream(folder / "script.txt") << script;
    std::vector<std::string> args = {"--headless",
                                     "--size",
                                     "360x640",
                                     "--frame-ms",
                                     "50",
                                     "--script",
                                     (folder / "script.txt").string()};
    if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
    if (!state.empty()) args.insert(args.end(), {"--state", state.string()});
    // Each start truncates log.txt, so log() tells of the latest run alone and must be read before
    // the next one.
    return runQuorvel(args, folder / "log.txt");
  }
  std::string log() const { return textOf(folder / "log.txt"); }
  // The state file's elements by path.
  std::map<std::string, Element> elements(const fs::path& path) {
    // Parsed into the member, not a local: `list` points into it, and the tests look up further
    // members such as "scene" and "frame" after this returns.
    document = engine::json::parse(textOf(path)).value;
    std::map<std::string, Element> byPath;
    const Value* list = document.find("elements");
    if (!list) return byPath;
    for (const Value& e : list->items()) {
      Element element;
      const auto& rect = e.find("rect")->items();
      element.x = std::stof(rect[0].text());
      element.y = std::stof(rect[1].text());
      element.w = std::stof(rect[2].text());
      element.h = std::stof(rect[3].text());
      element.visible = e.find("visible")->asBool();
      if (const Value* interactable = e.find("interactable"))
        element.interactable = interactable->asBool();
      if (const Value* text = e.find("text")) element.text = text->text();
      byPath[e.find("path")->text()] = element;
    }
    return byPath;
  }

  // The open dialogs of the state file read last.
  std::vector<std::string> dialogs() const {
    std::vector<std::string> names;
    for (const Value& name : document.find("dialogs")->items()) names.push_back(name.text());
    return names;
  }

  fs::path folder;
  Value document;
};

// Two runs: the first only measures the list, because pinch and drag take window coordinates; the
// second uses them, which works as both runs lay out the same scene in the same window size.
TEST_F(ProbeRunTest, ClicksThroughTheWidgetSceneAndWritesWhatItShows) {
  // Where the list of swatches is, for the gestures on it.
  const fs::path first = folder / "first.json";
  ASSERT_EQ(run("wait 1\n", first), 0) << log();
  const Element bar = elements(first)["Canvas/Body/PanelContent/ListColors"];
  // The drag goes left across 70% of the bar: a bar 300 wide at x 20 gives x0 = 260 and x1 = 50,
  // at mid-height.
  const int y = int(bar.y + bar.h / 2), x0 = int(bar.x + bar.w * 0.8f),
            x1 = int(bar.x + bar.w * 0.1f);
  const std::string middle = std::to_string(int(bar.x + bar.w / 2)) + " " + std::to_string(y);

  const fs::path opened = folder / "opened.json", settled = folder / "settled.json",
                 pinched = folder / "pinched.json", closed = folder / "closed.json";
  // Each wait-until guards the step after it: the twelfth card has to show before the click, the
  // dialog's button before the state is taken. The pinch comes once the dialog has been dismissed,
  // and at 50 ms a frame the closing wait gives the dragged list 1.25 s of game time.
  ASSERT_EQ(run("wait-until Grid/CardColoring11 2\n"
                "click ButtonDialog\n"
                "wait-until dialog/ButtonNegative 1\n"
                "state " +
                    opened.string() +
                    "\n"
                    "click dialog/ButtonNegative\n"
                    "wait 10\n"
                    "state " +
                    settled.string() +
                    "\n"
                    "pinch " +
                    middle +
                    " 40 240 4\n"  // two fingers on the list move nothing
                    "state " +
                    pinched.string() +
                    "\n"
                    "drag " +
                    std::to_string(x0) + " " + std::to_string(y) + " " + std::to_string(x1) + " " +
                    std::to_string(y) +
                    " 4\n"
                    "wait 25\n",
                closed),
            0)
      << log();

  auto shown = elements(opened);
  ASSERT_TRUE(shown.count("AlertDialog1/ImageBack/TextTitle")) << textOf(opened);
  EXPECT_EQ(shown["AlertDialog1/ImageBack/Buttons/ButtonNegative/Text"].text.value_or(""),
            "CANCEL");
  EXPECT_EQ(shown["Canvas/TitleBar/TextStatus"].text.value_or(""), "Dialog open");
  // Has to precede elements(closed), which replaces the document dialogs() reads.
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"AlertDialog1"}));
  const Element back = shown["AlertDialog1/ImageBack"];
  EXPECT_NEAR(back.w, 700 * 0.4f, 1);  // a portrait dialog on a 360-wide window: 0.4 px a unit
  EXPECT_NEAR(back.h, 1000 * 0.4f, 1);

  auto after = elements(closed);
  EXPECT_EQ(document.find("scene")->text(), "widgets");
  // The two plain waits alone ask for 10 + 25 = 35 frames, so 30 or fewer would mean the script
  // was cut short.
  EXPECT_GT(std::stoi(document.find("frame")->text()), 30);
  EXPECT_EQ(after.count("AlertDialog1/ImageBack"), 0u);  // closed by its button
  EXPECT_EQ(after["Canvas/TitleBar/TextStatus"].text.value_or(""), "Kept");
  EXPECT_EQ(after["Canvas/Body/PanelControls/CardLabels/TextRussian"].text.value_or(""),
            "Выберите цвет и коснитесь.");
  const std::string bars = "Canvas/Body/PanelControls/CardProgress/Bars/";
  EXPECT_EQ(after[bars + "ProgressHalf/TextLabel"].text.value_or(""), "50%");
  EXPECT_EQ(after[bars + "ProgressZero/TextLabel"].text.value_or(""), "0%");
  EXPECT_EQ(
      after["Canvas/Body/PanelControls/CardProgress/ProgressRadial/TextLabel"].text.value_or(""),
      "30%");
  EXPECT_EQ(after["Canvas/Body/PanelControls/Buttons/ButtonDialog"].interactable, true);
  EXPECT_EQ(after["Canvas/Body/PanelControls/Buttons/ButtonDisabled"].interactable, false);
  EXPECT_EQ(after["Canvas/Body/PanelControls/CardLabels/TextEnglish"].interactable, std::nullopt);

  // Twelve cards, five across, each with its picture and its ring gone once it loaded.
  const std::string grid = "Canvas/Body/PanelContent/Grid/";
  for (int i = 0; i < 12; ++i) {
    const std::string card = grid + "CardColoring" + std::to_string(i);
    ASSERT_TRUE(after.count(card)) << card;
    EXPECT_EQ(after.count(card + "/Progress"), 0u) << card;
    // Each card is compared with the first-row card of its column: card 7 is in column 2, row 1,
    // so it sits one card height plus the 8 pixel gap below card 2; card 11 sits two such steps
    // below card 1.
    EXPECT_NEAR(
        after[card].y,
        after[grid + "CardColoring" + std::to_string(i % 5)].y + float(i / 5) * (after[card].h + 8),
        1.5f);
  }
  const Element row = after["Canvas/Body/PanelContent/Grid"], last = after[grid + "CardColoring4"];
  EXPECT_NEAR(after[grid + "CardColoring0"].x, row.x, 1);  // five square cards fill the width
  EXPECT_NEAR(last.x + last.w, row.x + row.w, 1.5f);
  EXPECT_NEAR(last.w, last.h, 0.5f);

  // The pinch left the list where it was; the drag moved it sideways, and what scrolled out of
  // the bar is not visible.
  const std::string list = "Canvas/Body/PanelContent/ListColors/Content/";
  // Both states come from the same run, just before and just after the pinch, so no other gesture
  // lies between them. These calls replace `document`, so its members are no longer those of the
  // exit state.
  EXPECT_FLOAT_EQ(elements(pinched)[list + "Swatch1"].x, elements(settled)[list + "Swatch1"].x);
  EXPECT_LT(after[list + "Swatch1"].x, after["Canvas/Body/PanelContent/ListColors"].x - 100);
  EXPECT_FALSE(after[list + "Swatch1"].visible);
  int laterShown = 0;
  for (int i = 9; i <= 16; ++i) laterShown += after[list + "Swatch" + std::to_string(i)].visible;
  EXPECT_GT(laterShown, 0);
}

TEST_F(ProbeRunTest, TheBackKeyClosesTheDialogAndOnTheFirstScreenEndsTheRunWithTheScreenStopped) {
  const fs::path open = folder / "open.json", closed = folder / "closed.json";
  ASSERT_EQ(run("wait-until Grid/CardColoring11 2\nclick ButtonDialog\nwait-until "
                "dialog/ButtonNegative 1\n"
                "state " +
                    open.string() + "\nkey escape\nwait 2\n",
                closed),
            0)
      << log();
  elements(open);
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"AlertDialog1"}));
  EXPECT_EQ(elements(closed).count("AlertDialog1/ImageBack"), 0u);
  EXPECT_TRUE(dialogs().empty());

  // The game's first screen: the focus reaches it, and the back key ends the run before the
  // script does, the screen paused and stopped while the engine still ran.
  const fs::path first = folder / "first.json";
  // The empty scene name starts the first screen. The back key comes before `wait 100`, so a run
  // that ignored it would go past frame 100 and fail the bound of 20 below.
  ASSERT_EQ(run("wait 2\nfocus lost\nfocus gained\nkey back\nwait 100\n", first, ""), 0) << log();
  elements(first);
  EXPECT_EQ(document.find("screen")->text(), "ScreenSelect");
  EXPECT_TRUE(dialogs().empty());
  EXPECT_LT(std::stoi(document.find("frame")->text()), 20);
  const std::string text = log();
  const auto at = [&](const std::string& line, size_t from = 0) { return text.find(line, from); };
  // Each search starts at the previous hit, so the four finds prove the order pause, resume,
  // pause, stop. A miss gives npos, and a search from npos finds nothing either, so the miss
  // carries through and checking `stopped` covers all four.
  const size_t lost = at("ScreenSelect onPause"), regained = at("ScreenSelect onResume", lost),
               paused = at("ScreenSelect onPause", regained),
               stopped = at("ScreenSelect onStop", paused);
  ASSERT_NE(stopped, std::string::npos) << text;
  EXPECT_LT(stopped, at("Run: "));
}

TEST_F(ProbeRunTest, AMissingElementOrAWaitThatRunsOutEndsTheRunWithStatus3AndAMetWaitGoesOn) {
  EXPECT_EQ(run("wait 1\nclick dialog/ButtonPositive\n"), 3);
  EXPECT_NE(log().find("script line 2: click: no element \"dialog/ButtonPositive\""),
            std::string::npos)
      << log();

  const fs::path state = folder / "state.json";
  EXPECT_EQ(run("wait-until NoSuchCard 0.2\n", state), 3);
  EXPECT_NE(log().find("script line 1: wait-until \"NoSuchCard\": not visible within 0.2 s"),
            std::string::npos)
      << log();
  EXPECT_TRUE(fs::exists(state));  // the state at exit is still written

  // The second wait names no limit and so takes the parser's default of 30 seconds.
  EXPECT_EQ(run("wait-state scene widgets 0.2\nwait-state frame 3\n"), 0) << log();
  EXPECT_EQ(run("wait-state gallery.page 2 0.2\n"), 3);
  EXPECT_NE(log().find("script line 1: wait-state gallery.page: not \"2\" within 0.2 s"),
            std::string::npos)
      << log();
}

TEST_F(ProbeRunTest, AScriptOrSceneThatIsNotThereIsABadCommandLine) {
  // One bad line refuses the whole script, the good `wait 1` before it included.
  EXPECT_EQ(run("wait 1\nfly 3 4\n"), 2);
  EXPECT_NE(log().find("line 2: unknown command fly"), std::string::npos) << log();
  EXPECT_EQ(runQuorvel({"--headless", "--script", (folder / "none.txt").string()}), 2);
  EXPECT_EQ(runQuorvel({"--headless", "--size", "64x64", "--scene", "nowhere", "--frames", "1"},
                       folder / "log.txt"),
            2);
  EXPECT_NE(log().find("No scene \"nowhere\" (there are: widgets, canvas, ads)"), std::string::npos)
      << log();
}

}  // namespace
