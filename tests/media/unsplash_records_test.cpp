/*
 * Checks how JSON text from the photo service turns into collection, image and description
 * objects, and how an image builds its sized addresses. JSON enters by two routes: mapJson parses
 * and converts in two checked steps, while mapJsonAnswer takes raw bytes and reports a failure by
 * throwing. The address tests need no JSON and set the fields of an image directly. Two tests read
 * the same fixture file and depend on the order of its four collections.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/json/mapping.hpp"
#include "media/download/content_prepare_json.hpp"
#include "media/unsplash/unsplash_collection.hpp"
#include "media/unsplash/unsplash_image.hpp"

using tavo::media::provider::unsplash::UnsplashCollection;
using tavo::media::provider::unsplash::UnsplashDescription;
using tavo::media::provider::unsplash::UnsplashImage;

namespace {

// Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value.
// After a failed parse the conversion therefore still runs, and the caller gets whatever out holds
// by then.
template <class T>
T mapJson(const std::string& text) {
  auto parsed = engine::json::parse(text);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  T out{};
  EXPECT_TRUE(engine::json::Convert<T>::from(parsed.value, out));
  return out;
}

// A file that cannot be opened gives empty text here, not an error of its own. The inner braces
// build the std::string argument from the two stream iterators.
std::vector<std::shared_ptr<UnsplashCollection>> fixtureCollections() {
  std::ifstream in(std::string(QUORVEL_PHOTO_API_FIXTURES) + "/collections.json");
  return mapJson<std::vector<std::shared_ptr<UnsplashCollection>>>(
      {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// The raw address already has a query, so a size can be appended with "&" and needs no "?".
UnsplashImage photoOfSize(int width, int height) {
  UnsplashImage photo;
  photo.urls.raw = "https://images.example/photo-1?ixid=abc";
  photo.width = width;
  photo.height = height;
  return photo;
}

}  // namespace

TEST(UnsplashImageTest, TheLongerSideCarriesTheSizeParameter) {
  struct Case {
    int width, height;
    const char* parameter;
  };
  // Width is chosen only when it is strictly greater than height. 4000 x 3000 gives "&w=", while
  // the square and the image without a known size (0 x 0) fall to "&h=".
  for (const Case c : {Case{4000, 3000, "&w="}, Case{3000, 4000, "&h="}, Case{3000, 3000, "&h="},
                       Case{0, 0, "&h="}}) {
    const auto photo = photoOfSize(c.width, c.height);
    const std::string raw = photo.urls.raw;
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_EQ(photo.getPreviewURL(), raw + c.parameter + "160");
    EXPECT_EQ(photo.getSmallUrl(), raw + c.parameter + "320");
    EXPECT_EQ(photo.getMediumURL(), raw + c.parameter + "640");
    EXPECT_EQ(photo.getImageSD(), raw + c.parameter + "960");
    EXPECT_EQ(photo.getImageHD(), raw + c.parameter + "1280");
    EXPECT_EQ(photo.getCustomImageURL(1280), photo.getImageHD());
    EXPECT_EQ(photo.getCustomImageURL(777), raw + c.parameter + "777");
  }
}

TEST(UnsplashImageTest, OptimalSizeSwitchesAtTheCardWidths) {
  const auto photo = photoOfSize(4000, 3000);
  struct Case {
    int width;
    std::string expected;
  };
  // Each upper bound is inclusive: 180 still gets the preview and 181 the small address. Near a
  // bound the picture may be a little narrower than the card, as 180 is served by 160 and 340 by
  // 320. Above 960 there is nothing larger than HD, so 5000 gets it too.
  const Case cases[] = {{1, photo.getPreviewURL()},  {180, photo.getPreviewURL()},
                        {181, photo.getSmallUrl()},  {340, photo.getSmallUrl()},
                        {341, photo.getMediumURL()}, {640, photo.getMediumURL()},
                        {641, photo.getImageSD()},   {960, photo.getImageSD()},
                        {961, photo.getImageHD()},   {5000, photo.getImageHD()}};
  for (const auto& c : cases) EXPECT_EQ(photo.getUrlOptimalSize(c.width, 1), c.expected) << c.width;
}

TEST(UnsplashRecordsTest, AServiceAnswerMapsByKeyIgnoringTheRest) {
  auto collections = fixtureCollections();
  // Fatal, because the entries are indexed up to 3 below.
  ASSERT_EQ(collections.size(), 4u);
  const auto& animals = *collections[0];
  EXPECT_EQ(animals.getId(), "animals");
  EXPECT_EQ(animals.getTitle(), "Animals");
  EXPECT_EQ(animals.getTotalPhotos(), 5);
  EXPECT_EQ(animals.getUser().getName(), "Author 0");
  ASSERT_TRUE(animals.getCoverPhoto());
  EXPECT_EQ(animals.getCover(), animals.getCoverPhoto());

  const auto& cover = *animals.getCoverPhoto();
  EXPECT_EQ(cover.getStringId(), "animal0");
  EXPECT_EQ(cover.getWidth(), 4510);
  EXPECT_EQ(cover.getHeight(), 3000);
  EXPECT_EQ(cover.getColor(), "#a67f59");
  EXPECT_EQ(cover.getLikes(), 12);
  EXPECT_EQ(cover.getTagList(), (std::vector<std::string>{"chelsea", "sample"}));
  EXPECT_EQ(cover.getUserName(), "Author 2");
  // Mapping passes addresses on as plain text, so the {base} and {0} placeholders are still
  // unfilled at this point.
  EXPECT_EQ(cover.getUserAvatarUrl(), "{base}/pictures/astronaut?ixid=avatar2&w=64");
  EXPECT_EQ(cover.getProfileUrl(),
            "https://unsplash.com/@author2?utm_source={0}&utm_medium=referral");
  EXPECT_EQ(cover.getLinks().getDownloadLocation(), "{base}/photos/animal0/download?ixid=animal0");
  EXPECT_FALSE(cover.isDownload());  // the service sends no "pageURL"

  // A collection stands in for its cover wherever a photo is expected.
  EXPECT_EQ(animals.getMediumURL(), cover.getMediumURL());
  EXPECT_EQ(animals.getStringId(), "animal0");
  EXPECT_EQ(animals.toString(), "Collection{Animals}");
  // The total of 5 above is just a number from the answer; mapping does not fill the collection's
  // own list of photos.
  EXPECT_TRUE(animals.getMedias(1, 20).empty());

  const auto& food = *collections[2];
  EXPECT_EQ(food.getDescription(), "");      // null in the answer
  EXPECT_FALSE(collections[3]->getCover());  // "Coming soon" has no cover photo
  // Without a cover the address getter gives empty text, so callers need not test for a cover
  // first.
  EXPECT_EQ(collections[3]->getMediumURL(), "");
}

TEST(UnsplashRecordsTest, PhotosWithoutTagsOrWithAPageAddress) {
  // The unknown "extra" member, nested array included, must not disturb the mapping of the known
  // ones.
  auto bare =
      mapJson<UnsplashImage>(R"({"id":"x","width":10,"height":20,"extra":{"nested":[1,2]}})");
  EXPECT_TRUE(bare.getTagList().empty());
  EXPECT_FALSE(bare.isDownload());
  auto withPage = mapJson<UnsplashImage>(
      R"({"id":"y","pageURL":"https://example/p","tags":[{"title":"cat"}]})");
  EXPECT_TRUE(withPage.isDownload());
  EXPECT_EQ(withPage.getPageURL(), "https://example/p");
  EXPECT_EQ(withPage.getTagList(), std::vector<std::string>{"cat"});
  // Setting tags replaces the list: "cat" is gone afterwards and is not joined by "Animals".
  withPage.setTags({tavo::media::provider::unsplash::UnsplashTag("Animals")});
  EXPECT_EQ(withPage.getTagList(), std::vector<std::string>{"Animals"});
}

TEST(UnsplashRecordsTest, ANullOrIllTypedMemberIsThatFieldAbsentAndTheRestMaps) {
  // One photo of a page as the service may send it: nulls for what it has no value for, and a
  // few members of the wrong type; a second photo, and elements that are no photo at all.
  const std::string page = R"([
    {"id":"p1","width":4000,"height":null,"likes":null,"description":null,"location":null,
     "color":"#102030","liked_by_user":"yes","user":7,"urls":{"raw":"https://i/1?x","small":null},
     "links":{"download_location":"https://d/1"},"current_user_collections":[null,"c1",{"id":2}],
     "tags":[null,{"title":"cat"},3,{"title":null},{"title":"dog"}],"pageURL":null},
    null, 12, "photo",
    {"id":"p2","likes":9}])";
  const auto photos =
      tavo::media::provider::mapJsonAnswer<std::vector<std::shared_ptr<UnsplashImage>>>(
          {reinterpret_cast<const uint8_t*>(page.data()), page.size()});
  // Five elements go in and two photos come out: null, 12 and "photo" are dropped without failing
  // the page or leaving null pointers in the list.
  ASSERT_EQ(photos.size(), 2u);
  const UnsplashImage& p1 = *photos[0];
  EXPECT_EQ(p1.getStringId(), "p1");
  EXPECT_EQ(p1.getWidth(), 4000);
  // A null number reads the same as a missing one, so callers cannot tell an unknown height from
  // 0.
  EXPECT_EQ(p1.getHeight(), 0);
  EXPECT_EQ(p1.getLikes(), 0);
  EXPECT_EQ(p1.getDescription(), "");
  // The text "yes" is not turned into true; a member of the wrong type leaves the default.
  EXPECT_FALSE(p1.isLikedByUser());
  EXPECT_EQ(p1.getColor(), "#102030");
  EXPECT_EQ(p1.getUserName(), "");
  EXPECT_EQ(p1.getUrls().getRaw(), "https://i/1?x");
  EXPECT_EQ(p1.getLinks().getDownloadLocation(), "https://d/1");
  // Only elements that are text survive, so null and the object are left out.
  EXPECT_EQ(p1.getCurrent_user_collections(), std::vector<std::string>{"c1"});
  // Tags that are no object (null and 3) vanish, but an object with a null title stays as a tag
  // with an empty title. Five elements thus give three entries, and the empty one keeps its place
  // in the middle.
  EXPECT_EQ(p1.getTagList(), (std::vector<std::string>{"cat", "", "dog"}));
  EXPECT_FALSE(p1.isDownload());
  EXPECT_EQ(photos[1]->getLikes(), 9);
}

TEST(UnsplashRecordsTest, AnAnswerThatIsNotJsonOrNotTheKindExpectedDoesNotMap) {
  using Photos = std::vector<std::shared_ptr<UnsplashImage>>;
  // The bytes are passed as a pointer and a length into text, which stays alive for the whole
  // call.
  const auto map = [](const std::string& text) {
    return tavo::media::provider::mapJsonAnswer<Photos>(
        {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  };
  // These are all valid JSON but no array, which is told apart from unreadable text by an
  // exception type of its own.
  for (const char* text : {R"({"errors":["Rate Limit Exceeded"]})", "null", "17"})
    EXPECT_THROW(map(text), tavo::media::provider::AnswerOfAnotherKind) << text;
  // Two bytes over the limit, counting the brackets. The content is otherwise a valid empty array,
  // so only its length can make it fail.
  const std::string tooLong = "[" + std::string(tavo::media::provider::kMaxAnswerBytes, ' ') + "]";
  for (const std::string& text : {std::string("<html>"), std::string("[{\"id\":"), tooLong})
    EXPECT_THROW(map(text), std::runtime_error) << text.substr(0, 20);
  // An empty array is a proper answer with no photos, not a failure.
  EXPECT_TRUE(map("[]").empty());
}

TEST(UnsplashRecordsTest, DescriptionsCarryTheOrderOfTheCollections) {
  auto collections = fixtureCollections();
  // The description of this collection is itself JSON text, and getMetaData reads order, tag and
  // black list out of it.
  auto& space = *collections[1];
  EXPECT_EQ(space.getMetaData().getOrder(), 1);
  EXPECT_EQ(space.getMetaData().getTag(), "space");
  ASSERT_TRUE(space.getMetaData().getBlackList());
  EXPECT_EQ(*space.getMetaData().getBlackList(), std::vector<std::string>{"space07"});
  // A missing description sorts to the back with 9999, unlike a description that merely lacks
  // "order", which counts as 0.
  EXPECT_EQ(collections[2]->getMetaData().getOrder(), 9999);  // no description

  auto described = mapJson<UnsplashDescription>(space.getDescription());
  EXPECT_EQ(described.getOrder(), 1);
  EXPECT_EQ(described.getBlackList(), std::optional(std::vector<std::string>{"space07"}));

  // An object without "order" counts as 0, in front of the ordered collections.
  EXPECT_EQ(mapJson<UnsplashDescription>(R"({"tag":"space"})").getOrder(), 0);

  // The metadata was already read above, so a result kept from then would still show order 1 and
  // the tag "space". Setting a description must replace all of it, which is why the tag is now
  // empty.
  space.setDescription(R"({"order": 7})");
  EXPECT_EQ(space.getMetaData().getOrder(), 7);
  EXPECT_EQ(space.getMetaData().getTag(), "");
}
