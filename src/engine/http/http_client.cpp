/*
 * Runs HTTP transfers on one curl multi handle, without a thread. Starting a request has it build
 * its easy handle, adds that to the multi handle and stores a shared pointer in active_. Each poll
 * then advances the transfers, gathers those that ended or ran out of time, records their results,
 * detaches them and only then calls their completion handlers. stop undoes start, both for ended
 * requests and for aborted ones.
 */
#include "engine/http/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/http/http_request.hpp"
#include "engine/runtime/engine.hpp"

namespace engine::http {

HttpClient::HttpClient() {
  // The function-local static runs curl_global_init once per process, however many clients are
  // made. If it fails, multi_ is null: start refuses requests, and poll and wait return at once.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  multi_ = initialised ? curl_multi_init() : nullptr;
}

HttpClient::HttpClient(Engine& engine) : HttpClient() {
  engine_ = &engine;
  frameService_ = engine.addFrameService([this] { poll(); });
}

HttpClient::~HttpClient() {
  if (engine_) engine_->removeFrameService(frameService_);
  while (!active_.empty()) active_.back()->abort();
  // Goes last, because each abort above still removes its easy handle from the multi handle.
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::shared() {
  if (Engine* engine = Engine::current()) return engine->services().get<HttpClient>();
  static HttpClient standalone;
  return standalone;
}

bool HttpClient::start(const std::shared_ptr<HttpRequest>& request) {
  if (!multi_) {
    request->error_ = "the HTTP client could not start";
    return false;
  }
  auto* easy = static_cast<CURL*>(request->prepareTransfer());
  if (!easy) return false;
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    request->releaseTransfer();
    request->error_ = "the HTTP client refused the transfer";
    return false;
  }
  request->client_ = this;
  // The deadline is in milliseconds but built from whole seconds: a 1500 ms time-out gives 2 s, so
  // the deadline lies 2000 ms ahead.
  request->deadline_ = clock_() + request->timeoutSeconds() * 1000;
  active_.push_back(request);
  return true;
}

int64_t HttpClient::steadyMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void HttpClient::setClock(Clock clock) { clock_ = clock ? std::move(clock) : steadyMillis; }

void HttpClient::stop(HttpRequest& request) {
  // curl wants an easy handle taken out of its multi handle before it is cleaned up, which
  // releaseTransfer does.
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request.easy_));
  request.releaseTransfer();
  request.client_ = nullptr;
  auto it = std::find_if(active_.begin(), active_.end(),
                         [&](const auto& r) { return r.get() == &request; });
  // This may drop the last reference to the request, so both callers, poll and HttpRequest::abort,
  // hold one of their own across the call.
  if (it != active_.end()) active_.erase(it);
}

void HttpClient::poll() {
  if (!multi_ || active_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);

  // Collect first: completion handlers may start or abort transfers, which changes the queue of
  // messages curl holds.
  std::vector<std::pair<std::shared_ptr<HttpRequest>, int>> ended;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    HttpRequest* raw = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
    auto it =
        std::find_if(active_.begin(), active_.end(), [&](const auto& r) { return r.get() == raw; });
    if (it != active_.end()) ended.emplace_back(*it, message->data.result);
  }
  // A request still running when its time-out has run out is ended here, however live its
  // transfer: a server that trickles an answer must not hold the game (or the converter) for ever.
  const int64_t now = clock_();
  for (const auto& request : active_) {
    const bool alreadyEnded =
        std::any_of(ended.begin(), ended.end(), [&](const auto& e) { return e.first == request; });
    if (!alreadyEnded && now >= request->deadline_)
      ended.emplace_back(request, CURLE_OPERATION_TIMEDOUT);
  }
  for (auto& [request, result] : ended) {
    // finish reads the response code from the easy handle, so it must run before stop frees it.
    request->finish(result);
    stop(*request);
  }
  for (auto& [request, result] : ended) {
    // Taken at call time: an earlier handler may have aborted this request.
    auto completion = std::exchange(request->onComplete_, nullptr);
    if (completion) completion(*request);
  }
}

void HttpClient::wait(int timeoutMs) {
  if (!multi_ || active_.empty()) return;
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, timeoutMs, nullptr);
}

void HttpClient::pollWaiting(int timeoutMs) {
  wait(timeoutMs);
  poll();
}

}  // namespace engine::http
