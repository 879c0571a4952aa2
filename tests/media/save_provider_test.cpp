/*
 * Checks how saved colourings are listed as pages, as one collection with a cover, and through a
 * search that can step back. The helpers write files into the save folder and date them by number,
 * which fixes the newest-first order the tests expect. Requests go to a provider with a host
 * executor and end in a record, awaited by stepping frames; the total is then read from the
 * provider's device response. A file whose record cannot be read is left out of its page but still
 * counts in that total.
 */
#include "media/save/save_provider.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/picture_codec.hpp"
#include "io/coloring_file.hpp"
#include "io/storage.hpp"
#include "media/save/content_prepare_save_coloring.hpp"
#include "media_fixture.hpp"
#include "parallel/executor_pack_reordered.hpp"
#include "parallel/executor_thread.hpp"

using namespace tavo::media::provider;
using namespace tavo::media::provider::save;
using quorvel::testing::MediaTest;
using quorvel::testing::Recorded;
using quorvel::testing::recordInto;
using tavo::base::parallel::ExecutorPackReordered;
using tavo::base::parallel::ExecutorThread;

namespace {

using Provider = SaveProvider<SaveColoring>;

class SaveProviderTest : public MediaTest {
 protected:
  std::string saveFolder() const {
    return tavo::base::io::Storage::Get().getPathAppFiles() + "/save";
  }

  // The last argument is the provider's own listener, which only its search needs; the page and
  // collection calls bring their own.
  std::unique_ptr<Provider> provider() {
    return std::make_unique<Provider>(saveFolder(), "*.jpg",
                                      std::make_shared<ContentPrepareSaveColoring>(), nullptr);
  }

  // Saved colourings numbered 0 (oldest) to count - 1 (newest), a minute apart.
  void writeColorings(int count) {
    engine::Image picture{8, 8, std::vector<uint8_t>(8 * 8 * 4, 200)};
    const auto jpeg = engine::PictureCodec::encodeJpeg(picture, 100).bytes;
    for (int i = 0; i < count; ++i) {
      const std::string record =
          R"({"urlImage":"http://photos/)" + std::to_string(i) + R"(&w=640","timeSave":1})";
      writeFile(i, std::string(jpeg.begin(), jpeg.end()) + record);
    }
  }
  void writeFile(int number, const std::string& content) {
    const std::string path = pathOf(number);
    std::ofstream(path, std::ios::binary) << content;
    // The date is an hour back plus one minute per number: file 0 is 60 minutes old, file 44 is
    // 16. Numbers below 60 stay in the past, so a file written without this step is newer than all
    // of them.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::hours(1) +
                                               std::chrono::minutes(number));
  }
  std::string pathOf(int number) const {
    char name[64];
    std::snprintf(name, sizeof(name), "/coloring_2026-01-01_10-%02d-00.jpg", number);
    return saveFolder() + name;
  }

  // Allows 20 frames. A timeout is noted but does not stop the test, so callers still have to
  // check the result before reading it.
  template <class R>
  std::shared_ptr<Recorded<R>> await(std::shared_ptr<Recorded<R>> recorded) {
    EXPECT_TRUE(stepUntil([&] { return recorded->finished(); }, 20));
    return recorded;
  }

