/*
 * Drives HTTP and file downloaders from start to end and checks what their listeners hear, how
 * often and in which order. A test builds a downloader for a server route or a path, attaches a
 * recording listener and starts it; over HTTP it then steps frames until the record holds a result
 * or an error. The assertions read that record, the downloader's getters and the captured log. The
 * HTTP tests share one process-wide client, so a clock set on it or a request left running there
 * would reach into later tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "media/download/content_prepare_json.hpp"
#include "media/download/download_errors.hpp"
#include "media/download/downloader_picture.hpp"
#include "media_fixture.hpp"

using namespace tavo::media::provider;
using quorvel::testing::MediaTest;
using quorvel::testing::Recorded;
using quorvel::testing::recordInto;

namespace {

using Bytes = std::vector<uint8_t>;

// Records the bytes it is given and hands them on unchanged.
class ContentPrepareBytes : public IContentPrepare<Bytes> {
 public:
  // Keeps the announced length apart from the copied bytes, so a test can compare the two.
  Bytes Content(std::span<const uint8_t> data, int length) override {
    lengths.push_back(length);
    return {data.begin(), data.end()};
  }
  // One entry for each call, so the vector also tells how often the preparer ran: {0} means a
  // single call with no data.
  std::vector<int> lengths;
};

class DownloaderTest : public MediaTest {
 protected:
  // Attaches the recorder before init, because init itself can report an error. A timeout is noted
  // as a failure but does not stop the test, and the unfinished record is returned, so callers
  // must check it before they read its result.
  template <class T>
  std::shared_ptr<Recorded<T>> run(const std::shared_ptr<Downloader<T>>& downloader) {
    // Shared with the listener's callbacks, so the record stays alive whichever side lets go of it
    // last.
    auto recorded = std::make_shared<Recorded<T>>();
    downloader->SetOnDownloadListener(recordInto(recorded));
    downloader->init();
    downloader->download();
    EXPECT_TRUE(stepUntil([&] { return recorded->finished(); })) << downloader->getUrl();
    return recorded;
  }
};

TEST_F(DownloaderTest, APictureArrivesAfterRisingProgressAndOneFinalOne) {
  auto downloader = DownloaderHttpPicture::make(url("/pictures/rocket?ixid=x&w=2048"));
  auto recorded = run<Picture>(downloader);
  ASSERT_EQ(recorded->events.back(), "download");
  EXPECT_EQ(recorded->count("progress 1"), 1);
  // The answer is the last event, so the final progress has to sit right before it, at size - 2.
  EXPECT_EQ(recorded->events[recorded->events.size() - 2], "progress 1");
  // is_sorted accepts equal neighbours: a repeated value passes, a falling one fails.
  EXPECT_TRUE(std::is_sorted(recorded->progress.begin(), recorded->progress.end()));
  // The star opens the optional; the Picture inside is pointer-like and could still be null, so it
  // is checked before width is read.
  ASSERT_TRUE(*recorded->result);
  EXPECT_EQ((*recorded->result)->width, 2048);
  // The integer arithmetic gives 1748992 / 1280 = 1366, and the tolerance of 2 leaves room for
  // rounding in the scaled height.
  EXPECT_NEAR((*recorded->result)->height, 2048 * 854 / 1280, 2);  // the sample is 1280 x 854
  EXPECT_TRUE(downloader->getIsDownload());
  EXPECT_GT(downloader->getContentLength(), 10000);
}

TEST_F(DownloaderTest, AnErrorAnswerReachesOnErrorWithItsBody) {
  struct Case {
    std::string path;
    std::string bodyStart;
  };
  const Case cases[] = {
      {"/no/such/page", "<!DOCTYPE html>"},                                   // HTML 404
      {"/users/coloring_quorvel/collections", R"({"errors":["OAuth error)"},  // 401, no key sent
  };
  for (const auto& c : cases) {
    auto recorded = run<Picture>(DownloaderHttpPicture::make(url(c.path)));
    // Fatal on purpose of the next line, which reads errors[0] and needs it to exist.
    ASSERT_EQ(recorded->errors.size(), 1u) << c.path;
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the message begins with bodyStart.
    EXPECT_EQ(recorded->errors[0].rfind(c.bodyStart, 0), 0u) << recorded->errors[0];
    EXPECT_FALSE(recorded->result);
    // An error answer still counts as a completed transfer: the final progress comes once,
    // directly before the error.
    EXPECT_EQ(recorded->count("progress 1"), 1);
    EXPECT_EQ(recorded->events[recorded->events.size() - 2], "progress 1");
  }
  EXPECT_TRUE(log.contains("ContentPreparePicture"));  // the preparer ran on the error body
}

// None of these bodies maps to a list of strings. The first two end in the generic failure text,
// while the 401 hands the listener the body the server sent.
TEST_F(DownloaderTest, AnAnswerThePreparerCannotReadIsADownloadFailureUnlessAnErrorAnswer) {
  using Texts = std::vector<std::string>;
  struct Case {
    std::string path;
    bool withKey;
    std::string error;
  };
  const Case cases[] = {
      {"/pictures/rocket?w=64", false, kErrorDownloadFailed},        // not JSON
      {"/search/photos?query=chelsea", true, kErrorDownloadFailed},  // 200, not a list
      {"/users/coloring_quorvel/collections", false,                 // 401, not a list
       R"({"errors":["OAuth error: The access token is invalid"]})"},
  };
  for (const auto& c : cases) {
    auto downloader = DownloaderHttp<Texts>::make(url(c.path));
    // The search case needs the key to get JSON of the wrong shape; the last case leaves it out to
    // get the 401.
    if (c.withKey)
      downloader->addRequestHeader("Authorization",
                                   std::string("Client-ID ") + quorvel::testing::kTestAccessKey);
    downloader->setContentPrepare(std::make_shared<ContentPrepareJson<Texts>>());
    auto recorded = run<Texts>(downloader);
    // Comparing the whole vector checks the text and also that the error came exactly once.
    EXPECT_EQ(recorded->errors, std::vector<std::string>{c.error}) << c.path;
    EXPECT_EQ(recorded->count("download"), 0) << c.path;
    EXPECT_EQ(recorded->count("progress 1"), 1) << c.path;
  }
  // The log gathers over the whole loop, so both kinds of preparer failure can be looked up after
  // it.
  EXPECT_TRUE(log.contains("EXCEPTION: the answer is not JSON"));
  EXPECT_TRUE(log.contains("EXCEPTION: the JSON answer is not the kind of answer expected"));
}

TEST_F(DownloaderTest, NoAnswerIsADownloadFailureWithoutAFinalProgress) {
  // The client's time-outs are measured on this clock; it moves only when the test says.
  int64_t now = 0;
  // The lambda refers to the local variable now, so the shared client must lose this clock before
  // the test returns.
  engine::http::HttpClient::shared().setClock([&now] { return now; });
  struct Case {
    std::string url;
    int64_t clockAfterStart;  // where the clock goes once the download runs
  };
  const Case cases[] = {
      {server->hangupUrl(), 0},             // closed without an answer
      {url("/trickle?every_ms=20"), 5000},  // a live answer past the default time-out
  };
  for (const auto& c : cases) {
    // Each request starts at time 0, so clockAfterStart is also the time that passes for it: 5000
    // for the trickle, none for the hang-up.
    now = 0;
    auto downloader = DownloaderHttpPicture::make(c.url);
    // The run helper does not fit here, because the clock has to jump between the start and the
    // end of the download.
    auto recorded = std::make_shared<Recorded<Picture>>();
    downloader->SetOnDownloadListener(recordInto(recorded));
    downloader->init();
    downloader->download();
    // A condition that never holds turns this into ten plain frames, which get the request under
    // way before the clock jumps.
    stepUntil([] { return false; }, 10);
    now = c.clockAfterStart;
    EXPECT_TRUE(stepUntil([&] { return recorded->finished(); })) << c.url;
    EXPECT_EQ(recorded->errors, std::vector<std::string>{kErrorDownloadFailed}) << c.url;
    EXPECT_EQ(recorded->count("progress 1"), 0) << c.url;
    EXPECT_FALSE(downloader->getIsDownload());
  }
  // Takes the local clock away from the shared client while now still exists. The loop uses EXPECT
  // and not ASSERT, so a failed check does not skip this line.
  engine::http::HttpClient::shared().setClock({});
}

// A method, a scheme, an address and a header value that each keep the request from being built.
// The error is expected straight after init, before any frame is stepped or download is called.
TEST_F(DownloaderTest, ARequestThatCannotBeBuiltIsReportedByInit) {
  struct Case {
    std::string method;
    std::string address;
    std::pair<std::string, std::string> header;
  };
  const Case cases[] = {
      {"put", url("/echo"), {"Accept", "*/*"}},
      {"GET", "ftp://127.0.0.1/picture.jpg", {"Accept", "*/*"}},
      {"GET", "no address at all", {"Accept", "*/*"}},
      {"GET", url("/echo"), {"Authorization", "Client-ID x\r\nX-Smuggled: 1"}},
  };
  for (const auto& c : cases) {
    auto downloader = DownloaderHttpPicture::make(c.address);
    downloader->setMethod(c.method).addRequestHeader(c.header.first, c.header.second);
    auto recorded = std::make_shared<Recorded<Picture>>();
    downloader->SetOnDownloadListener(recordInto(recorded));
    downloader->init();
    EXPECT_EQ(recorded->errors, std::vector<std::string>{kErrorServerNotResponding})
        << c.method << " " << c.address;
    downloader->download();  // nothing to send: harmless
    driver.step(3);
    // Still the one error from init: neither download nor the three frames add another event.
    EXPECT_EQ(recorded->events.size(), 1u);
  }
  // A line break inside a header value would start a second header line, so the request is
  // refused, and the value must not turn up in the log either.
  EXPECT_FALSE(log.contains("X-Smuggled"));
}

