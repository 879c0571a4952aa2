// The local photo-API server as run by hand: `photo-api-server --port N` answers the game's
// default key until it is stopped.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "engine/http/http_client.hpp"
#include "engine/http/http_request.hpp"
#include "media/unsplash/unsplash_settings.hpp"

namespace {

// Stops the server however the test ends.
struct ServerProcess {
  // Zero means that there is no child to stop.
  pid_t pid = 0;
  ~ServerProcess() {
    // kill with pid 0 would signal the test's own process group, and with -1 every process it may
    // signal.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
};

TEST(PhotoApiServerProgramTest, ServesTheDefaultKeyUntilStopped) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The pipe's write end becomes the child's standard output, so the banner can be read here.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string program = QUORVEL_PHOTO_API_SERVER;
  // Port 0 lets the system choose a free port; the real one is taken from the banner.
  std::string portFlag = "--port", port = "0";
  char* argv[] = {program.data(), portFlag.data(), port.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ServerProcess running{pid};
  // With this copy of the write end open, the read loop would never see end of file if the server
  // died before finishing its line.
  close(out[1]);

  // "photo-api-server: http://127.0.0.1:PORT (...)"
  std::string banner;
  char c = 0;
  while (read(out[0], &c, 1) == 1 && c != '\n') banner += c;
  close(out[0]);
  const size_t at = banner.find("http://");
  ASSERT_NE(at, std::string::npos) << banner;
  const std::string base = banner.substr(at, banner.find(' ', at) - at);

  auto client = std::make_unique<engine::http::HttpClient>();
  auto request = engine::http::HttpRequest::make(engine::http::HttpMethod::Get,
                                                 base + "/users/coloring_quorvel/collections");
  ASSERT_TRUE(request);
  request->setHeader(
      "Authorization",
      "Client-ID " + std::string(tavo::media::provider::unsplash::kPhotoApiKey.defaultValue));
  bool done = false;
  ASSERT_TRUE(request->send(*client, [&](engine::http::HttpRequest&) { done = true; }));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done && std::chrono::steady_clock::now() < deadline) client->pollWaiting(20);
  EXPECT_EQ(request->statusCode(), 200);
  EXPECT_NE(request->bodyText().find("\"animals\""), std::string::npos);
  client.reset();  // closes the kept-alive connection

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The child has been collected and its pid may be reused, so the destructor must not signal it.
  running.pid = 0;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