  std::shared_ptr<Recorded<Provider::Entries>> page(Provider& source, int number, int perPage) {
    auto recorded = std::make_shared<Recorded<Provider::Entries>>();
    source.getCollectionPhotos("", number, perPage, *host, recordInto(recorded));
    return await(recorded);
  }
  // Returns null if there is no result or the entry is of another collection type, so callers
  // check the pointer first.
  std::shared_ptr<SaveCollection> collection(Provider& source) {
    auto recorded = std::make_shared<Recorded<Provider::Collections>>();
    source.getCollections("", *host, recordInto(recorded));
    await(recorded);
    // ASSERT cannot be used in a function that returns a value, so the check is repeated below as
    // an early return.
    EXPECT_TRUE(recorded->result && recorded->result->size() == 1);
    if (!recorded->result || recorded->result->empty()) return nullptr;
    return std::dynamic_pointer_cast<SaveCollection>(recorded->result->front());
  }
  // The collection has no cover and counts no photo; returns its first page of 20.
  std::shared_ptr<Recorded<Provider::Entries>> expectNoCoverOrCount(Provider& source) {
    auto saved = collection(source);
    EXPECT_TRUE(saved);
    if (saved) {
      EXPECT_FALSE(saved->getCover());
      EXPECT_EQ(saved->getTotalPhotos(), 0);
    }
    auto listed = page(source, 1, 20);
    EXPECT_TRUE(listed->result);
    return listed;
  }
  std::vector<std::string> pathsOf(const Provider::Entries& entries) {
    std::vector<std::string> paths;
    for (const auto& e : entries) paths.push_back(e->GetUrlColoring());
    return paths;
  }

  std::shared_ptr<ExecutorThread> host = std::make_shared<ExecutorThread>(
      "Executor Host", std::make_shared<ExecutorPackReordered>("ExecutorPackReorder Host"));
};

TEST_F(SaveProviderTest, PagesListTheNewestFirstAndTheTotalCountsEveryFile) {
  writeColorings(45);
  auto source = provider();
  auto first = page(*source, 1, 20);
  ASSERT_TRUE(first->result);
  ASSERT_EQ(first->result->size(), 20u);
  EXPECT_EQ(first->result->front()->GetUrlColoring(), pathOf(44));
  EXPECT_EQ(source->getDeviceResponse().totalHits, 45);

  // 45 files at 20 a page leave 45 - 2 * 20 = 5 for the third page, numbers 4 down to 0.
  auto third = page(*source, 3, 20);
  ASSERT_TRUE(third->result);
  EXPECT_EQ(pathsOf(*third->result),
            (std::vector<std::string>{pathOf(4), pathOf(3), pathOf(2), pathOf(1), pathOf(0)}));
  // Progress here is in percent with one report per file, so five files give steps of 100 / 5 =
  // 20.
  EXPECT_EQ(third->progress, (std::vector<float>{20, 40, 60, 80, 100}));
  EXPECT_EQ(source->getDeviceResponse().totalHits, 45);

  // A page past the end is an empty result and not an error, and the total stays as it was.
  auto beyond = page(*source, 4, 20);
  ASSERT_TRUE(beyond->result);
  EXPECT_TRUE(beyond->result->empty());
  EXPECT_EQ(source->getDeviceResponse().totalHits, 45);

  auto saved = collection(*source);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->getId(), "saved");
  EXPECT_EQ(saved->getTitle(), "saved");
  EXPECT_EQ(saved->getStringId(), "saved");
  EXPECT_EQ(saved->getTotalPhotos(), 45);
  ASSERT_TRUE(saved->getCover());
  EXPECT_EQ(saved->getCover()->getPreviewURL(), pathOf(44));
  EXPECT_EQ(saved->getPreviewURL(), pathOf(44));  // the collection shows its cover
}

TEST_F(SaveProviderTest, ADamagedTrailerIsLeftOutOfItsPage) {
  writeColorings(5);
  // The record breaks off right after its key, so it cannot be read as JSON.
  writeFile(2, "\xFF\xD8 not a picture \xFF\xD9{\"urlImage\": ");
  auto source = provider();
  auto listed = page(*source, 1, 5);
  ASSERT_TRUE(listed->result);
  EXPECT_EQ(pathsOf(*listed->result),
            (std::vector<std::string>{pathOf(4), pathOf(3), pathOf(1), pathOf(0)}));
  // The total counts files, not readable records, so the damaged one is included.
  EXPECT_EQ(source->getDeviceResponse().totalHits, 5);
  EXPECT_TRUE(log.contains("Prepare " + pathOf(2) + " file failed!"));
  // Five reports for four listed entries: a file that is left out still moves the progress on.
  EXPECT_EQ(listed->progress.size(), 5u);
}