TEST_F(DownloaderTest, PostIsSentWithAnEmptyFormWhateverTheLetterCase) {
  auto downloader = DownloaderHttp<Bytes>::make(url("/echo"));
  auto prepare = std::make_shared<ContentPrepareBytes>();
  downloader->setContentPrepare(prepare);
  downloader->setMethod("post").setData("not sent");
  // The caller's header map is shared, not copied; none stands for no headers.
  auto headers = std::make_shared<RequestHeaders>();
  downloader->setRequestHeaders(headers).addRequestHeader("X-Seen", "1");
  // The entry was added through the downloader and is read from the caller's map, which shows that
  // both use the same one.
  EXPECT_EQ(headers->at("X-Seen"), "1");
  downloader->setRequestHeaders(nullptr);
  auto recorded = run<Bytes>(downloader);
  ASSERT_TRUE(recorded->result);
  // The expected echo ends at the bar: the form content type is there, the text given to setData
  // is not.
  EXPECT_EQ(std::string(recorded->result->begin(), recorded->result->end()),
            "application/x-www-form-urlencoded|");
  EXPECT_EQ(prepare->lengths, std::vector<int>{int(recorded->result->size())});
}

TEST_F(DownloaderTest, ReleasingIsHarmlessAnyTimeAndSilencesARunningDownload) {
  auto idle = DownloaderHttpPicture::make(url("/slow?ms=300"));
  idle->release();  // before init
  idle->init();
  idle->release();
  idle->release();  // twice

  // Two downloads of the same slow answer; the released one must stay silent until well after
  // its twin has had the answer.
  auto released = DownloaderHttpPicture::make(url("/slow?ms=300"));
  auto twin = DownloaderHttpPicture::make(url("/slow?ms=300"));
  auto silent = std::make_shared<Recorded<Picture>>();
  auto answered = std::make_shared<Recorded<Picture>>();
  released->SetOnDownloadListener(recordInto(silent));
  twin->SetOnDownloadListener(recordInto(answered));
  for (const auto& downloader : {released, twin}) {
    downloader->init();
    downloader->download();
  }
  // Three frames only, because the release has to fall while both requests are still running.
  stepUntil([] { return false; }, 3);
  released->release();
  // Progress may have been heard before the release, so silence means that this count stays the
  // same, not that it is zero.
  const size_t eventsAtRelease = silent->events.size();
  // Only the twin's request is left, so release takes effect at once, without a frame in between.
  EXPECT_EQ(engine::http::HttpClient::shared().activeCount(), 1u);
  ASSERT_TRUE(stepUntil([&] { return answered->finished(); }));
  EXPECT_EQ(answered->count("download"), 1);  // the answer came
  // Ten more frames give a late callback of the released download the chance to show itself.
  driver.step(10);
  EXPECT_EQ(silent->events.size(), eventsAtRelease);
  EXPECT_FALSE(silent->finished());
  EXPECT_EQ(engine::http::HttpClient::shared().activeCount(), 0u);
}

