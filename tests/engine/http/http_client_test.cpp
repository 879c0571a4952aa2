/*
 * Runs HttpClient and HttpRequest against a PhotoApiServer that is started once for the suite,
 * with a fresh client for each test. A test makes a request, sends it with a completion and then
 * polls the client until the completion has come. The completed flag ends that polling, so a test
 * that sends several requests in turn has to clear it between them. Time-outs are checked on a
 * clock that the test moves by hand, while the loops that wait for the network keep deadlines in
 * real time.
 */
#include "engine/http/http_client.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/http/http_request.hpp"
#include "photo_api_server.hpp"

using engine::http::HttpClient;
using engine::http::HttpMethod;
using engine::http::HttpRequest;

namespace {

// The server is static and shared by the tests, while the client, the flags and the clock are new
// for each one.
class HttpClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = new quorvel::testing::PhotoApiServer("test-key");
    ASSERT_TRUE(server->start());
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  // The path is appended to the base address unchanged, so it begins with a slash and carries its
  // own query.
  std::shared_ptr<HttpRequest> request(const std::string& path,
                                       HttpMethod method = HttpMethod::Get) {
    auto r = HttpRequest::make(method, server->baseUrl() + path);
    EXPECT_TRUE(r);
    return r;
  }

  // Polls the way a frame loop would, until the request completes or the deadline passes.
  void runUntilDone(const std::shared_ptr<HttpRequest>& r, std::vector<float>* progress = nullptr) {
    // This deadline runs on the real clock even when the test drives the client's, so a completion
    // that never comes fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!completed && std::chrono::steady_clock::now() < deadline) {
      client.pollWaiting(20);
      // Progress is sampled only while the request runs. The value after completion is left for
      // the test to check.
      if (progress && !r->isDone()) progress->push_back(r->downloadProgress());
    }
    ASSERT_TRUE(completed) << "no completion for " << r->url();
  }

  bool sendCounting(const std::shared_ptr<HttpRequest>& r) {
    // completions goes on counting through the whole test, while completed is cleared between
    // requests. A completion that came twice would show in the count but not in the flag.
    return r->send(client, [this](HttpRequest&) { ++completions, completed = true; });
  }

  // Time-outs are measured on this clock once a test drives it: it moves only when told.
  void driveClock() {
    // The clock reads the member at each call, so assigning clockMs is enough to move the client's
    // time.
    client.setClock([this] { return clockMs; });
  }

  static quorvel::testing::PhotoApiServer* server;
  // Declared before the client and so destroyed after it, because the clock given to the client
  // reads this member.
  int64_t clockMs = 0;
  HttpClient client;
  bool completed = false;
  int completions = 0;
};

quorvel::testing::PhotoApiServer* HttpClientTest::server = nullptr;

TEST_F(HttpClientTest, GetCarriesTheHeadersAndDeliversTheWholeBody) {
  auto r = request("/collections/space/photos?page=1&per_page=3");
  ASSERT_TRUE(r->setHeader("Authorization", "Client-ID test-key"));
  ASSERT_TRUE(r->setHeader("Accept-Version", "v1"));
  ASSERT_TRUE(sendCounting(r));
  EXPECT_TRUE(r->isRunning());
  runUntilDone(r);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(r->statusCode(), 200);
  EXPECT_TRUE(r->error().empty());
  EXPECT_EQ(r->bytesReceived(), r->body().size());
  // Searching backwards from position 0 can match only at the very start, which makes this a test
  // for a prefix.
  EXPECT_EQ(r->bodyText().rfind("[{\"id\":\"space00\"", 0), 0u) << r->bodyText().substr(0, 80);
  EXPECT_FLOAT_EQ(r->downloadProgress(), 1.0f);
  EXPECT_EQ(client.activeCount(), 0u);
  // The server's record is shared by the suite, so only its last entry belongs to this request.
  const auto seen = server->requests().back();
  EXPECT_EQ(seen.authorization, "Client-ID test-key");
  EXPECT_EQ(seen.acceptVersion, "v1");
}

TEST_F(HttpClientTest, ErrorAnswersKeepTheirStatusAndBody) {
  struct Case {
    std::string path;
    int status;
    std::string bodyStart;
  };
  const Case cases[] = {
      {"/no/such/page", 404, "<!DOCTYPE html>"},
      {"/users/coloring_quorvel/collections", 401, R"({"errors":["OAuth error)"},
  };
  for (const auto& c : cases) {
    // Without this the second case would find the flag still set and would not poll at all.
    completed = false;
    auto r = request(c.path);
    r->setHeader("Authorization", "Client-ID wrong-key");
    ASSERT_TRUE(sendCounting(r));
    runUntilDone(r);
    EXPECT_EQ(r->statusCode(), c.status) << c.path;
    EXPECT_EQ(r->bodyText().rfind(c.bodyStart, 0), 0u) << r->bodyText();
    // An error status is still a complete answer. error() stays empty for it and is filled only
    // when no usable answer arrived.
    EXPECT_TRUE(r->error().empty()) << c.path;
  }
}

