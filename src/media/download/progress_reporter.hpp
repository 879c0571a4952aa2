#pragma once
// Polls a running request's download fraction on the main-thread runner, every 0.01 s of game
// time, until the request is done or the reporter is stopped.
#include <functional>
#include <memory>

#include "engine/http/http_request.hpp"

namespace tavo::media::provider {

class ProgressReporter {
 public:
  // Starts reporting to `report` from the runner's next drain.
  ProgressReporter(std::weak_ptr<engine::http::HttpRequest> request,
                   std::function<void(float)> report);
  // Stops it: no report is made from then on.
  ~ProgressReporter() { *running = false; }
  ProgressReporter(const ProgressReporter&) = delete;
  ProgressReporter& operator=(const ProgressReporter&) = delete;

 private:
  std::shared_ptr<bool> running = std::make_shared<bool>(true);
};

}  // namespace tavo::media::provider
