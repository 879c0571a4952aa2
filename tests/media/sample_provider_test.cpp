// The samples collection: the bundled pictures in name order with their two sizes as file://
// addresses, and a folder that is missing or holds other files giving an empty collection.
#include "media/samples/sample_provider.hpp"

#include <filesystem>
#include <fstream>

#include "media_fixture.hpp"
#include "parallel/executor_thread.hpp"

namespace {

using quorvel::testing::MediaTest;
using quorvel::testing::Recorded;
using quorvel::testing::recordInto;
using tavo::media::provider::samples::SampleCollection;
using tavo::media::provider::samples::SampleProvider;

class SampleProviderTest : public MediaTest {
 protected:
  std::shared_ptr<tavo::base::parallel::ExecutorThread> host =
      std::make_shared<tavo::base::parallel::ExecutorThread>("test");
};

TEST_F(SampleProviderTest, ListsTheBundledPicturesInNameOrderWithBothSizes) {
  const std::string folder = std::string(QUORVEL_SAMPLES) + "/scaled";
  SampleProvider source(folder);
  auto collections = std::make_shared<Recorded<SampleProvider::Collections>>();
  source.getCollections(*host, recordInto(collections));
  ASSERT_TRUE(stepUntil([&] { return collections->finished(); }, 20));
  ASSERT_EQ(collections->result->size(), 1u);
  const auto& samples = collections->result->front();
  EXPECT_EQ(samples->getId(), SampleCollection::Id);
  // The two sizes of a picture count as one: rocket_640 and rocket_1280 are a single photo.
  EXPECT_EQ(samples->getTotalPhotos(), 4);
  ASSERT_TRUE(samples->getCover());
  // The cover is the first picture in name order, in its smaller size.
  EXPECT_EQ(samples->getCover()->getMediumURL(), "file://" + folder + "/astronaut_640.jpg");

  auto page = std::make_shared<Recorded<SampleProvider::Photos>>();
  // Pages count from 1, so page 2 with three a page starts at index (2 - 1) * 3 = 3.
  source.getCollectionPhotos(2, 3, *host, recordInto(page));
  ASSERT_TRUE(stepUntil([&] { return page->finished(); }, 20));
  ASSERT_EQ(page->result->size(), 1u);  // the fourth of four, three a page
  const auto& rocket = page->result->front();
  EXPECT_EQ(rocket->getStringId(), "rocket");
  EXPECT_EQ(rocket->getCustomImageURL(640), "file://" + folder + "/rocket_640.jpg");
  EXPECT_EQ(rocket->getCustomImageURL(1280), "file://" + folder + "/rocket_1280.jpg");
  // A width between the two sizes gets the larger file: 900 is more than 640, so the 1280 one
  // serves.
  EXPECT_EQ(rocket->getCustomImageURL(900), "file://" + folder + "/rocket_1280.jpg");
}

TEST_F(SampleProviderTest, AFolderWithoutPicturesGivesAnEmptyCollection) {
  const std::string folder = home.path + "/samples";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/notes_640.txt") << "not a picture";
  std::ofstream(folder + "/lonely_1280.jpg") << "only the large size";
  // One path does not exist; the other holds a text file, which must not count, and a picture in
  // one size, which must.
  for (const std::string& path : {folder + "/missing", folder}) {
    SCOPED_TRACE(path);
    auto collections = std::make_shared<Recorded<SampleProvider::Collections>>();
    // The provider is a temporary that ends with this statement, so the answer awaited below has
    // to arrive without it.
    SampleProvider(path).getCollections(*host, recordInto(collections));
    ASSERT_TRUE(stepUntil([&] { return collections->finished(); }, 20));
    // Even a missing folder yields one collection, so front() has an element; it is the collection
    // that is empty.
    const auto& samples = collections->result->front();
    if (path == folder) {
      // A picture in one size still counts, its one size serving for both.
      ASSERT_EQ(samples->getTotalPhotos(), 1);
      // The small size is asked for and the large file is given, since no other exists.
      EXPECT_EQ(samples->getCover()->getCustomImageURL(640),
                "file://" + folder + "/lonely_1280.jpg");
    } else {
      EXPECT_EQ(samples->getTotalPhotos(), 0);
      EXPECT_FALSE(samples->getCover());
    }
  }
}

}  // namespace
