// quorvel-convert as a user meets it: the files it writes, their shape, its errors and exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "coloring/coloring.hpp"
#include "coloring/conversion_settings.hpp"
#include "common/text_file.hpp"
#include "engine/json/number_text.hpp"
#include "engine/json/value.hpp"
#include "engine/picture_codec.hpp"

namespace {

namespace fs = std::filesystem;
using engine::json::Value;

// The game's conversion of a downloaded picture, which the converter makes by default.
constexpr tavo::game::coloring::quorvel::ConversionSettings kGame;

// Runs the built converter as a separate process on a sample photo and checks what it leaves: exit
// status, both output streams and the written files. The fixture gives a test its own temporary
// folder, run() builds the shell command and collects the result, and keysOf() turns JSON objects
// into key lists that can be compared. Pages are checked for inner consistency, against the game's
// own conversion run in this process, and against pages from earlier runs. Bad input must give
// status 2, one error line and no output files.
const std::string kPhoto = std::string(QUORVEL_SAMPLES) + "/scaled/chelsea_640.jpg";

// What one run left behind; status is the exit code, or -1 when the process did not exit normally.
struct Result {
  int status;
  std::string out;
  std::string err;
};

using quorvel::testing::textOf;

class ConvertTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folder.
    dir = fs::temp_directory_path() /
          ("quorvel-convert-test-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left, since the tests check
    // that certain files are absent.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the converter with the arguments (each quoted for the shell).
  Result run(const std::vector<std::string>& args) {
    // Single quotes keep spaces and other special characters from the shell; an argument must
    // therefore not contain a single quote itself.
    std::string command = std::string("'") + QUORVEL_CONVERT + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    // std::system hands back only a status, so both streams are sent to files in the test's folder
    // and read from there.
    command += " > '" + (dir / "stdout").string() + "' 2> '" + (dir / "stderr").string() + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, textOf(dir / "stdout"), textOf(dir / "stderr")};
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }

  fs::path dir;
};

// Keeps the order of members(), so comparing with a list checks the order of the keys as well as
// their presence.
std::vector<std::string> keysOf(const Value& object) {
  std::vector<std::string> keys;
  for (const auto& m : object.members()) keys.push_back(m.first);
  return keys;
}

