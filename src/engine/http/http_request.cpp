/*
 * Turns a request's fields into a curl easy handle, collects the answer's bytes as curl delivers
 * them, and translates curl's result into a status or an error text. send clears the outcome of an
 * earlier run and asks the client to start, which calls back into prepareTransfer. When the
 * transfer ends, the client calls finish and then releaseTransfer; an abort goes to
 * releaseTransfer without finish, so no result is recorded.
 */
#include "engine/http/http_request.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/http/http_client.hpp"

namespace engine::http {
namespace {

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  // Keeps std::equal, which walks the whole prefix, from reading past the end of a shorter text.
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

bool holdsLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

std::string checkUrl(const std::string& url) {
  if (!startsWithIgnoringCase(url, "http://") && !startsWithIgnoringCase(url, "https://")) {
    return "not an http:// or https:// address: " + url;
  }
  CURLU* parsed = curl_url();
  if (!parsed) return "out of memory";
  const CURLUcode code = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0);
  curl_url_cleanup(parsed);
  if (code != CURLUE_OK) return std::string("unusable address: ") + curl_url_strerror(code);
  return {};
}

}  // namespace

std::shared_ptr<HttpRequest> HttpRequest::make(HttpMethod method, std::string url,
                                               std::string* why) {
  std::string problem = checkUrl(url);
  if (!problem.empty()) {
    if (why) *why = std::move(problem);
    return nullptr;
  }
  // The constructor is private, so std::make_shared cannot reach it. A shared pointer must own the
  // request, because send and abort call shared_from_this.
  return std::shared_ptr<HttpRequest>(new HttpRequest(method, std::move(url)));
}

HttpRequest::HttpRequest(HttpMethod method, std::string url)
    : method_(method), url_(std::move(url)) {}

HttpRequest::~HttpRequest() = default;

bool HttpRequest::setHeader(std::string name, std::string value) {
  // A colon would end the header's name early and turn the rest of it into part of the value.
  if (name.empty() || holdsLineBreak(name) || holdsLineBreak(value) ||
      name.find(':') != std::string::npos) {
    return false;
  }
  headers_.emplace_back(std::move(name), std::move(value));
  return true;
}

void HttpRequest::setBody(std::vector<uint8_t> body, std::string contentType) {
  requestBody_ = std::move(body);
  contentType_ = std::move(contentType);
}

// The floor of 1 ms becomes 1 s in timeoutSeconds: (1 + 999) / 1000 = 1.
void HttpRequest::setTimeoutMs(int timeoutMs) { timeoutMs_ = std::max(1, timeoutMs); }

bool HttpRequest::send(Completion onComplete) {
  return send(HttpClient::shared(), std::move(onComplete));
}

bool HttpRequest::send(HttpClient& client, Completion onComplete) {
  // Checked before the reset below, which would otherwise wipe the answer the running transfer is
  // still collecting.
  if (client_) {
    error_ = "request is already running";
    return false;
  }
  done_ = false;
  tooLarge_ = false;
  status_ = kNoStatus;
  body_.clear();
  error_.clear();
  onComplete_ = std::move(onComplete);
  if (!client.start(shared_from_this())) {
    onComplete_ = nullptr;
    return false;
  }
  return true;
}

void HttpRequest::abort() {
  // The completion may own the last handle of whoever aborts (a downloader whose release aborts
  // again, as the client's teardown finds): it goes once this request is stopped, and the abort
  // it sets off finds nothing left to do.
  const auto completion = std::move(onComplete_);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly; poll
  // tests it before calling.
  onComplete_ = nullptr;
  if (!client_) return;
  // stop erases the client's shared pointer, which may be the last one; this copy keeps the object
  // alive until abort returns.
  auto keepAlive = shared_from_this();
  client_->stop(*this);
}

