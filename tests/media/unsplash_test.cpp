/*
 * Runs the Unsplash client against the fixture's test server and checks both the requests that
 * arrive there and the objects or errors that come back. A request is started with a listener that
 * writes into a Recorded object, and the test then steps until that object is finished. Only after
 * that may the result or the errors be read. The server's list of requests shows the exact path
 * and headers, its last entry being the latest request.
 */
#include "media/unsplash/unsplash.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "media/download/downloader_picture.hpp"
#include "media/unsplash/unsplash_settings.hpp"
#include "media_fixture.hpp"
#include "parallel/executor_pack_reordered.hpp"
#include "parallel/executor_thread.hpp"

using namespace tavo::media::provider;
using namespace tavo::media::provider::unsplash;
using quorvel::testing::kTestAccessKey;
using quorvel::testing::MediaTest;
using quorvel::testing::Recorded;
using quorvel::testing::recordInto;
using tavo::base::parallel::ExecutorPackReordered;
using tavo::base::parallel::ExecutorThread;

namespace {

// The fixture member holds the executors for the length of a test; requests are handed *host and
// not the shared pointer.
class UnsplashTest : public MediaTest {
 protected:
  // The gallery's arrangement: a thread runner around a reorderable queue.
  std::shared_ptr<ExecutorThread> host = std::make_shared<ExecutorThread>(
      "Executor Host", std::make_shared<ExecutorPackReordered>("ExecutorPackReorder Host"));
};

TEST_F(UnsplashTest, ListsTheAccountsCollectionsWithTheSharedHeaders) {
  Unsplash source(kTestAccessKey);
  auto recorded = std::make_shared<Recorded<Collections>>();
  source.getCollections("coloring_quorvel", *host, recordInto(recorded));
  ASSERT_TRUE(stepUntil([&] { return recorded->finished(); }));
  // The streamed text is evaluated only when the assertion fails, so front() is not called on the
  // empty error list of a successful request.
  ASSERT_TRUE(recorded->result) << recorded->errors.front();
  const auto& collections = *recorded->result;
  ASSERT_EQ(collections.size(), 4u);
  std::vector<std::string> ids;
  for (const auto& c : collections) ids.push_back(c->getId());
  EXPECT_EQ(ids, (std::vector<std::string>{"animals", "space", "food", "empty"}));
  // The list is typed by a more general collection, so the total and the metadata need this cast.
  // It gives null if the element is of another type, hence the check that follows.
  auto space = std::dynamic_pointer_cast<UnsplashCollection>(collections[1]);
  ASSERT_TRUE(space);
  EXPECT_EQ(space->getTotalPhotos(), 25);
  EXPECT_EQ(space->getMetaData().getOrder(), 1);
  EXPECT_FALSE(collections[3]->getCover());
  // Completion must be reported exactly once; a repeated final progress would fail here.
  EXPECT_EQ(recorded->count("progress 1"), 1);

  const auto request = server->requests().back();
  EXPECT_EQ(request.path, "/users/coloring_quorvel/collections");
  EXPECT_EQ(request.authorization, std::string("Client-ID ") + kTestAccessKey);
  EXPECT_EQ(request.acceptVersion, "v1");
  // The key travels in the authorization header, yet no log line may contain it.
  for (const auto& line : log.lines)
    EXPECT_EQ(line.text.find(kTestAccessKey), std::string::npos) << line.text;
}

TEST_F(UnsplashTest, PagesOfACollectionCountFromOne) {
  // space02 carries null members, as the service sends them for what it has no value for.
  Unsplash source(kTestAccessKey);
  struct Case {
    int page, perPage;
    std::vector<std::string> ids;
  };
  // A page starts at index (page - 1) * perPage. Page 3 of 10 starts at 20, and as the collection
  // has 25 photos it holds only the five from space20 to space24. Page 4 would start at 30, past
  // the end.
  const Case cases[] = {
      {1, 3, {"space00", "space01", "space02"}},
      {3, 10, {"space20", "space21", "space22", "space23", "space24"}},
      {4, 10, {}},
  };
  for (const auto& c : cases) {
    auto recorded = std::make_shared<Recorded<Photos>>();
    source.getCollectionPhotos("space", c.page, c.perPage, *host, recordInto(recorded));
    ASSERT_TRUE(stepUntil([&] { return recorded->finished(); }));
    // A page past the end must still deliver a result, an empty one, and not an error.
    ASSERT_TRUE(recorded->result);
    std::vector<std::string> ids;
    for (const auto& photo : *recorded->result) ids.push_back(photo->getStringId());
    EXPECT_EQ(ids, c.ids) << "page " << c.page;
  }
  // The last request belongs to the last case, so changing the order of the cases changes this
  // path.
  EXPECT_EQ(server->requests().back().path, "/collections/space/photos?page=4&per_page=10");
}

TEST_F(UnsplashTest, AWrongKeyReachesOnErrorWithTheServicesBody) {
  Unsplash source("not-the-key");
  auto collections = std::make_shared<Recorded<Collections>>();
  auto photos = std::make_shared<Recorded<Photos>>();
  // Both requests are under way at once on the same executor, so the wait below covers both and
  // assumes no order between them.
  source.getCollections("coloring_quorvel", *host, recordInto(collections));
  source.getCollectionPhotos("space", 1, 10, *host, recordInto(photos));
  ASSERT_TRUE(stepUntil([&] { return collections->finished() && photos->finished(); }));
  // The listener gets the body of the answer unchanged, not a message made up by the client.
  const std::string body = R"({"errors":["OAuth error: The access token is invalid"]})";
  EXPECT_EQ(collections->errors, std::vector<std::string>{body});
  EXPECT_EQ(photos->errors, std::vector<std::string>{body});
  EXPECT_FALSE(collections->result);
}

TEST_F(UnsplashTest, NamesInTheAddressCannotChangeThePath) {
  Unsplash source(kTestAccessKey);
  struct Case {
    std::string id;
    std::string path;  // as the server is asked
  };
  // A slash or question mark in an id is percent-encoded, so the id stays one segment of the path.
  // Dots are encoded only when the whole id is "." or "..", since those segments have a meaning of
  // their own when an address is resolved. Within a longer id such as "a..b" they stay as they
  // are.
  const Case cases[] = {
      {"space/../../users/coloring_quorvel?x=",
       "/collections/space%2F..%2F..%2Fusers%2Fcoloring_quorvel%3Fx%3D/photos?page=1"},
      {"..", "/collections/%2E%2E/photos?page=1"},  // would be resolved to /photos
      {".", "/collections/%2E/photos?page=1"},
      {"a..b", "/collections/a..b/photos?page=1"},
  };
  for (const auto& c : cases) {
    auto recorded = std::make_shared<Recorded<Photos>>();
    source.getCollectionPhotos(c.id, 1, 10, *host, recordInto(recorded));
    ASSERT_TRUE(stepUntil([&] { return recorded->finished(); }));
    // rfind with position 0 can match only at the start, so this is a prefix test. It leaves the
    // parameters after page=1 open.
    EXPECT_EQ(server->requests().back().path.rfind(c.path, 0), 0u)
        << server->requests().back().path;
    EXPECT_EQ(recorded->errors.size(), 1u) << c.id;  // no such collection
  }
  auto collections = std::make_shared<Recorded<Collections>>();
  // The account name goes into the path as well and needs the same encoding as a collection id.
  source.getCollections("..", *host, recordInto(collections));
  ASSERT_TRUE(stepUntil([&] { return collections->finished(); }));
  EXPECT_EQ(server->requests().back().path, "/users/%2E%2E/collections");
}

TEST_F(UnsplashTest, TheDownloadTriggerPingsTheDownloadLocationOnce) {
  Unsplash source(kTestAccessKey);
  auto photos = std::make_shared<Recorded<Photos>>();
  // The download location is taken from a listed photo, so a list has to be fetched first.
  source.getCollectionPhotos("food", 1, 10, *host, recordInto(photos));
  ASSERT_TRUE(stepUntil([&] { return photos->finished(); }));
  ASSERT_TRUE(photos->result && !photos->result->empty());
  const auto& photo = *photos->result->front();
  // Listing a photo must not count as downloading it.
  EXPECT_EQ(server->downloadHits(photo.getStringId()), 0);
  // This call takes no listener, so the server's hit counter is the only sign that the ping
  // arrived.
  source.triggerDownload(photo.getLinks().getDownloadLocation());
  ASSERT_TRUE(stepUntil([&] { return server->downloadHits(photo.getStringId()) == 1; }));
  // Waiting until the shared client is idle gives a surplus request time to arrive. Reading the
  // counter at the first hit alone would miss a second ping.
  EXPECT_TRUE(stepUntil([] { return engine::http::HttpClient::shared().activeCount() == 0; }));
  EXPECT_EQ(server->downloadHits(photo.getStringId()), 1);
}

TEST_F(UnsplashTest, PictureAddressesSetTheLongerSide) {
  Unsplash source(kTestAccessKey);
  auto photos = std::make_shared<Recorded<Photos>>();
  source.getCollectionPhotos("space", 1, 4, *host, recordInto(photos));
  ASSERT_TRUE(stepUntil([&] { return photos->finished(); }));
  ASSERT_TRUE(photos->result);
  ASSERT_EQ(photos->result->size(), 4u);
  // The medium address asks for 640 on the longer side. For the rocket the height follows as 640 *
  // 2670 / 4000 = 427.2, so 427 is expected. Index 2 is left out.
  struct Case {
    size_t index;
    const char* suffix;
    int width, height;  // of the picture served for the medium address
  };
  // rocket 4000 x 2670 (landscape), astronaut 3000 x 3000 (square), coffee 3000 x 4000 (portrait).
  for (const Case c :
       {Case{0, "&w=640", 640, 427}, Case{1, "&h=640", 640, 640}, Case{3, "&h=640", 960, 640}}) {
    const auto& photo = *(*photos->result)[c.index];
    const std::string address = photo.getMediumURL();
    // The suffix is six characters long. On a shorter address the unsigned subtraction below would
    // wrap around and substr would throw.
    ASSERT_GE(address.size(), 6u);
    EXPECT_EQ(address.substr(address.size() - 6), c.suffix) << address;
    EXPECT_EQ(photo.getCustomImageURL(1280), photo.getImageHD());
    auto picture = std::make_shared<Recorded<Picture>>();
    // The address already carries a query, so a further parameter can simply be appended with "&".
    auto downloader = DownloaderHttpPicture::make(address + "&sat=70");
    // The listener is attached before the download starts, so that its outcome cannot be missed.
    downloader->SetOnDownloadListener(recordInto(picture));
    downloader->init();
    downloader->download();
    ASSERT_TRUE(stepUntil([&] { return picture->finished(); }));
    ASSERT_TRUE(picture->result) << address;
    EXPECT_EQ((*picture->result)->width, c.width) << address;
    EXPECT_EQ((*picture->result)->height, c.height) << address;
  }
}

TEST_F(UnsplashTest, TheOwnSearchKeepsItsAnswerAndHistory) {
  Unsplash source(kTestAccessKey);
  auto recorded = std::make_shared<Recorded<UnsplashResponse>>();
  // Unlike the collection calls, the search takes its listener, query and paging from the source
  // itself, so all of them are set before searchImage.
  source.setOnDownloadListener(recordInto(recorded));
  source.setQuery("chelsea");
  source.setPerPage(4);
  source.setPage(2);
  source.searchImage();
  ASSERT_TRUE(stepUntil([&] { return recorded->finished(); }));
  ASSERT_TRUE(recorded->result);
  // The answer reaches the listener and is also kept by the source, and both must agree.
  EXPECT_EQ(source.getResponse().getTotal(), recorded->result->getTotal());
  EXPECT_GT(recorded->result->getTotal(), 4);
  // The page count rounds up: a total of 9 would give (9 + 3) / 4 = 3 pages, while 8 gives 2.
  EXPECT_EQ(recorded->result->getPageCount(4), (recorded->result->getTotal() + 3) / 4);
  EXPECT_EQ(recorded->result->getResults().size(), 4u);
  ASSERT_EQ(source.getHistory().size(), 1u);
  EXPECT_EQ(source.getHistory()[0].query, "chelsea");
  EXPECT_EQ(server->requests().back().path, "/search/photos?query=chelsea&page=2&per_page=4");
}

TEST_F(UnsplashTest, TheApiAddressComesFromTheSettings) {
  Unsplash fromEnvironment(kTestAccessKey);
  EXPECT_EQ(fromEnvironment.getApiBase(), server->baseUrl());

  // With the variable gone, a newly made source falls back to the built-in address. This changes
  // the environment of the whole process, not just of this test.
  unsetenv("QUORVEL_PHOTO_API_BASE");
  EXPECT_EQ(Unsplash(kTestAccessKey).getApiBase(), "https://api.unsplash.com");
  // The temporary stream is destroyed at the end of this statement, which writes and closes the
  // file before the next source is made. The slash at the end of the setting must be dropped, or
  // joined paths would start with two.
  std::ofstream(home.file("settings.json")) << R"({"photo_api_base": "http://127.0.0.1:9/"})";
  EXPECT_EQ(Unsplash(kTestAccessKey).getApiBase(), "http://127.0.0.1:9");

  // The description of the setting masks its value, while get returns it in full.
  EXPECT_EQ(engine::AppSettings::describe(kPhotoApiKey), "<secret>");
  EXPECT_EQ(engine::AppSettings::get(kPhotoApiKey), "mQ2oG5lPcX0gGz9Ho-Yw6Bn5Fm_Zg3Ae4Rb3Km2Zvxb");
  EXPECT_EQ(fromEnvironment.getHostName(), "Unsplash");
  EXPECT_EQ(fromEnvironment.getHostUrl(),
            "https://unsplash.com?utm_source={0}&utm_medium=referral");
}

}  // namespace