TEST_F(HttpClientTest, NoAnswerGivesNoStatus) {
  const std::string urls[] = {server->hangupUrl(),     // closed without a byte of answer
                              "http://127.0.0.1:1/"};  // nobody listening
  for (const std::string& url : urls) {
    completed = false;
    auto r = HttpRequest::make(HttpMethod::Get, url);
    ASSERT_TRUE(r);
    ASSERT_TRUE(sendCounting(r));
    runUntilDone(r);
    // A closed connection and a refused one look the same to the caller: no status, and a text
    // that says why.
    EXPECT_EQ(r->statusCode(), HttpRequest::kNoStatus) << url;
    EXPECT_FALSE(r->error().empty()) << url;
  }
}

TEST_F(HttpClientTest, TheTimeOutBoundsTheWholeRequestHoweverLiveTheAnswer) {
  struct Case {
    std::string path;
    int timeoutMs;
    int64_t boundMs;  // the time-out in whole seconds, rounded up
    bool trickles;
  };
  const Case cases[] = {
      {"/slow?ms=3000", 1000, 1000, false},        // silent
      {"/trickle?every_ms=20", 1500, 2000, true},  // two bytes at a time, for ever
  };
  driveClock();
  for (const auto& c : cases) {
    completed = false;
    // The clock goes back to 0 before the request is sent, so the limit can be compared with
    // clockMs directly.
    clockMs = 0;
    auto r = request(c.path);
    r->setTimeoutMs(c.timeoutMs);
    ASSERT_TRUE(sendCounting(r));
    if (c.trickles) {
      // The bytes need real time to arrive while the client's clock stands at 0. Waiting for six
      // of them, three portions of two, proves that the answer is under way before the clock
      // moves.
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (r->bytesReceived() < 6 && std::chrono::steady_clock::now() < giveUp)
        client.pollWaiting(20);
      ASSERT_GE(r->bytesReceived(), 6u) << "the answer is not arriving";
    }
    // Checks both sides of the limit. A time-out of 1500 ms is rounded up to 2 s, so the request
    // still runs at 1999 and ends at 2000, although bytes kept coming.
    clockMs = c.boundMs - 1;
    client.poll();
    EXPECT_TRUE(r->isRunning()) << c.path;
    EXPECT_FALSE(completed) << c.path;
    clockMs = c.boundMs;
    client.poll();
    EXPECT_TRUE(completed) << c.path;
    EXPECT_FALSE(r->isRunning()) << c.path;
    EXPECT_EQ(r->statusCode(), HttpRequest::kNoStatus) << c.path;
    EXPECT_EQ(r->error(), "no complete answer within " + std::to_string(c.boundMs / 1000) + " s");
  }
  EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(HttpClientTest, PostSendsAFormBodyEmptyByDefault) {
  auto empty = request("/echo", HttpMethod::Post);
  ASSERT_TRUE(sendCounting(empty));
  runUntilDone(empty);
  EXPECT_EQ(empty->statusCode(), 200);
  // The echo is the content type, a bar and the body. Nothing follows the bar here, so an empty
  // POST still names the form type.
  EXPECT_EQ(empty->bodyText(), "application/x-www-form-urlencoded|");

  completed = false;
  auto withBody = request("/echo", HttpMethod::Post);
  const std::string json = R"({"a":1})";
  withBody->setBody({json.begin(), json.end()}, "application/json");
  ASSERT_TRUE(sendCounting(withBody));
  runUntilDone(withBody);
  EXPECT_EQ(withBody->bodyText(), "application/json|" + json);
}

TEST_F(HttpClientTest, PictureProgressRisesToOne) {
  auto r = request("/pictures/rocket?ixid=x&w=2048");
  std::vector<float> progress;
  ASSERT_TRUE(sendCounting(r));
  runUntilDone(r, &progress);
  EXPECT_EQ(r->statusCode(), 200);
  EXPECT_GT(r->bytesReceived(), 10000u);
  // Equal neighbours count as sorted, so polls that brought no new bytes are allowed; only a step
  // backwards fails.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  for (float p : progress) EXPECT_TRUE(p >= 0.0f && p <= 1.0f) << p;
  EXPECT_FLOAT_EQ(r->downloadProgress(), 1.0f);
}

TEST_F(HttpClientTest, AbortedRequestsNeverComplete) {
  auto slow = request("/slow?ms=300");
  ASSERT_TRUE(sendCounting(slow));
  // Polls once so that the abort meets a request already handed to the client and worked on.
  client.pollWaiting(20);
  slow->abort();
  slow->abort();  // twice is harmless
  EXPECT_FALSE(slow->isRunning());
  EXPECT_EQ(client.activeCount(), 0u);

  // A completion may abort a request that ended in the same poll: two silent requests whose
  // time-outs run out together.
  driveClock();
  auto first = request("/slow?ms=3000");
  auto second = request("/slow?ms=3000");
  int secondCompletions = 0;
  // The first completion aborts the second request, whose own time-out is due in the same poll.
  // The client must therefore check again before each completion that it is still wanted.
  ASSERT_TRUE(first->send(client, [&](HttpRequest&) { second->abort(), completed = true; }));
  ASSERT_TRUE(second->send(client, [&](HttpRequest&) { ++secondCompletions; }));
  // Neither request sets a time-out, so this jump ends them only as long as the default is no
  // longer than 5 s.
  clockMs = 5000;
  client.poll();
  EXPECT_TRUE(completed);
  EXPECT_TRUE(second->isDone());  // it ended in that poll, and its completion was dropped
  // Further polls would bring out a completion that was merely put off and not dropped.
  for (int i = 0; i < 5; ++i) client.poll();
  // Only the request aborted at the start of the test counts here; the other two have completions
  // of their own.
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(secondCompletions, 0);
  EXPECT_EQ(client.activeCount(), 0u);
}

// What a downloader is to its request: the completion owns it, and its end aborts the request.
struct AbortsOnDestruction {
  std::shared_ptr<HttpRequest> request;
  // Runs while the completion is being destroyed, so abort() is entered again on a request that is
  // just ending.
  ~AbortsOnDestruction() { request->abort(); }
};

TEST_F(HttpClientTest, ACompletionWhoseEndAbortsTheRequestAgainGoesOnce) {
  // Abort by hand, and the client's teardown with the request still running (a game that quits
  // while the gallery still asks for its collections).
  for (const bool byTeardown : {false, true}) {
    SCOPED_TRACE(byTeardown ? "teardown" : "abort");
    // A client of its own, because the teardown case has to destroy it while the request is still
    // running.
    auto own = std::make_unique<HttpClient>();
    auto slow = HttpRequest::make(HttpMethod::Get, server->baseUrl() + "/slow?ms=3000");
    // This makes a ring: the request holds the completion, the completion holds the owner, and the
    // owner holds the request. Ending the request has to drop the completion, which breaks the
    // ring and calls abort() a second time.
    auto owner = std::make_shared<AbortsOnDestruction>(AbortsOnDestruction{slow});
    ASSERT_TRUE(slow->send(*own, [owner](HttpRequest&) {}));
    owner.reset();  // the completion holds the last one
    if (byTeardown)
      own.reset();
    else
      slow->abort();
    // The test's own pointer keeps the request alive, so it can be asked even after its client is
    // gone.
    EXPECT_FALSE(slow->isRunning());
  }
}

TEST_F(HttpClientTest, UnusableAddressesAndHeadersAreRefused) {
  for (const char* url :
       {"ftp://127.0.0.1/x", "file:///etc/passwd", "not an address", "", "http://"}) {
    std::string why;
    // A refused address gives a null request, and the optional last argument receives the reason.
    EXPECT_FALSE(HttpRequest::make(HttpMethod::Get, url, &why)) << url;
    EXPECT_FALSE(why.empty()) << url;
  }
  auto r = request("/x");
  // A line break inside a value would start another header line, so the whole header is refused.
  // Names follow the same rule and may not be empty, while an empty value is allowed.
  EXPECT_FALSE(r->setHeader("Authorization", "Client-ID k\r\nX-Injected: 1"));
  EXPECT_FALSE(r->setHeader("Bad\nName", "v"));
  EXPECT_FALSE(r->setHeader("", "v"));
  EXPECT_TRUE(r->setHeader("Empty", ""));
}

TEST_F(HttpClientTest, AnswersBeyondTheSizeLimitCountAsNotArrived) {
  auto r = request("/pictures/rocket?ixid=x&w=640");
  r->setMaxBodyBytes(1000);
  ASSERT_TRUE(sendCounting(r));
  runUntilDone(r);
  // The server did answer, but a body over the limit discards the status too, so a caller cannot
  // take a cut-off picture for a good one.
  EXPECT_EQ(r->statusCode(), HttpRequest::kNoStatus);
  EXPECT_NE(r->error().find("larger than 1000"), std::string::npos) << r->error();
}

}  // namespace