float HttpRequest::downloadProgress() const {
  // A failed request is done as well, so it also reports 1.
  if (done_) return 1.0f;
  if (!easy_) return 0.0f;
  curl_off_t length = -1;
  if (curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) !=
          CURLE_OK ||
      length <= 0) {
    return 0.0f;
  }
  static const float belowOne = std::nextafter(1.0f, 0.0f);
  // With 25 of 100 announced bytes this gives 0.25. With all 100 in but finish not yet run, the
  // cap holds it at the largest float below 1.
  return std::min(belowOne, static_cast<float>(double(body_.size()) / double(length)));
}

void* HttpRequest::prepareTransfer() {
  CURL* easy = curl_easy_init();
  if (!easy) {
    error_ = "the HTTP client could not make a transfer";
    return nullptr;
  }
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : headers_) {
    // "Name;" is curl's way to send a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    headers = curl_slist_append(headers, line.c_str());
  }
  if (method_ == HttpMethod::Post) {
    const std::string type =
        contentType_.empty() ? std::string("application/x-www-form-urlencoded") : contentType_;
    headers = curl_slist_append(headers, ("Content-Type: " + type).c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(requestBody_.size()));
    // curl does not copy these bytes, so requestBody_ must stay unchanged while the transfer runs.
    // An empty body still passes a non-null pointer, since with a null one curl would ask its read
    // callback for the data.
    curl_easy_setopt(
        easy, CURLOPT_POSTFIELDS,
        requestBody_.empty() ? "" : reinterpret_cast<const char*>(requestBody_.data()));
  }
  // curl keeps only a pointer to the list, so it has to live until releaseTransfer.
  headerList_ = headers;
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed (picture hosts redirect to their CDN), a few hops, never to another
  // kind of address.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Lets curl refuse an answer by its announced length; onBodyBytes counts the received bytes
  // itself, which covers answers that announce none.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quorvel/0.1");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBodyBytes);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  // poll reads this pointer back to find which request a finished easy handle belongs to.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  easy_ = easy;
  return easy;
}

size_t HttpRequest::onBodyBytes(char* data, size_t size, size_t count, void* target) {
  auto* request = static_cast<HttpRequest*>(target);
  const size_t bytes = size * count;
  // With a limit of 100 and 90 bytes held, a chunk of 10 still fits, while one of 11 ends the
  // transfer and none of it is stored.
  if (request->body_.size() + bytes > request->maxBodyBytes_) {
    request->tooLarge_ = true;
    return 0;  // curl ends the transfer with a write error
  }
  request->body_.insert(request->body_.end(), data, data + bytes);
  return bytes;
}

void HttpRequest::finish(int curlResult) {
  long code = 0;
  if (curlResult == CURLE_OK)
    curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &code);
  // Any HTTP status counts as an answer: a 404 sets status_ to 404 and leaves error_ empty.
  if (curlResult == CURLE_OK && code > 0) {
    status_ = static_cast<int>(code);
  } else {
    // A broken-off answer counts as none: half a body must not be taken for the whole.
    status_ = kNoStatus;
    // tooLarge_ is tested first because curl reports the refusal from onBodyBytes as a plain write
    // error, which would hide the real cause.
    if (tooLarge_ || curlResult == CURLE_FILESIZE_EXCEEDED)
      error_ = "answer larger than " + std::to_string(maxBodyBytes_) + " bytes";
    else if (curlResult == CURLE_OPERATION_TIMEDOUT)
      error_ = "no complete answer within " + std::to_string(timeoutSeconds()) + " s";
    else
      error_ = curl_easy_strerror(static_cast<CURLcode>(curlResult));
  }
  done_ = true;
}

void HttpRequest::releaseTransfer() {
  if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
  if (headerList_) curl_slist_free_all(static_cast<curl_slist*>(headerList_));
  // Cleared so that a second release does nothing and downloadProgress no longer queries a freed
  // handle.
  easy_ = nullptr;
  headerList_ = nullptr;
}

}  // namespace engine::http
