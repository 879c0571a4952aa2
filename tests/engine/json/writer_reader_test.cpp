/*
 * Checks the low-level JSON pieces: Base64, number texts, the Writer and the Reader. The number
 * tests turn values into text and back, or compare the result with the standard library's, over
 * hand-picked edge cases and random bit patterns from fixed seeds, so a failure can be repeated.
 * The Writer tests drive it call by call and compare the finished text; the Reader tests pull
 * tokens one at a time, so they also pin down how far it has moved after a skip, a failed
 * conversion or a fault.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>

#include "engine/json/base64.hpp"
#include "engine/json/number_text.hpp"
#include "engine/json/reader.hpp"
#include "engine/json/value.hpp"
#include "engine/json/writer.hpp"

namespace engine::json {
namespace {

TEST(JsonBase64, EncodesAndDecodesTheStandardAlphabetWithPadding) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{{{}, ""},
                                         {{'f'}, "Zg=="},
                                         {{'f', 'o'}, "Zm8="},
                                         {{'f', 'o', 'o'}, "Zm9v"},
                                         {{0x80, 0x40}, "gEA="},
                                         {{0xFB, 0xFF, 0xBF}, "+/+/"}}) {
    EXPECT_EQ(encodeBase64(c.bytes), c.text);
    EXPECT_EQ(decodeBase64(c.text), c.bytes) << c.text;
  }
  // A line break between groups of four is skipped; the padded group then ends the data.
  EXPECT_EQ(decodeBase64("Zm9v\r\nZg=="), (std::vector<uint8_t>{'f', 'o', 'o', 'f'}));
  // Refused are lengths that do not fill groups of four, characters outside the alphabet, and
  // padding that comes too early or has anything after it, as in "Zg=a" or two padded texts
  // joined.
  for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "@@@@", "Zm9", "=Zm9", "Zg=a"})
    EXPECT_FALSE(decodeBase64(bad)) << bad;
}

TEST(JsonNumbers, FloatsAreWrittenShortestAndReadBackBitForBit) {
  EXPECT_EQ(formatFloat(0.1f), "0.1");
  EXPECT_EQ(formatFloat(1.0f), "1");
  EXPECT_EQ(formatFloat(-0.0f), "-0");
  EXPECT_EQ(formatFloat(0.25f), "0.25");
  EXPECT_EQ(formatFloat(53.2408f), "53.2408");
  EXPECT_EQ(formatFloat(std::numeric_limits<float>::quiet_NaN()), "NaN");

  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    // Any 32 bits can come up, so subnormals and both signs are covered. Infinities and NaNs are
    // passed over: a text such as "NaN" could not bring back the exact bits of a NaN.
    float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
    if (!std::isfinite(f)) continue;
    auto back = parseFloat(formatFloat(f));
    ASSERT_TRUE(back) << formatFloat(f);
    // Compares bits because == takes -0 and 0 for equal and would miss a lost sign.
    ASSERT_EQ(std::bit_cast<uint32_t>(*back), std::bit_cast<uint32_t>(f)) << formatFloat(f);
  }
}

// The float reader must read every text exactly as the standard library's from_chars does, where
// the platform has one: the same bits, and a refusal for numbers beyond the type's range.
template <class F>
void expectReadAsFromChars(const std::string& text) {
  F expected{};
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
  // from_chars stops quietly at the first character it cannot use, so "1 " gives 1 with ptr one
  // short of the end. Only a text used up to its end counts as accepted.
  const bool accepted = ec == std::errc() && ptr == text.data() + text.size();
  std::optional<F> read;
  if constexpr (std::is_same_v<F, float>) read = parseFloat(text); else read = parseDouble(text);
  ASSERT_EQ(read.has_value(), accepted) << text;
  // A NaN has many bit patterns, so for NaN it is enough that both readers accept the text.
  if (accepted && !std::isnan(expected)) {
    ASSERT_EQ(std::memcmp(&*read, &expected, sizeof(F)), 0) << text;
  }
}

TEST(JsonNumbers, FloatsAreReadAsTheStandardReaderReadsThem) {
  // Several texts sit on either side of a rounding limit. Half the smallest double is about
  // 2.47e-324, between 2.4e-324 and 2.5e-324; half the smallest float is about 7.006e-46, between
  // 7e-46 and 7.1e-46. 3.4028235e38 rounds to the largest float, while 3.4028236e38 is already out
  // of range.
  for (const char* text : {"1e400", "-1e400", "1e-400", "-1e-400", "4.9e-324", "2.4e-324", "2.5e-324",
                           "1e-46", "7e-46", "7.1e-46", "1.4e-45", "1e39", "3.4028235e38",
                           "3.4028236e38", "0", "-0", "0e999", "0.000e-999", "+1", " 1", "1 ", "inf",
                           "-infinity", "nan", "1e", "1e+", "1.", ".5", "00.5", "0x10", "1E10",
                           "123456789012345678901234567890", "0.1000000000000000055511151231257827"}) {
    expectReadAsFromChars<float>(text);
    expectReadAsFromChars<double>(text);
  }
  std::mt19937_64 random(11);
  char buffer[64];
  for (int i = 0; i < 20000; ++i) {
    const uint64_t bits = random();
    const float f = std::bit_cast<float>(static_cast<uint32_t>(bits));
    const double d = std::bit_cast<double>(bits);
    // Thirteen significant digits here and twenty for the double are more than a round trip needs,
    // so the reader has to round long texts correctly. Sign, digits, point and exponent stay well
    // under the 64 bytes of the buffer.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, f, std::chars_format::scientific, 12).ptr;
    expectReadAsFromChars<float>(std::string(buffer, end));
    end = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, 20).ptr;
    expectReadAsFromChars<double>(std::string(buffer, end));
  }
}

TEST(JsonNumbers, IntegersAreReadExactlyWithinTheirRange) {
  EXPECT_EQ(parseInt32("2147483647"), 2147483647);
  EXPECT_EQ(parseInt32("-2147483648"), INT32_MIN);
  // A fraction or exponent is accepted as long as the value is whole: 8.0 is 8 and 1e2 is 100, but
  // 8.5 is refused.
  EXPECT_EQ(parseInt32("8.0"), 8);
  EXPECT_EQ(parseInt32("1e2"), 100);
  EXPECT_EQ(parseInt32("-0"), 0);
  EXPECT_EQ(parseInt64("1766400000123"), 1766400000123);
  for (const char* bad : {"2147483648", "8.5", "", "abc", "NaN", "1e400"})
    EXPECT_FALSE(parseInt32(bad)) << bad;
  // One more than the largest int64_t, refused instead of wrapping round.
  EXPECT_FALSE(parseInt64("9223372036854775808"));
}

TEST(JsonWriter, WritesCompactTextOfEveryKind) {
  Writer w;
  w.StartObject();
  w.PropertyName("s");
  w.String("a\"b\\c\n\xC3\xA9");
  w.PropertyName("n");
  w.Null();
  w.PropertyName("b");
  w.Bool(true);
  w.PropertyName("i");
  w.Int(-7);
  w.PropertyName("l");
  w.Int64(1766400000123);
  w.PropertyName("f");
  w.Float(0.1f);
  w.PropertyName("d");
  w.Double(0.1);
  w.PropertyName("bytes");
  w.Bytes(std::vector<uint8_t>{0x80, 0x40});
  w.PropertyName("a");
  w.StartArray();
  // JSON has no number for infinity, so it is written as a quoted string.
  w.Float(std::numeric_limits<float>::infinity());
  w.EndArray();
  w.EndObject();
  EXPECT_TRUE(w.IsComplete());
  EXPECT_EQ(
      w.text(),
      R"({"s":"a\"b\\c\n)"
      "\xC3\xA9"
      R"(","n":null,"b":true,"i":-7,"l":1766400000123,"f":0.1,"d":0.1,"bytes":"gEA=","a":["Infinity"]})");
}

// A refused call must leave both the text and the writer's state as they were. The final text
// shows it: nothing of the refused calls is in it, and the calls after them are still accepted.
TEST(JsonWriter, RefusesMisuseWithoutWritingAndCloseCompletesOpenValues) {
  Writer w;
  w.StartObject();
  EXPECT_THROW(w.Int(1), WriteError);  // no property name yet
  EXPECT_THROW(w.EndArray(), WriteError);
  EXPECT_THROW(w.String("\xFF"), WriteError);
  w.PropertyName("a");
  EXPECT_THROW(w.PropertyName("b"), WriteError);
  // The refused number leaves the name "a" still waiting for its value, which is why StartArray is
  // allowed next.
  EXPECT_THROW(w.RawNumber("1.2.3"), WriteError);
  w.StartArray();
  w.Int(1);
  EXPECT_FALSE(w.IsComplete());
  // Ends the open array first and then the object around it, giving the closing "]}".
  w.Close();
  EXPECT_TRUE(w.IsComplete());
  EXPECT_EQ(w.text(), R"({"a":[1]})");
  EXPECT_THROW(w.Null(), WriteError);  // a second root
}

// Reads to the end of the text, so the reader is used up afterwards. A ReadError passes through to
// the caller.
std::vector<std::pair<TokenType, std::string>> tokensOf(Reader& r) {
  std::vector<std::pair<TokenType, std::string>> out;
  while (r.Read()) out.emplace_back(r.tokenType(), r.value());
  return out;
}

TEST(JsonReader, DeliversTokensWithNamesAndNumberTexts) {
  Reader r(R"( {"a":[1,-2.5e3,"x",true,null],"b":{}} )");
  using T = TokenType;
  std::vector<std::pair<TokenType, std::string>> expected{
      {T::StartObject, ""}, {T::PropertyName, "a"}, {T::StartArray, ""},  {T::Integer, "1"},
      {T::Float, "-2.5e3"}, {T::String, "x"},       {T::Boolean, "true"}, {T::Null, ""},
      {T::EndArray, ""},    {T::PropertyName, "b"}, {T::StartObject, ""}, {T::EndObject, ""},
      {T::EndObject, ""}};
  EXPECT_EQ(tokensOf(r), expected);
  EXPECT_EQ(r.tokenType(), T::None);
  EXPECT_FALSE(r.Read());
}

TEST(JsonReader, ReadsValuesAsTypesAndNullAsNone) {
  // The first Read enters the array; from there each ReadAs call moves on by one token and
  // converts it, so the calls below must follow the order of the elements.
  Reader r(R"([ "t", 12, 1766400000123, 0.25, "gEA=", null, null, 3.5, "x", {} ])");
  ASSERT_TRUE(r.Read());
  EXPECT_EQ(r.ReadAsString(), "t");
  EXPECT_EQ(r.ReadAsInt32(), 12);
  EXPECT_EQ(r.ReadAsInt64(), 1766400000123);
  EXPECT_EQ(r.ReadAsDouble(), 0.25);
  EXPECT_EQ(r.ReadAsBytes(), (std::vector<uint8_t>{0x80, 0x40}));
  EXPECT_EQ(r.ReadAsInt32(), std::nullopt);
  EXPECT_EQ(r.ReadAsString(), std::nullopt);
  // A failed conversion has still moved past its token: if 3.5 were left in place, the
  // ReadAsDouble below would return it instead of throwing.
  EXPECT_THROW(r.ReadAsInt32(), ReadError);   // 3.5
  EXPECT_THROW(r.ReadAsDouble(), ReadError);  // "x"
  EXPECT_THROW(r.ReadAsString(), ReadError);  // {
}

TEST(JsonReader, SkipsAPropertyValueWithEverythingNestedInIt) {
  Reader r(R"({"skip":{"x":[1,{"y":[]}],"z":"}"},"keep":5})");
  ASSERT_TRUE(r.Read());
  ASSERT_TRUE(r.Read());
  ASSERT_EQ(r.value(), "skip");
  // Called on a property name, Skip goes over the whole value and stops on its closing token, so
  // the next Read gives "keep". The brace inside the string "}" must not be counted as an end.
  r.Skip();
  EXPECT_EQ(r.tokenType(), TokenType::EndObject);
  ASSERT_TRUE(r.Read());
  EXPECT_EQ(r.value(), "keep");
  EXPECT_EQ(r.ReadAsInt32(), 5);
}

TEST(JsonReader, DeliversTokensBeforeAFaultThenThrowsAtIt) {
  struct Case {
    std::string text;
    size_t tokensBefore;
  };
  // Must be longer than Reader::kMaxDepth: that many brackets are delivered, and the next one
  // throws.
  std::string deep(300, '[');
  // The number is how many tokens come before the fault. In the first text they are the opening
  // brace, "a", 1 and "b"; the fifth Read finds the text cut off and throws.
  for (const Case& c : std::vector<Case>{{R"({"a":1,"b":)", 4},
                                         {R"({"a":1} x)", 4},
                                         {"{\"a\":\"\xFF\"}", 2},
                                         {R"({"a":NaN})", 2},
                                         {deep, Reader::kMaxDepth}}) {
    Reader r(c.text);
    for (size_t i = 0; i < c.tokensBefore; ++i) ASSERT_TRUE(r.Read()) << c.text;
    EXPECT_THROW(r.Read(), ReadError) << c.text;
  }
  // Blank text holds no token but is no fault either: Read returns false without throwing.
  Reader empty(" \n");
  EXPECT_FALSE(empty.Read());
}

TEST(JsonReader, ATextLongerThanItsBoundIsRefusedBeforeAnyToken) {
  const std::string text = R"({"a":[1,2]})";  // 11 bytes
  Reader within(text, text.size());
  EXPECT_TRUE(within.Read());
  // The bound is inclusive: 11 bytes pass a bound of 11 and fail one of 10. The refusal comes from
  // the first Read, not from the constructor.
  Reader beyond(text, text.size() - 1);
  EXPECT_THROW(beyond.Read(), ReadError);
  EXPECT_TRUE(parse(text, text.size()).ok());
  const ParsedValue refused = parse(text, text.size() - 1);
  EXPECT_NE(refused.error.find("longer than 10 bytes"), std::string::npos) << refused.error;
}

}  // namespace
}  // namespace engine::json