TEST_F(ConvertTool, WritesThePageAsJsonSvgAndPng) {
  const Result r = run({kPhoto, "--json", path("page.json"), "--svg", path("page.svg"), "--png",
                        path("page.png"), "--timings"});
  ASSERT_EQ(r.status, 0) << r.err;

  const engine::json::ParsedValue parsed = engine::json::parse(textOf(path("page.json")));
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const Value& page = parsed.value;
  EXPECT_EQ(keysOf(page), (std::vector<std::string>{"width", "height", "deltaE", "palette",
                                                    "groups", "timings_ms"}));
  EXPECT_EQ(page.find("width")->text(), "640");
  EXPECT_EQ(page.find("deltaE")->text(), "CIEdE76Sqr");
  const auto& palette = page.find("palette")->items();
  EXPECT_GE(palette.size(), 16u);
  // Each colour has three components, and parsing then formatting a component must give back
  // exactly the text in the file.
  for (const Value& entry : palette) {
    ASSERT_EQ(entry.items().size(), 3u);
    for (const Value& c : entry.items()) {
      const auto v = engine::json::parseFloat(c.text());
      ASSERT_TRUE(v.has_value());
      EXPECT_EQ(engine::json::formatFloat(*v), c.text());  // shortest text of a 32-bit float
    }
  }

  const int height = std::stoi(page.find("height")->text());
  // Starting at -1 lets a first region that begins at cell 0 pass the strictly-greater check.
  long area = 0, previousFirst = -1;
  const auto& groups = page.find("groups")->items();
  ASSERT_GT(groups.size(), 1u);
  for (const Value& g : groups) {
    ASSERT_EQ(keysOf(g), (std::vector<std::string>{"color", "area", "first", "points", "curves"}));
    ASSERT_EQ(g.find("color")->items().size(), 3u);
    for (const Value& c : g.find("color")->items()) ASSERT_LE(std::stoi(c.text()), 255);
    area += std::stol(g.find("area")->text());
    const long first = std::stol(g.find("first")->text());
    EXPECT_GT(first, previousFirst);  // regions in order of their first cell
    previousFirst = first;
    // Three curve entries per outline point plus one: an outline of 4 points has 13.
    ASSERT_EQ(g.find("curves")->items().size(), 3 * g.find("points")->items().size() + 1);
  }
  // The areas add up to the whole picture of 640 by height cells, so no cell is lost or counted
  // twice in the total.
  EXPECT_EQ(area, 640L * height);
  const std::vector<std::string> stages{"picture",      "observations", "quantize", "groups",
                                        "clean_groups", "join_groups",  "points",   "clean_points",
                                        "curves",       "total"};
  EXPECT_EQ(keysOf(*page.find("timings_ms")), stages);
  // With --timings the stage names must also show up on the error stream, not just in the JSON.
  for (const std::string& s : stages)
    EXPECT_NE(r.err.find(s), std::string::npos) << "no timing for " << s;

  const std::string svg = textOf(path("page.svg"));
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
  size_t paths = 0;
  // Starting the next search one character further on keeps find from returning the same match
  // forever.
  for (size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1))
    ++paths;
  EXPECT_EQ(paths, groups.size());
  // The two positions are equal only if the first fill given as a # colour is the #fff one.
  EXPECT_EQ(svg.find(" fill=\"#"), svg.find(" fill=\"#fff\""));  // no region filled
  // Upright: the first region starts at the corner of cell 0, the bottom-left of the picture.
  EXPECT_NE(svg.find("<path d=\"M0," + std::to_string(height) + " C"), std::string::npos);

  // The PNG is the posterised picture upright: decoded into texture order it is what the
  // game's own conversion of the photo holds.
  const std::string png = textOf(path("page.png"));
  const engine::DecodedPicture decoded = engine::PictureCodec::decode(
      std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()));
  ASSERT_TRUE(decoded.ok());
  const std::string jpeg = textOf(kPhoto);
  // The same photo goes through the game's conversion with the default settings, as the reference
  // for the tool's output.
  tavo::game::coloring::quorvel::Coloring game;
  engine::Routine routine = game.CreateColoring(
      tavo::base::Bitmap(engine::PictureCodec::decode(
                             std::span(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size()))
                             .image),
      kGame.minColor, kGame.maxColor, kGame.distance, nullptr);
  ASSERT_TRUE(engine::runToEnd(routine));
  // PNG is lossless, so the pixels can be compared exactly, without the tolerance a JPEG would
  // need.
  EXPECT_EQ(decoded.image.rgba, game.bitmap.toImage().rgba);
  EXPECT_EQ(game.groups.size(), groups.size());
}

TEST_F(ConvertTool, ReconvertsWithThePaletteOfAFirstConversion) {
  ASSERT_EQ(run({kPhoto, "--json", path("first.json")}).status, 0);
  const engine::json::ParsedValue first = engine::json::parse(textOf(path("first.json")));
  // The temporary stream is closed at the end of this statement, so the palette is on disk before
  // the converter starts.
  std::ofstream(path("palette.json")) << engine::json::write(*first.value.find("palette"));

  const Result r = run({kPhoto, "--palette", path("palette.json"), "--delta-e", "CIEdE76Sqr",
                        "--json", path("again.json"), "--svg", path("filled.svg"), "--svg-filled"});
  ASSERT_EQ(r.status, 0) << r.err;
  const engine::json::ParsedValue again = engine::json::parse(textOf(path("again.json")));
  // With the same palette and colour distance, the second conversion must find the same regions,
  // down to the written text.
  EXPECT_EQ(engine::json::write(*again.value.find("groups")),
            engine::json::write(*first.value.find("groups")));
  EXPECT_EQ(*again.value.find("palette"), *first.value.find("palette"));
  // The run with a given palette lists "observations" first, where the run without one has
  // "picture" before it. --timings is not passed here, so the JSON carries its timings without
  // that option.
  EXPECT_EQ(keysOf(*again.value.find("timings_ms")).front(), "observations");
  EXPECT_NE(textOf(path("filled.svg")).find("<path fill=\"#"), std::string::npos);
}