TEST_F(SaveProviderTest, OnlyTheEndOfAFileIsReadForItsRecord) {
  writeColorings(2);
  // A file that claims 3 GiB with its record at the end: listed from its end alone.
  const std::string huge = pathOf(5);
  std::ofstream(huge, std::ios::binary) << "\xFF\xD8";
  // Growing the file this way writes no data, and many file systems store the gap as a hole, so
  // the 3221225472 bytes cost little. The cast is needed because 3 << 30 does not fit a 32-bit
  // int.
  std::filesystem::resize_file(huge, uint64_t(3) << 30);
  {
    // Opening for both reading and writing keeps the content, where a plain ofstream would cut the
    // file to nothing. The inner scope closes the stream, so the record is on file before the
    // provider looks.
    std::fstream end(huge, std::ios::in | std::ios::out | std::ios::binary);
    end.seekp(0, std::ios::end);
    end << "\xFF\xD9"
        << R"({"urlImage":"http://huge"})";
  }
  // A record longer than any the game writes is left out.
  writeFile(6, "\xFF\xD8\xFF\xD9{\"urlImage\":\"" +
                   std::string(tavo::base::io::ColoringFile::kMaxRecordBytes, 'x') + "\"}");
  auto source = provider();
  auto listed = page(*source, 1, 20);
  ASSERT_TRUE(listed->result);
  // The huge file keeps its real, current date and so comes first, ahead of the numbered ones
  // dated about an hour back.
  EXPECT_EQ(pathsOf(*listed->result), (std::vector<std::string>{pathOf(5), pathOf(1), pathOf(0)}));
  EXPECT_EQ(listed->result->front()->getUrlImage(), "http://huge");
  // Two colourings, the huge file and the one with the overlong record make 4.
  EXPECT_EQ(source->getDeviceResponse().totalHits, 4);
  EXPECT_TRUE(log.contains("Prepare " + pathOf(6) + " file failed!"));
}

TEST_F(SaveProviderTest, ADamagedNewestFileLeavesTheCollectionWithoutCoverOrCount) {
  writeColorings(4);
  // Number 9 makes this the newest file, the one a cover would come from. The collection does not
  // fall back to the next older file.
  writeFile(9, "no trailer and no picture either");
  auto source = provider();
  auto listed = expectNoCoverOrCount(*source);
  ASSERT_TRUE(listed->result);
  EXPECT_EQ(listed->result->size(), 4u);  // the older files still open
}

TEST_F(SaveProviderTest, AnEmptyOrMissingFolderGivesAnEmptyCollection) {
  for (bool missing : {false, true}) {
    // The first pass leaves the folder as the fixture set it up, the second removes it; the caller
    // must see no difference.
    if (missing) std::filesystem::remove_all(saveFolder());
    auto source = provider();
    auto listed = expectNoCoverOrCount(*source);
    ASSERT_TRUE(listed->result);
    EXPECT_TRUE(listed->result->empty());
    EXPECT_TRUE(listed->errors.empty());
  }
}