TEST_F(DownloaderTest, AListenerMayStartItsDownloaderOverFromTheAnswer) {
  auto downloader = DownloaderHttpPicture::make(url("/no/such/page"));
  auto recorded = std::make_shared<Recorded<Picture>>();
  auto listener = recordInto(recorded);
  // Copies the recording callback before it is replaced, so the new one can record the error first
  // and then start over.
  auto onError = listener->onError;
  listener->onError = [&, onError](const std::string& error) {
    onError(error);
    // This runs inside the failed download's own callback, so the downloader must allow a new
    // address, init and download before that callback has returned.
    downloader->setUrl(url("/pictures/astronaut?w=32"));
    downloader->init();
    downloader->download();
  };
  downloader->SetOnDownloadListener(listener);
  downloader->init();
  downloader->download();
  // Waits for a result and not for finished(), which already holds after the first error.
  ASSERT_TRUE(stepUntil([&] { return recorded->result.has_value(); }));
  EXPECT_EQ((*recorded->result)->width, 32);
  EXPECT_EQ(recorded->errors.size(), 1u);
}

TEST_F(DownloaderTest, WithoutAListenerResultsAreDropped) {
  auto downloader = DownloaderHttpPicture::make(url("/pictures/chelsea?w=64"));
  downloader->init();
  downloader->download();
  // There is no record to watch here, so the downloader's own flag tells when the answer has come.
  EXPECT_TRUE(stepUntil([&] { return downloader->getIsDownload(); }));
  // Also waits for the request to leave the shared client, so later tests that count active
  // requests do not find it there.
  EXPECT_TRUE(stepUntil([] { return engine::http::HttpClient::shared().activeCount() == 0; }));
}

