// The strip's order: by the descriptions' "order", a missing description given 9999, and the
// descriptions that are no JSON object behind the rest (a total order where the first one was
// not transitive), equal keys in the service's order.
#include "screens/select/collection_order.hpp"

#include <gtest/gtest.h>

#include "media/unsplash/unsplash_collection.hpp"

namespace {

using tavo::media::provider::ICollection;
using tavo::media::provider::unsplash::UnsplashCollection;

// The list keeps the order of the pairs, which stands in for the service's order when a test
// checks ties. Descriptions are stored as raw text, so empty or malformed ones reach the sort
// untouched.
std::vector<std::shared_ptr<ICollection>> collections(
    const std::vector<std::pair<std::string, std::string>>& idAndDescription) {
  std::vector<std::shared_ptr<ICollection>> list;
  for (const auto& [id, description] : idAndDescription) {
    auto collection = std::make_shared<UnsplashCollection>();
    collection->id = id;
    collection->description = description;
    list.push_back(collection);
  }
  return list;
}

std::string idsOf(const std::vector<std::shared_ptr<ICollection>>& list) {
  std::string ids;
  // The space goes in front of every id but the first, so the result compares directly with a
  // string such as "b c a".
  for (const auto& collection : list) ids += (ids.empty() ? "" : " ") + collection->getId();
  return ids;
}

TEST(CollectionOrderTest, SortsByOrderWithATotalKey) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> input;
    const char* sorted;
  };
  // In the last case x and y tie at 2 and stay in input order. "[1]" is valid JSON but no object,
  // so t2 ranks with the plain text t1 behind both.
  const Case cases[] = {
      {"by order, smallest first",
       {{"a", R"({"order": 3})"}, {"b", R"({"order": 1})"}, {"c", R"({"order": 2})"}},
       "b c a"},
      {"no description sorts as 9999, behind the ordered ones",
       {{"none", ""}, {"late", R"({"order": 10000})"}, {"early", R"({"order": 5})"}},
       "early none late"},
      {"an object without order counts as 0",
       {{"five", R"({"order": 5})"}, {"zero", R"({"tag": "x"})"}},
       "zero five"},
      // The pair that made the first comparison intransitive: 5 = text = 1, yet 1 < 5.
      {"text that is no object goes last",
       {{"five", R"({"order": 5})"}, {"text", "Photos of the sea"}, {"one", R"({"order": 1})"}},
       "one five text"},
      {"equal keys keep the service's order",
       {{"x", R"({"order": 2})"}, {"t1", "plain"}, {"y", R"({"order": 2})"}, {"t2", "[1]"}},
       "x y t1 t2"},
  };
  for (const Case& c : cases) {
    auto list = collections(c.input);
    tavo::game::coloring::quorvel::screen::sortCollectionsByOrder(list);
    EXPECT_EQ(idsOf(list), c.sorted) << c.name;
  }
}

TEST(CollectionOrderTest, AMissingDescriptionIsWrittenAs9999) {
  auto list = collections({{"none", ""}});
  tavo::game::coloring::quorvel::screen::sortCollectionsByOrder(list);
  // The sort writes the default back into the collection itself. The comparison is on exact text,
  // so the space after the colon matters.
  EXPECT_EQ(list.front()->getDescription(), R"({"order": 9999})");
  EXPECT_EQ(list.front()->getMetaData().getOrder(), 9999);
}

// Many collections of mixed kinds: the result is sorted by the key, whatever the input order.
TEST(CollectionOrderTest, LargeMixedListsComeOutOrdered) {
  std::vector<std::pair<std::string, std::string>> input;
  for (int i = 0; i < 200; ++i) {
    // 37 and 23 share no factor, so the orders run through 0 to 22 scrambled, starting 0, 14, 5,
    // 19, and repeat after 23 steps, which gives many equal keys.
    const int order = (i * 37) % 23;
    // The test for 7 comes first, so 0, 77 and 154 become text although 11 divides them too.
    input.emplace_back(std::to_string(i), i % 7 == 0 ? "not json"
                                          : i % 11 == 0
                                              ? ""
                                              : R"({"order": )" + std::to_string(order) + "}");
  }
  auto list = collections(input);
  tavo::game::coloring::quorvel::screen::sortCollectionsByOrder(list);
  bool seenText = false;
  // Below the smallest order, 0, so the first parsed entry passes.
  int last = -1;
  for (const auto& collection : list) {
    // Read after the sort, when the empty descriptions already hold 9999; they belong after 22 and
    // before the text.
    const auto parsed =
        tavo::media::provider::HostMediaDescription::parse(collection->getDescription());
    if (!parsed) {
      seenText = true;
      continue;
    }
    EXPECT_FALSE(seenText) << collection->getId() << " sorts behind a description that is not JSON";
    // Equal neighbours are allowed because orders repeat.
    EXPECT_GE(parsed->getOrder(), last);
    last = parsed->getOrder();
  }
}

}  // namespace
