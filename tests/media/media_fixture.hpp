#pragma once
// A fresh headless engine, app folder and Storage for one test, a local photo-API server for the
// whole suite (the photo API base address points at it), and listeners that record what they
// are told, in order.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/engine_fixture.hpp"
#include "common/log_recorder.hpp"
#include "engine/http/http_client.hpp"
#include "io/fresh_app_folder.hpp"
#include "io/storage.hpp"
#include "media/listener/listeners.hpp"
#include "photo_api_server.hpp"

namespace quorvel::testing {

inline constexpr const char* kTestAccessKey = "test-key-0123456789";

template <class T>
struct Recorded {
  std::vector<std::string> events;  // "progress", "progress 1", "download", "error: ..." in order
  std::vector<float> progress;
  std::optional<T> result;
  std::vector<std::string> errors;

  bool finished() const { return result.has_value() || !errors.empty(); }
  int count(const std::string& event) const {
    return int(std::count(events.begin(), events.end(), event));
  }
};

template <class T>
std::shared_ptr<tavo::base::listener::DownloadListener<T>> recordInto(
    std::shared_ptr<Recorded<T>> into) {
  auto listener = std::make_shared<tavo::base::listener::DownloadListener<T>>();
  listener->onDownload = [into](const T& obj) {
    into->events.push_back("download");
    into->result = obj;
  };
  listener->onProgress = [into](float p) {
    into->events.push_back(p == 1.0f ? "progress 1" : "progress");
    into->progress.push_back(p);
  };
  listener->onError = [into](const std::string& e) {
    into->events.push_back("error: " + e);
    into->errors.push_back(e);
  };
  return listener;
}

class MediaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = new PhotoApiServer(kTestAccessKey);
    ASSERT_TRUE(server->start());
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  MediaTest() {
    setenv("QUORVEL_PHOTO_API_BASE", server->baseUrl().c_str(), 1);
    tavo::base::io::Storage::resetInstance();
    tavo::base::io::Storage::Get().init({"preview"}, {"save"});
  }
  ~MediaTest() override {
    unsetenv("QUORVEL_PHOTO_API_BASE");
    tavo::base::io::Storage::resetInstance();
  }

  // Steps frames until `done` holds; between frames it waits briefly for the network, as a
  // display-paced frame loop would.
  bool stepUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine::http::HttpClient::shared().wait(5);
      driver.step();
    }
    return done();
  }

  static std::string url(const std::string& path) { return server->baseUrl() + path; }

  inline static PhotoApiServer* server = nullptr;
  FreshAppFolder home;
  LogRecorder log;
  EngineDriver driver;
};

}  // namespace quorvel::testing
