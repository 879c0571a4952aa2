/*
 * Stores a colouring page as a JSON record, restores it and checks each field, then feeds in
 * records that must be refused. Page builds a model directly, recordText turns it into text
 * through StoreJson, and restore reads text into a Coloring the same way. Restoring fills fields
 * as they are read, so a fault throws ReadError but leaves the earlier fields set and the later
 * ones at their defaults; many tests place a member before and after the fault to see this. The
 * last tests cover ColoringFile, which joins a record to the end of a JPEG and finds it again.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <limits>

#include "coloring/coloring.hpp"
#include "engine/json/reader.hpp"
#include "engine/picture_codec.hpp"
#include "engine/wall_clock.hpp"
#include "io/coloring_file.hpp"
#include "io/store_json.hpp"
#include "io_fixture.hpp"

namespace tavo::game::coloring::quorvel {
namespace {

using tavo::base::io::ColoringFile;
using tavo::base::io::StoreJson;

// A page built straight through the model: `count` regions, the listed ones filled.
struct Page {
  // The red part runs through 0, 0.25, 0.5, 0.75 and 1 and then repeats. Every index in `filled`
  // must be below `count`, as it is used unchecked.
  Page(size_t count, std::initializer_list<size_t> filled) {
    for (size_t i = 0; i < count; ++i) {
      regions.emplace_back(tavo::base::Color{float(i % 5) / 4, 0.5f, 0.25f, 1});
      coloring.groups.push_back(&regions.back());
    }
    for (size_t i : filled) regions[i].isFill = true;
  }
  // coloring.groups points into this container. A deque keeps its elements in place when it grows
  // at the end, where a vector would move them and leave the pointers dangling. A copied Page
  // would still point at the regions of the first one.
  std::deque<ColoringGroup> regions;
  Coloring coloring;
};

// Takes the page by non-const reference because Store also sets its timeSave.
std::string recordText(Coloring& coloring) {
  StoreJson store;
  coloring.Store(store);
  std::vector<uint8_t> bytes = store.Output().ToByteArray();
  return {bytes.begin(), bytes.end()};
}

// Lets ReadError pass to the caller, with whatever was read before the fault left in `coloring`.
void restore(Coloring& coloring, std::string_view text) {
  StoreJson store;
  store.Input().FromByteArray({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  coloring.Restore(store);
}

// Compares floats by their bits, since == would take -0.0 and 0.0 for the same value. The palette
// must be set, or value() throws.
std::vector<uint32_t> paletteBits(const Coloring& c) {
  std::vector<uint32_t> bits;
  for (const auto& entry : c.palette.value())
    for (float f : entry) bits.push_back(std::bit_cast<uint32_t>(f));
  return bits;
}

class RecordTest : public ::quorvel::testing::IoTest {
 protected:
  // The clock source is shared by the process, so a time fixed in one test is cleared before the
  // next. The destructor runs even when an assertion ends the test early.
  ~RecordTest() override { engine::WallClock::setSource({}); }
};

TEST_F(RecordTest, EveryStoredFieldComesBackBitForBit) {
  // Ten regions need two progress bytes. Region 0 is the top bit of the first byte and region 9
  // the second bit of the next, giving 0x80 0x40.
  Page page(10, {0, 9});
  Coloring& c = page.coloring;
  c.urlImage = "https://images.example/photo?ixid=\"q\"&w=1080";
  c.urlImageLarge = "https://images.example/large/é";
  c.colorSpace = "LAB";
  c.deltaE = "CIEdE2000";
  // Floats that a careless conversion to text would change: a negative zero, one of the tiniest
  // values above zero, the last float below 128 and some given by their exact bits.
  c.palette = Coloring::PaletteLab{
      {53.2408f, 80.09231f, 67.2032f},
      {-0.0f, 1e-45f, std::nextafter(128.0f, 0.0f)},
      {std::bit_cast<float>(0x3DCCCCCDu), std::bit_cast<float>(0x42C7FFFFu), -33.333332f}};
  c.bandColorBits = 6;
  c.cleanGroupMini = 20;
  c.cleanPointDense = 3;
  c.interpolatePath = 0.3f;
  engine::WallClock::setFixed(1766400000123);

  const std::string text = recordText(c);
  EXPECT_EQ(c.timeSave, 1766400000123);
  // rfind with position 0 asks whether the text starts with this, which pins urlImage as the first
  // member and the escaping of its quotes.
  EXPECT_EQ(
      text.rfind(R"({"urlImage":"https://images.example/photo?ixid=\"q\"&w=1080","urlImageLarge":)",
                 0),
      0u);
  EXPECT_NE(
      text.find(
          R"("timeSave":1766400000123,"colorSpace":"LAB","deltaE":"CIEdE2000","palette":"[[53.2408,)"),
      std::string::npos);
  // "gEA=" is base64 for the bytes 0x80 0x40, the fills of regions 0 and 9.
  EXPECT_NE(text.find(R"("countGroup":10,"progress":"gEA=","bandColorBits":6,"cleanGroupMini":20,)"
                      R"("cleanPointDense":3,"intrpltPath":0.3})"),
            std::string::npos);

  Coloring back;
  restore(back, text);
  EXPECT_EQ(back.urlImage, c.urlImage);
  EXPECT_EQ(back.urlImageLarge, c.urlImageLarge);
  EXPECT_EQ(back.colorSpace, c.colorSpace);
  EXPECT_EQ(back.deltaE, c.deltaE);
  EXPECT_EQ(paletteBits(back), paletteBits(c));
  EXPECT_EQ(back.progress, (std::vector<uint8_t>{0x80, 0x40}));
  EXPECT_EQ(back.bandColorBits, 6);
  EXPECT_EQ(back.cleanGroupMini, 20);
  EXPECT_EQ(back.cleanPointDense, 3);
  // The record holds the short form 0.3, and reading it must give back the very same float.
  EXPECT_EQ(std::bit_cast<uint32_t>(back.interpolatePath), std::bit_cast<uint32_t>(0.3f));
  EXPECT_EQ(back.cleanGroupDist, -1);  // not stored
  EXPECT_EQ(back.timeSave, 0);         // skipped on restore

  // Storing the same page again takes a new time from the clock instead of keeping the earlier
  // timeSave.
  engine::WallClock::setFixed(1766400009999);
  EXPECT_NE(recordText(c).find(R"("timeSave":1766400009999)"), std::string::npos);
}

TEST_F(RecordTest, APageWithoutRegionsStoresEmptyProgressAndCountZero) {
  Page page(0, {});
  const std::string text = recordText(page.coloring);
  // The palette is JSON text inside a JSON string, so a page without one stores the word null in
  // quotes.
  EXPECT_NE(text.find(R"("palette":"null","countGroup":0,"progress":"")"), std::string::npos);
  Coloring back;
  // Set beforehand so that the check below proves the stored "null" clears a palette, not merely
  // that none was read.
  back.palette = Coloring::PaletteLab{{1, 2, 3}};
  restore(back, text);
  EXPECT_EQ(back.progress, std::vector<uint8_t>{});
  EXPECT_FALSE(back.palette);
}

TEST_F(RecordTest, MembersInAnyOrderWithUnknownOnesSkippedWhateverTheyHold) {
  Coloring back;
  // Names such as urlImage, deltaE and cleanGroupMini appear again inside unknown members. Those
  // must be skipped whole, or the nested values would end up in the page's own fields.
  restore(back,
          R"({"intrpltPath":0.5,"extra":{"urlImage":"nested, not ours","list":[{"deltaE":"no"}]},
                    "progress":"gA==","future":[1,[2,{"cleanGroupMini":1}]],"deltaE":"CIEdE76",
                    "palette":"[[1.5,-2,3e1]]","timeSave":null,"urlImage":"u","countGroup":1,"version":3})");
  EXPECT_EQ(back.urlImage, "u");
  EXPECT_EQ(back.urlImageLarge, "");
  EXPECT_EQ(back.deltaE, "CIEdE76");
  EXPECT_EQ(back.palette, (Coloring::PaletteLab{{1.5f, -2.0f, 30.0f}}));
  // "gA==" is base64 for the single byte 0x80: region 0 is filled.
  EXPECT_EQ(back.progress, std::vector<uint8_t>{0x80});
  EXPECT_EQ(back.interpolatePath, 0.5f);
  EXPECT_EQ(back.cleanGroupMini, 14);  // missing members keep the defaults
  EXPECT_EQ(back.colorSpace, "LAB");
  EXPECT_EQ(back.bandColorBits, 8);
}

TEST_F(RecordTest, ANullOrNonNumericNumberFailsKeepingTheMembersReadBeforeIt) {
  for (const char* member :
       {"countGroup", "bandColorBits", "cleanGroupMini", "cleanPointDense", "intrpltPath"}) {
    // A quoted "8" is refused like the rest: these members are not converted from strings.
    for (const char* bad : {"null", "\"8\"", "true", "{}", "[8]"}) {
      Coloring back;
      const std::string text =
          std::string(R"({"urlImage":"u",")") + member + "\":" + bad + R"(,"deltaE":"after"})";
      EXPECT_THROW(restore(back, text), engine::json::ReadError) << text;
      EXPECT_EQ(back.urlImage, "u") << text;
      // deltaE stands after the bad member, so it keeps its default because reading stopped there.
      EXPECT_EQ(back.deltaE, "CIEdE76Sqr") << text;
    }
  }
  // A whole-number member does not round or cut off a fraction.
  Coloring back;
  EXPECT_THROW(restore(back, R"({"cleanGroupMini":2.5})"), engine::json::ReadError);
}

TEST_F(RecordTest, ValuesTheGameCouldNotHaveWrittenAreRefusedKeepingTheDefault) {
  // One colour written first and 255 added in the loop make 256, the largest palette that is
  // accepted; one more colour is refused below.
  const std::string colours256 = [] {
    std::string list = "[0,0,0]";
    for (int i = 1; i < 256; ++i) list += ",[50,0,0]";
    return list;
  }();
  struct Case {
    std::string member;
    std::vector<std::string> refused, accepted;
  };
  // The accepted values are the two ends of each range, and the refused ones include the nearest
  // steps outside. For example, cleanGroupMini takes 1000 but not 1001, and a palette's first
  // number may be 101 but not 101.5.
  const Case cases[] = {
      {"cleanGroupMini", {"2147483647", "-1", "1001"}, {"0", "1000"}},
      {"bandColorBits", {"0", "17"}, {"1", "16"}},
      {"cleanPointDense", {"-1", "101"}, {"0", "100"}},
      {"intrpltPath",
       {R"("NaN")", R"("Infinity")", R"("-Infinity")", "1e300", "-0.01", "1.5"},
       {"0", "1"}},
      {"palette",
       {R"("[[\"Infinity\",0,0]]")", R"("[[50,\"NaN\",0]]")", R"("[[3e38,0,0]]")",
        R"("[[50,-128.01,0]]")", R"("[[101.5,0,0]]")", R"("[]")",
        "\"[" + colours256 + ",[1,2,3]]\""},
       {R"("[[-1,-128,128],[101,128,-128]]")", "\"[" + colours256 + "]\""}},
  };
  // Puts the member between urlImage and deltaE, so the two show whether reading got as far as the
  // member and whether it went past it.
  const auto recordWith = [](const std::string& member, const std::string& value) {
    return R"({"urlImage":"u",")" + member + "\":" + value + R"(,"deltaE":"after"})";
  };
  const Coloring defaults;
  for (const Case& c : cases) {
    for (const std::string& value : c.accepted) {
      Coloring back;
      EXPECT_NO_THROW(restore(back, recordWith(c.member, value))) << c.member << " " << value;
      EXPECT_EQ(back.deltaE, "after") << c.member << " " << value;
    }
    for (const std::string& value : c.refused) {
      const std::string text = recordWith(c.member, value);
      Coloring back;
      try {
        restore(back, text);
        // Reached only if restore did not throw. It records a failure without leaving the test, so
        // the checks below still run.
        ADD_FAILURE() << "accepted " << text;
      } catch (const engine::json::ReadError& e) {
        // The error has to name the member in quotes, so that a user can tell which value was
        // refused.
        EXPECT_NE(std::string(e.what()).find("\"" + c.member + "\""), std::string::npos)
            << e.what();
      }
      EXPECT_EQ(back.urlImage, "u") << text;  // read before the fault
      // A refused value must not have been assigned before the throw, so all five fields are
      // compared, whichever one was at fault.
      EXPECT_EQ(back.cleanGroupMini, defaults.cleanGroupMini) << text;
      EXPECT_EQ(back.bandColorBits, defaults.bandColorBits) << text;
      EXPECT_EQ(back.cleanPointDense, defaults.cleanPointDense) << text;
      EXPECT_EQ(back.interpolatePath, defaults.interpolatePath) << text;
      EXPECT_FALSE(back.palette) << text;
    }
  }
}

TEST_F(RecordTest, ARecordLongerThanTheLimitIsNotRead) {
  const std::string record = R"({"urlImage":"u"})";
  // The limit itself is still allowed and one byte more is not. The padding is spaces, so both
  // texts hold the same valid record.
  for (size_t size : {ColoringFile::kMaxRecordBytes, ColoringFile::kMaxRecordBytes + 1}) {
    Coloring back;
    const std::string padded = record + std::string(size - record.size(), ' ');
    if (size <= ColoringFile::kMaxRecordBytes) {
      restore(back, padded);
      EXPECT_EQ(back.urlImage, "u");
    } else {
      EXPECT_THROW(restore(back, padded), engine::json::ReadError);
      // Even urlImage stays empty: the length is checked before any member is read.
      EXPECT_EQ(back.urlImage, "");
    }
  }
}

TEST_F(RecordTest, ADamagedRecordFailsAtTheFault) {
  struct Case {
    const char* text;
    const char* urlImage;  // what was read before the fault
  };
  // The faults are a colour of two numbers, a palette that is not JSON or not a string, base64
  // with padding in the middle, values of the wrong type, a text that breaks off, and bytes after
  // the closing brace. In that last kind the members are already set when the error is thrown.
  for (const Case& c : std::vector<Case>{{R"({"urlImage":"u","palette":"[[1,2]]"})", "u"},
                                         {R"({"urlImage":"u","palette":"not json"})", "u"},
                                         {R"({"urlImage":"u","palette":12})", "u"},
                                         {R"({"urlImage":"u","progress":"gE=A"})", "u"},
                                         {R"({"urlImage":"u","progress":7})", "u"},
                                         {R"({"urlImage":"u","colorSpace":{}})", "u"},
                                         {R"({"urlImage":"u","countGroup":10,"prog)", "u"},
                                         {"{\"urlImage\":\"u\"}\xFF\xD8 trailing", "u"},
                                         {"\xFF\xD8\xFF\xE0 a picture without its record", ""}}) {
    Coloring back;
    EXPECT_THROW(restore(back, c.text), engine::json::ReadError) << c.text;
    EXPECT_EQ(back.urlImage, c.urlImage) << c.text;
  }
  Coloring empty;
  restore(empty, "");  // nothing to read: every field keeps its default
  EXPECT_FALSE(empty.palette);
}

TEST(ColoringFile, TheRecordIsWhatFollowsTheLastEndMarkerOrTheWholeFile) {
  using Bytes = std::vector<uint8_t>;
  struct Case {
    Bytes file;
    Bytes record;
  };
  // The marker is 0xFF 0xD9 in that order; the reverse is ordinary data. In FF D9 'a' FF D9 FF D9
  // the pair at the very end is not examined, so the marker before it counts and the record is the
  // final FF D9. With no marker found, the whole file is the record.
  for (const Case& c :
       std::vector<Case>{{{}, {}},
                         {{'{', '}'}, {'{', '}'}},
                         {{0xFF, 0xD9}, {0xFF, 0xD9}},  // the last pair is never examined
                         {{'{', 0xFF, 0xD9}, {'{', 0xFF, 0xD9}},
                         {{0xFF, 0xD9, '{'}, {'{'}},
                         {{0xFF, 0xD9, 0xFF, 0xD9, 'x', 'y'}, {'x', 'y'}},
                         {{0xFF, 0xD9, 'a', 0xFF, 0xD9, 0xFF, 0xD9}, {0xFF, 0xD9}},
                         {{0xFF, 0xFF, 0xD9, 'a', 'b'}, {'a', 'b'}},
                         {{'a', 0xD9, 0xFF, 'b', 'c'}, {'a', 0xD9, 0xFF, 'b', 'c'}}}) {
    // The span owns nothing and points into c.file, so the file's bytes must outlive it.
    std::span<const uint8_t> record = ColoringFile::RecordOf(c.file);
    EXPECT_EQ(Bytes(record.begin(), record.end()), c.record);
  }
}

TEST_F(RecordTest, ASavedFileOpensAsItsPictureAndResumesAsItsPage) {
  engine::Image picture;
  picture.width = 8;
  picture.height = 8;
  picture.rgba.assign(8 * 8 * 4, 0);
  // Gives the pixels varied values; the product wraps at 256 when cut to a byte.
  for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = uint8_t(i * 7);
  engine::EncodedPicture jpeg = engine::PictureCodec::encodeJpeg(picture, 100);
  ASSERT_TRUE(jpeg.ok()) << jpeg.error;

  // Region 8 is the first bit of the second progress byte, so the expected bytes below are 0x00
  // 0x80.
  Page page(9, {8});
  page.coloring.urlImage = "https://images.example/p";
  page.coloring.palette = Coloring::PaletteLab{{50, 10, -10}};
  StoreJson store;
  page.coloring.Store(store);
  // The picture comes first and the record after it, so a picture viewer finds a JPEG from the
  // first byte on.
  const std::string path =
      storage().saveData(ColoringFile::Join(jpeg.bytes, store.Output().ToByteArray()),
                         home.file("coloring_2026-12-22_10-00-00.jpg"));

  std::vector<uint8_t> file = storage().loadData(path);
  // Decodes the file as loaded, with the record still attached.
  engine::DecodedPicture shown = engine::PictureCodec::decode(file);
  ASSERT_TRUE(shown.ok()) << shown.error;
  EXPECT_EQ(shown.image.width, 8);

  // A new StoreJson does the reading, so nothing can be left over from the one that wrote the
  // record.
  StoreJson in;
  in.Input().FromByteArray(ColoringFile::RecordOf(file));
  Coloring back;
  back.Restore(in);
  EXPECT_EQ(back.urlImage, "https://images.example/p");
  EXPECT_EQ(back.progress, (std::vector<uint8_t>{0x00, 0x80}));
  EXPECT_EQ(back.palette, page.coloring.palette);
}

}  // namespace
}  // namespace tavo::game::coloring::quorvel
