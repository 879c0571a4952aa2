/*
 * Checks the way from JSON text to a C++ struct and back. parse() yields a Value tree, or an error
 * when the text is refused; Convert<Entry>::from fills an Entry from the tree by the names listed
 * in Fields<Entry>, and Convert<Entry>::to followed by write() turns it into text again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/json/mapping.hpp"
#include "engine/json/value.hpp"

namespace {

struct Entry {
  std::string urlImage = "none";
  int32_t count = -1;
  std::vector<std::array<float, 3>> palette;
  std::optional<std::string> tag;
};

}  // namespace

// Stands outside the unnamed namespace because a template can be specialised only in a namespace
// enclosing it, and ahead of the tests because it must be declared before Convert<Entry> first
// uses it.
template <>
struct engine::json::Fields<Entry> {
  static constexpr auto list =
      std::make_tuple(field("urlImage", &Entry::urlImage), field("count", &Entry::count),
                      field("palette", &Entry::palette), field("tag", &Entry::tag));
};

namespace engine::json {
namespace {

TEST(JsonValue, ParsesAndWritesBackKeepingOrderAndNumberTexts) {
  const std::string text = R"({"z":1.50,"a":[true,null,"s",-0],"o":{"k":{}}})";
  ParsedValue parsed = parse(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(write(parsed.value), text);
  EXPECT_EQ(parsed.value.find("z")->text(), "1.50");
  EXPECT_EQ(parsed.value.find("missing"), nullptr);
  // Of two members with the same name, find() gives the later one.
  EXPECT_EQ(parse(R"({"k":1,"k":2})").value.find("k")->text(), "2");
  for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "nul"})
    EXPECT_FALSE(parse(bad).ok()) << bad;
}

TEST(JsonMapping, FillsNamedFieldsIgnoresUnknownMembersAndKeepsDefaultsOfMissingOnes) {
  ParsedValue parsed = parse(R"({"extra":{"deep":[1,{"x":2}]},"count":3,
                                 "palette":[[53.2408,80.09231,67.2032],[0.1,-0,1e-45]]})");
  ASSERT_TRUE(parsed.ok());
  Entry e;
  ASSERT_TRUE(Convert<Entry>::from(parsed.value, e));
  EXPECT_EQ(e.urlImage, "none");
  EXPECT_EQ(e.count, 3);
  ASSERT_EQ(e.palette.size(), 2u);
  EXPECT_EQ(e.palette[0][1], 80.09231f);
  EXPECT_TRUE(std::signbit(e.palette[1][1]));
  EXPECT_EQ(e.palette[1][2], 1e-45f);
  EXPECT_FALSE(e.tag);

  // The empty optional is written as null, not left out.
  Value back = Convert<Entry>::to(e);
  EXPECT_EQ(
      write(back),
      R"({"urlImage":"none","count":3,"palette":[[53.2408,80.09231,67.2032],[0.1,-0,1e-45]],"tag":null})");
}

TEST(JsonMapping, RefusesMembersOfTheWrongType) {
  for (const char* bad :
       {R"({"count":null})", R"({"count":"3"})", R"({"count":2.5})", R"({"palette":[[1,2]]})",
        R"({"palette":"x"})", R"({"urlImage":[]})", "[]"}) {
    Entry e;
    EXPECT_FALSE(Convert<Entry>::from(parse(bad).value, e)) << bad;
  }
  // A map of strings also takes other scalars: 12 and false by their text, null as an empty
  // string.
  std::map<std::string, std::string> map;
  ASSERT_TRUE(
      Convert<decltype(map)>::from(parse(R"({"a":"x","n":12,"b":false,"z":null})").value, map));
  EXPECT_EQ(map, (std::map<std::string, std::string>{
                     {"a", "x"}, {"b", "false"}, {"n", "12"}, {"z", ""}}));
}

}  // namespace
}  // namespace engine::json
