#include "media/download/progress_reporter.hpp"

#include "engine/routine.hpp"
#include "parallel/main_thread_runner.hpp"

namespace tavo::media::provider {
namespace {

// Holds the request weakly: a released request is gone, and the routine ends with it.
engine::Routine reportProgress(std::weak_ptr<engine::http::HttpRequest> weak,
                               std::shared_ptr<bool> running, std::function<void(float)> report) {
  while (true) {
    {
      auto request = weak.lock();
      if (!*running || !request || request->isDone()) co_return;
      report(request->downloadProgress());
    }
    co_await engine::WaitForSeconds{0.01f};
  }
}

}  // namespace

ProgressReporter::ProgressReporter(std::weak_ptr<engine::http::HttpRequest> request,
                                   std::function<void(float)> report) {
  MainThreadRunner::get();  // the runner must exist for its queue to be drained
  MainThreadRunner::add(reportProgress(std::move(request), running, std::move(report)));
}

}  // namespace tavo::media::provider
