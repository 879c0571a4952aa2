// quorvel-convert saving a page's record and restoring it: the restored page's regions line up
// with the saved ones and carry the saved fill bits.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/text_file.hpp"
#include "engine/json/value.hpp"
#include "engine/picture_codec.hpp"
#include "io/coloring_file.hpp"
#include "io/fresh_app_folder.hpp"

namespace {

using engine::json::Value;
using tavo::base::io::ColoringFile;

// Every conversion here starts from this one photo, so region numbers can be compared between
// runs.
const std::string kPhoto = std::string(QUORVEL_SAMPLES) + "/scaled/chelsea_640.jpg";

using quorvel::testing::textOf;

// Gives the exit status, or -1 when the program did not exit normally, so a crash can never pass
// for an expected status. The arguments go to the shell unquoted, so paths in them must hold no
// spaces. Each run overwrites errFile.
int runConvert(const std::string& arguments, const std::string& errFile) {
  const std::string command = std::string(QUORVEL_CONVERT) + " " + arguments + " 2>" + errFile;
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// color, area, first pixel and fill of every region.
std::vector<std::string> regionsOf(const std::string& jsonFile) {
  engine::json::ParsedValue page = engine::json::parse(textOf(jsonFile));
  EXPECT_TRUE(page.ok()) << page.error;
  std::vector<std::string> regions;
  // EXPECT_TRUE does not stop the function, so a page that failed to parse has to be left here
  // before its members are looked up.
  if (!page.ok()) return regions;
  // The lookups are dereferenced unchecked: each group must have color, area, first and fill.
  for (const Value& g : page.value.find("groups")->items())
    regions.push_back(engine::json::write(*g.find("color")) + " " + g.find("area")->text() + " " +
                      g.find("first")->text() + " " +
                      (g.find("fill")->asBool() ? "filled" : "white"));
  return regions;
}

class RecordConvert : public ::testing::Test {
 protected:
  quorvel::testing::FreshAppFolder home;
  // Initialised from home, so it must stay declared after it.
  std::string err = home.file("stderr.txt");
};

TEST_F(RecordConvert, ARestoredPageLinesUpWithTheSavedOneWithItsFills) {
  // The same round trip runs under a .json and a .jpg name; the .jpg file is also decoded as a
  // picture at the end.
  for (const char* recordName : {"page.json", "coloring_2026-12-22_10-00-00.jpg"}) {
    const std::string record = home.file(recordName);
    ASSERT_EQ(runConvert(kPhoto + " --fill 0,2,5 --save-record " + record + " --json " +
                             home.file("saved.json"),
                         err),
              0)
        << textOf(err);
    // No --fill is given this time, so the fills in restored.json can only have come from the
    // record.
    ASSERT_EQ(
        runConvert(kPhoto + " --restore " + record + " --json " + home.file("restored.json"), err),
        0)
        << textOf(err);

    const std::vector<std::string> saved = regionsOf(home.file("saved.json"));
    // Makes sure that region 5 exists and that at least one region follows it. It also rules out
    // the empty list regionsOf gives on a parse error, which would make the comparison below pass
    // for nothing.
    ASSERT_GT(saved.size(), 6u);
    EXPECT_EQ(regionsOf(home.file("restored.json")), saved) << recordName;
    size_t filled = 0;
    for (size_t i = 0; i < saved.size(); ++i) {
      const bool isFilled = saved[i].ends_with("filled");
      EXPECT_EQ(isFilled, i == 0 || i == 2 || i == 5) << i;
      filled += isFilled;
    }
    EXPECT_EQ(filled, 3u);
  }
  // The saved colouring opens as a plain picture too.
  const std::string file = textOf(home.file("coloring_2026-12-22_10-00-00.jpg"));
  // The whole file is handed to the decoder, record included, so the record must not disturb the
  // picture.
  engine::DecodedPicture picture =
      engine::PictureCodec::decode({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
  ASSERT_TRUE(picture.ok()) << picture.error;
  EXPECT_EQ(picture.image.width, 640);
}

TEST_F(RecordConvert, FillAllAndBadRecordOptions) {
  const std::string record = home.file("all.json");
  ASSERT_EQ(runConvert(kPhoto + " --fill-all --save-record " + record, err), 0) << textOf(err);
  const std::string text = textOf(record);
  // Both searches land on the same place only if the progress text begins with "/". In base64 that
  // character stands for six set bits, so the first six regions are filled.
  EXPECT_EQ(text.find("\"progress\":\"/"), text.find("\"progress\":\""));  // leading bits all set
  EXPECT_NE(text.find("\"deltaE\":\"CIEdE76Sqr\""), std::string::npos);

  // Both files are well-formed JSON; the first fails on the null number, the second because there
  // is no palette to restore.
  std::ofstream(home.file("broken.json")) << R"({"palette":"[[1,2,3]]","bandColorBits":null})";
  std::ofstream(home.file("no_palette.json")) << R"({"urlImage":"u"})";
  // What the game could not have written: each once stalled, broke or crashed the conversion.
  const std::string palette = R"("palette":"[[50,10,10],[70,-5,20]]")";
  // The palette is valid in this file and the next, so the refusal can only be due to the member
  // that follows it.
  std::ofstream(home.file("stalling.json")) << "{" << palette << R"(,"cleanGroupMini":2147483647})";
  std::ofstream(home.file("nan.json")) << "{" << palette << R"(,"intrpltPath":"NaN"})";
  // 3e38 still fits a float, so it is the range check on colours that has to stop it, not number
  // parsing.
  std::ofstream(home.file("far.json")) << R"({"palette":"[[50,3e38,0]]"})";
  // Trailing spaces are harmless in JSON, so the length alone is at fault: the padding by itself
  // already fills the limit.
  std::ofstream(home.file("long.json"))
      << "{" << palette << "}" << std::string(ColoringFile::kMaxRecordBytes, ' ');
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  };
  // Bad options and unusable records end with 2. A well-formed --fill that names a region the page
  // does not have ends with 1. The --count case uses the good record, so only the combination of
  // options is refused.
  for (const Case& c : std::vector<Case>{
           {"--restore " + home.file("broken.json"), 2, "is not a colouring record"},
           {"--restore " + home.file("no_palette.json"), 2, "holds no palette"},
           {"--restore " + home.file("stalling.json"), 2, R"("cleanGroupMini" is 2147483647)"},
           {"--restore " + home.file("nan.json"), 2, R"("intrpltPath" is NaN, outside 0..1)"},
           {"--restore " + home.file("far.json"), 2, R"("palette" colour 0 [50, 3e+38, 0])"},
           {"--restore " + home.file("long.json"), 2, "longer than 1048576 bytes"},
           {"--restore " + home.file("missing.json"), 2, "cannot read"},
           {"--restore " + record + " --count 5", 2, "takes no other conversion options"},
           {"--fill 1,x", 2, "--fill needs region numbers"},
           {"--fill 100000", 1, "--fill names region 100000"},
           {"--save-record", 2, "--save-record needs FILE"}}) {
    EXPECT_EQ(runConvert(kPhoto + " " + c.arguments, err), c.status) << c.arguments;
    // The message may stand anywhere in stderr, and the full text is printed when it is not found.
    EXPECT_NE(textOf(err).find(c.message), std::string::npos) << c.arguments << ": " << textOf(err);
  }
}

}  // namespace
