/*
 * Checks JSON at three levels: single tokens written and read through StoreJson, whole objects
 * mapped by Json through a field list, and the same mapping wrapped as UTF-8 bytes by
 * SerializerJson. Entry and its field list serve the two mapping levels. Failures come back as an
 * empty result, and the recorder inherited from IoTest shows which of them are also logged.
 */
#include <gtest/gtest.h>

#include "io/json.hpp"
#include "io/serializer.hpp"
#include "io/store_json.hpp"
#include "io_fixture.hpp"

namespace {

struct Entry {
  std::string urlImage;
  std::optional<std::string> urlImageLarge;
  int64_t timeSave = 0;
};

}  // namespace

// The mapping finds members through this specialisation. The order of the list is the order of the
// properties in the output; on reading, order does not matter.
template <>
struct engine::json::Fields<Entry> {
  static constexpr auto list = std::make_tuple(field("urlImage", &Entry::urlImage),
                                               field("urlImageLarge", &Entry::urlImageLarge),
                                               field("timeSave", &Entry::timeSave));
};

namespace tavo::base::io {
namespace {

using quorvel::testing::IoTest;
using JsonStoreTest = IoTest;

TEST_F(JsonStoreTest, WritesThroughTheWriterAndReadsBackThroughTheReader) {
  StoreJson out;
  out.Writer().StartObject();
  out.Writer().PropertyName("urlImage");
  out.Writer().String("https://x/é");
  out.Writer().PropertyName("progress");
  // Bytes are written as Base64 text: 0x80 0x40 splits into the six-bit values 32, 4 and 0, which
  // gives "gEA=".
  out.Writer().Bytes(std::vector<uint8_t>{0x80, 0x40});
  out.Writer().PropertyName("open");
  out.Writer().StartArray();
  std::vector<uint8_t> bytes = out.Output().ToByteArray();  // closes what is open
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            R"({"urlImage":"https://x/é","progress":"gEA=","open":[]})");

  StoreJson in;
  EXPECT_FALSE(in.Reader().Read());  // nothing loaded yet
  in.Input().FromByteArray(bytes);
  // The first Read() stops at the start of the object and the second at the name "urlImage";
  // ReadAsString() then moves on to the value itself. The third Read() reaches the name "progress"
  // in the same way.
  ASSERT_TRUE(in.Reader().Read());
  ASSERT_TRUE(in.Reader().Read());
  EXPECT_EQ(in.Reader().ReadAsString(), "https://x/é");
  ASSERT_TRUE(in.Reader().Read());
  EXPECT_EQ(in.Reader().ReadAsBytes(), (std::vector<uint8_t>{0x80, 0x40}));
}

TEST_F(JsonStoreTest, InvalidUtf8IsReplacedNotRefused) {
  StoreJson in;
  // 0xC3 opens a two-byte sequence, but a quote follows. Only the stray byte becomes U+FFFD; the
  // quote must still close the string.
  const std::vector<uint8_t> bytes{'"', 'a', 0xC3, '"'};
  in.Input().FromByteArray(bytes);
  EXPECT_EQ(in.Reader().ReadAsString(), "a\xEF\xBF\xBD");
}

TEST_F(JsonStoreTest, MapsWholeObjectsAndReportsTextThatDoesNotFit) {
  Entry e{"https://x", std::nullopt, 1766400000123};
  // The time does not fit in 32 bits, so a narrower integer on the way would show here. An empty
  // optional is written as null, not left out.
  const std::string text = Json::Get().serialize(e);
  EXPECT_EQ(text, R"({"urlImage":"https://x","urlImageLarge":null,"timeSave":1766400000123})");

  // An unknown property is skipped with everything nested in it, and a missing one leaves the
  // member's default, here 0.
  auto back =
      Json::Get().deserialize<Entry>(R"({"other":[{}],"urlImageLarge":"L","urlImage":"U"})");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->urlImage, "U");
  EXPECT_EQ(back->urlImageLarge, "L");
  EXPECT_EQ(back->timeSave, 0);

  // Empty text and a plain null mean that there is no object, which is not an error, so nothing
  // may be logged. Cut-off text and a value of the wrong type log one line each.
  EXPECT_FALSE(Json::Get().deserialize<Entry>(""));
  EXPECT_FALSE(Json::Get().deserialize<Entry>("null"));
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FALSE(Json::Get().deserialize<Entry>(R"({"urlImage":)"));
  EXPECT_FALSE(Json::Get().deserialize<Entry>(R"({"timeSave":"soon"})"));
  ASSERT_EQ(log.lines.size(), 2u);
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // rest of the message free.
  EXPECT_EQ(log.lines[0].text.rfind("EXCEPTION: Malformed JSON", 0), 0u);
  EXPECT_EQ(log.lines[1].text.rfind("EXCEPTION: JSON does not fit", 0), 0u);
}

TEST_F(JsonStoreTest, SerializerJsonGoesThroughUtf8Bytes) {
  SerializerJson<Entry> serializer;
  std::vector<uint8_t> bytes = serializer.serialize(Entry{"ü", "L", 5});
  auto back = serializer.deserialize(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->urlImage, "ü");
  EXPECT_EQ(back->timeSave, 5);

  // 0xFC is ü in ISO-8859-1 but no valid UTF-8, so the right text comes out only if the named
  // charset is used. A charset name that is not supported gives no object.
  const std::vector<uint8_t> latin1{'{', '"', 'u', 'r', 'l', 'I',  'm', 'a',
                                    'g', 'e', '"', ':', '"', 0xFC, '"', '}'};
  EXPECT_EQ(Json::Get().deserialize<Entry>(latin1, "ISO-8859-1")->urlImage, "ü");
  EXPECT_FALSE(Json::Get().deserialize<Entry>(latin1, "koi8-r"));
}

}  // namespace
}  // namespace tavo::base::io