TEST_F(SaveProviderTest, AnEntryAnswersWithItsRecordsAddresses) {
  writeColorings(1);
  // Written without setting a date, so it is newer than file 0 and comes first in the list.
  std::ofstream(pathOf(5), std::ios::binary)
      << "\xFF\xD8\xFF\xD9"
      << R"({"urlImage":"http://a?x&w=640","urlImageLarge":"http://a?x&w=1280","extra":[1,{"k":2}]})";
  auto source = provider();
  auto listed = page(*source, 1, 20);
  ASSERT_TRUE(listed->result);
  ASSERT_EQ(listed->result->size(), 2u);
  const auto& withLarge = *(*listed->result)[0];
  const auto& plain = *(*listed->result)[1];
  EXPECT_EQ(withLarge.getUrlImageLarge(), std::optional<std::string>("http://a?x&w=1280"));
  // A key that the record lacks gives an empty optional, not an empty string.
  EXPECT_FALSE(plain.getUrlImageLarge());
  EXPECT_FALSE(plain.getTag());
  EXPECT_EQ(plain.getUrlImage(), "http://photos/0&w=640");
  // With no large address in the record, all of these getters answer with urlImage, even for an
  // odd width such as 77.
  for (const auto& address : {plain.getSmallUrl(), plain.getMediumURL(), plain.getImageSD(),
                              plain.getImageHD(), plain.getCustomImageURL(77)})
    EXPECT_EQ(address, plain.getUrlImage());
  // The preview is the saved file itself, not the web address the picture came from.
  EXPECT_EQ(plain.getPreviewURL(), pathOf(0));
  EXPECT_TRUE(plain.isDownload());
  EXPECT_EQ(plain.getColor(), "#ffffff");
  // No tag still gives a list with one element, an empty string, so code that loops over tags sees
  // one entry.
  EXPECT_EQ(plain.getTagList(), std::vector<std::string>{""});
  EXPECT_EQ(plain.getStringId(), "");
  EXPECT_EQ(plain.at("timeSave").text(), "1");
}

TEST_F(SaveProviderTest, TheOwnSearchAndItsWayBack) {
  writeColorings(3);
  auto recorded = std::make_shared<Recorded<SaveResponse<SaveColoring>>>();
  // Here the provider gets its own listener, since searchImage takes none and reports to this one.
  Provider source(saveFolder(), "*.jpg", std::make_shared<ContentPrepareSaveColoring>(),
                  recordInto(recorded));
  source.setPerPage(2);
  source.setQuery("ignored").SetPage(2).searchImage();
  // Counts downloads because finished() stays true after the first result and could not tell the
  // later searches apart.
  ASSERT_TRUE(stepUntil([&] { return recorded->count("download") == 1; }, 20));
  // Three files at two a page leave one for page 2, and the query text filters nothing out.
  EXPECT_EQ(recorded->result->hits.size(), 1u);
  source.SetPage(1).searchImage();
  ASSERT_TRUE(stepUntil([&] { return recorded->count("download") == 2; }, 20));
  EXPECT_EQ(recorded->result->hits.size(), 2u);
  // Goes back from page 1 to the search before it, which the single hit below confirms.
  source.searchImageBack();
  ASSERT_TRUE(stepUntil([&] { return recorded->count("download") == 3; }, 20));
  EXPECT_EQ(recorded->result->hits.size(), 1u);  // page 2 again
  EXPECT_EQ(recorded->result->totalHits, 3);
  // Two searches were made and one was stepped back over, which leaves one entry.
  ASSERT_EQ(source.getHistory().size(), 1u);
  source.searchImageBack();  // nothing before the first search
  driver.step(5);
  EXPECT_EQ(recorded->count("download"), 3);
}

TEST_F(SaveProviderTest, WithoutAPreparerAWholeFileIsReadAsJson) {
  std::ofstream(saveFolder() + "/entry.json") << R"({"urlImage":"http://b"})";
  std::ofstream(saveFolder() + "/broken.json") << R"({"urlImage":)";
  // With a null preparer there is no picture to skip: the file's whole content has to be the
  // record.
  Provider source(saveFolder(), "*.json", nullptr);
  auto listed = page(source, 1, 20);
  ASSERT_TRUE(listed->result);
  ASSERT_EQ(listed->result->size(), 1u);
  EXPECT_EQ(listed->result->front()->getUrlImage(), "http://b");
  // The broken file is not listed but still counted, as with a damaged colouring.
  EXPECT_EQ(source.getDeviceResponse().totalHits, 2);
}

}  // namespace