TEST_F(DownloaderTest, AFileDownloadHandsOverTheWholeFileOrNothing) {
  // A saved colouring: a JPEG with its record behind it decodes as the picture.
  std::ifstream in(std::string(QUORVEL_SAMPLES) + "/scaled/coffee_640.jpg", std::ios::binary);
  // Stream buffer iterators keep whitespace bytes, which formatted reading would skip and so
  // damage the JPEG.
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  bytes += R"({"urlImage":"http://x"})";
  auto& storage = tavo::base::io::Storage::Get();
  const std::string path = storage.saveString(bytes, "save/coloring_2026-01-01_10-00-00.jpg");

  struct Case {
    std::string url;
    int width;
  };
  // The first three cases name the same file in different ways; the last names no file and still
  // yields a picture, the placeholder.
  const Case cases[] = {{path, 640},
                        {"file:" + path, 640},
                        {"save/coloring_2026-01-01_10-00-00.jpg", 640},
                        {"save/missing.jpg", ContentPreparePicture::kUndecodableSide}};
  for (const auto& c : cases) {
    auto recorded = std::make_shared<Recorded<Picture>>();
    auto downloader = DownloaderFilePicture::make(c.url);
    downloader->SetOnDownloadListener(recordInto(recorded));
    downloader->init();
    downloader->download();  // synchronous
    // The single event shows that a file download reports no progress, and no error for the
    // missing file either.
    ASSERT_EQ(recorded->events, std::vector<std::string>{"download"}) << c.url;
    ASSERT_TRUE(*recorded->result);
    EXPECT_EQ((*recorded->result)->width, c.width) << c.url;
  }

  auto prepare = std::make_shared<ContentPrepareBytes>();
  auto missing = DownloaderFile<Bytes>::make("save/missing.jpg");
  auto recorded = std::make_shared<Recorded<Bytes>>();
  missing->setContentPrepare(prepare);
  missing->SetOnDownloadListener(recordInto(recorded));
  // A file download works without a call to init before it.
  missing->download();
  // The missing file reaches the preparer as one call with empty data, and its empty result is
  // then delivered as a normal download.
  EXPECT_EQ(prepare->lengths, std::vector<int>{0});
  EXPECT_TRUE(recorded->result && recorded->result->empty());
  EXPECT_TRUE(recorded->errors.empty());

  // A preparer that fails on the file is logged, not thrown at the caller.
  auto json = DownloaderFile<std::vector<std::string>>::make(path);
  auto nothing = std::make_shared<Recorded<std::vector<std::string>>>();
  json->setContentPrepare(std::make_shared<ContentPrepareJson<std::vector<std::string>>>());
  json->SetOnDownloadListener(recordInto(nothing));
  json->download();
  // The listener hears nothing at all, neither result nor error, whereas an HTTP download reports
  // an error when its preparer fails.
  EXPECT_TRUE(nothing->events.empty());
  EXPECT_TRUE(log.contains("EXCEPTION: the answer is not JSON"));
}

TEST_F(DownloaderTest, UndecodablePicturesGiveTheSmallPlaceholder) {
  const std::vector<uint8_t> oversizedPng = {
      0x89, 'P',  'N',  'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
      0,    0x23, 0x28, 0,   0,    0x23, 0x28, 8,    6, 0, 0, 0,  0,   0,   0,   0};
  const std::vector<std::vector<uint8_t>> inputs = {
      {}, {'<', 'h', 't', 'm', 'l', '>'}, oversizedPng};
  for (const auto& input : inputs) {
    auto picture = ContentPreparePicture().Content(input, int(input.size()));
    ASSERT_TRUE(picture);
    // Undecodable input gives a real 2 x 2 picture instead of null, so users of the result always
    // have something to show.
    EXPECT_EQ(picture->width, 2);
    EXPECT_EQ(picture->height, 2);
  }
  // Counts the lines because contains would be satisfied by one, even if the other two inputs left
  // no trace.
  EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                          [](const auto& l) {
                            return l.text.find("ContentPreparePicture") != std::string::npos;
                          }),
            3);
}

}  // namespace