TEST_F(ConvertTool, RepeatedRunsWriteTheSamePage) {
  ASSERT_EQ(run({kPhoto, "--count", "6", "--json", path("once.json")}).status, 0);
  const Result r =
      run({kPhoto, "--count", "6", "--repeat", "3", "--json", path("thrice.json"), "--timings"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto once = engine::json::parse(textOf(path("once.json")));
  const auto thrice = engine::json::parse(textOf(path("thrice.json")));
  // Only groups and palette are compared; timings differ from run to run.
  EXPECT_EQ(*once.value.find("groups"), *thrice.value.find("groups"));
  EXPECT_EQ(*once.value.find("palette"), *thrice.value.find("palette"));
  // Nine stages and the total make 10 lines; printing all three runs would make 30.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 10);  // one median run's stages and total
}

TEST_F(ConvertTool, LogLinesOnlyWhenVerbose) {
  const Result quiet = run({kPhoto});
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  // A successful run without --verbose must leave the error stream empty.
  EXPECT_EQ(quiet.err, "");
  const Result verbose = run({kPhoto, "--count", "8", "--verbose"});
  ASSERT_EQ(verbose.status, 0) << verbose.err;
  EXPECT_NE(verbose.err.find("Coloring Create coloing groups"), std::string::npos);
  EXPECT_NE(verbose.err.find("Coloring Interpolate curve paths"), std::string::npos);
}

TEST_F(ConvertTool, RefusesBadInputWithOneErrorLineAndStatusTwoWritingNothing) {
  std::ofstream(path("notes.png")) << "not a picture";
  const std::string photo = textOf(kPhoto);
  // The first 200 bytes keep the start of a real JPEG, so the damage shows only when the file is
  // read further.
  std::ofstream(path("cut.jpg"), std::ios::binary) << photo.substr(0, 200);
  // The first entry has two components where a colour needs three.
  std::ofstream(path("bad-palette.json")) << "[[1, 2], [3, 4, 5]]";
  std::ofstream(path("far-palette.json")) << "[[50, 3e38, 0]]";  // no colour a picture can have
  engine::Image huge;
  huge.width = huge.height = 4100;
  // 4100 x 4100 pixels of 4 bytes make 67,240,000 bytes; the cast makes the product be computed in
  // size_t.
  huge.rgba.assign(size_t(huge.width) * huge.height * 4, 200);
  const engine::EncodedPicture hugeJpeg = engine::PictureCodec::encodeJpeg(huge, 50);
  // The picture has to encode properly, so that the refusal below is not caused by broken data.
  ASSERT_TRUE(hugeJpeg.ok());
  std::ofstream(path("huge.jpg"), std::ios::binary)
      .write(reinterpret_cast<const char*>(hugeJpeg.bytes.data()),
             std::streamsize(hugeJpeg.bytes.size()));
  // Output options are appended to these arguments later. The cases ending in "--count" or "--svg"
  // are therefore followed by "--json", and the tool must refuse them even though another word
  // comes next.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {path("missing.png")},
      {dir.string()},
      {path("notes.png")},
      {path("cut.jpg")},
      {path("huge.jpg")},
      {kPhoto, "--frobnicate"},
      {kPhoto, "--count", "0"},
      {kPhoto, "--count"},
      {kPhoto, "--min-colors", "30"},
      {kPhoto, "--distance", "far"},
      {kPhoto, "--count", "8", "--max-colors", "9"},
      {kPhoto, "--palette", path("bad-palette.json")},
      {kPhoto, "--palette", path("missing.json")},
      {kPhoto, "--palette", path("far-palette.json")},
      {kPhoto, "--palette", path("bad-palette.json"), "--count", "3"},
      {kPhoto, "--delta-e", "CIEdE2000"},
      {kPhoto, "--delta-e", "Euclid"},
      {kPhoto, "--repeat", "0"},
      {kPhoto, "--svg", path("no-such-folder/page.svg")},
      {kPhoto, "--svg-filled"},
      {kPhoto, "--svg"},
      {kPhoto, kPhoto},
  };
  for (const auto& args : cases) {
    std::vector<std::string> withOutputs = args;
    // Both outputs are requested in each case, under the names "out--json" and "out--png", so the
    // check at the end can show that a refused run wrote neither. This covers the case where only
    // the SVG's folder is missing.
    for (const char* o : {"--json", "--png"}) {
      withOutputs.push_back(o);
      withOutputs.push_back(path(std::string("out") + o));
    }
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    const Result r = run(withOutputs);
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(r.err.rfind("quorvel-convert: ", 0), 0u) << shown << r.err;
    // Exactly one newline: one line of error, with no usage text or log lines around it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << r.err;
    for (const char* o : {"out--json", "out--png"}) EXPECT_FALSE(fs::exists(dir / o)) << shown;
  }
}

TEST_F(ConvertTool, HelpListsTheOptions) {
  // Help needs no photo, succeeds, and goes to standard output instead of the error stream.
  const Result r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* o :
       {"--min-colors", "--max-colors", "--distance", "--count", "--palette", "--delta-e", "--json",
        "--svg", "--svg-filled", "--png", "--timings", "--verbose"})
    EXPECT_NE(r.out.find(o), std::string::npos) << o;
}

}  // namespace
