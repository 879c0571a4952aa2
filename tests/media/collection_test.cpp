/*
 * Parses media descriptions from JSON text and checks that anything but a well-formed object gives
 * no result. Members that are left out get empty defaults, and unknown ones are ignored.
 */
#include <gtest/gtest.h>

#include "media/provider/host_media_description.hpp"

using tavo::media::provider::HostMediaDescription;

TEST(HostMediaDescriptionTest, ParsesObjectsAndGivesNoneForAnythingElse) {
  auto defaults = HostMediaDescription::parse(R"({"order": 9999})");
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->getOrder(), 9999);
  EXPECT_EQ(defaults->getTag(), "");
  EXPECT_EQ(defaults->getParent(), "");
  // A missing blacklist is an empty optional, which callers can tell from a list without entries.
  EXPECT_FALSE(defaults->getBlackList());

  auto full = HostMediaDescription::parse(
      R"({"tag":"pets","order":3,"parent":"nature","blacklist":["a","b"],"x":{}})");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->getTag(), "pets");
  EXPECT_EQ(full->getOrder(), 3);
  EXPECT_EQ(full->getParent(), "nature");
  EXPECT_EQ(full->getBlackList(), std::optional(std::vector<std::string>{"a", "b"}));

  // The last two are an object whose order has the wrong type and one without its closing brace.
  for (const char* text :
       {"", "Photos of my cat", "[1,2]", "null", R"({"order":"first"})", R"({"order": 1)"})
    EXPECT_FALSE(HostMediaDescription::parse(text)) << text;
}
