/*
 * Serves a small photo API on the loopback address from JSON fixtures and sample JPEGs, along with
 * endpoints that are slow, never finish, fail or hang up. Starting it registers the routes, binds
 * the port, loads the fixtures with the bound address written into them, and then runs one thread
 * for the HTTP server and one for the socket that hangs up. A request is logged first and then
 * reaches its route, which checks the access key where the API asks for one. The log, the download
 * counts and the picture cache share one mutex, and a stop flag ends the waits that would hold up
 * shutdown.
 */
#include "photo_api_server.hpp"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/json/value.hpp"
#include "engine/picture_codec.hpp"

namespace quorvel::testing {
namespace {

constexpr const char* kBadKeyBody = R"({"errors":["OAuth error: The access token is invalid"]})";
constexpr const char* kNotFoundHtml =
    "<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head>"
    "<body><h1>Not Found</h1><p>The page you were looking for does not exist.</p></body></html>\n";
// Limits the side named in the query; the other side follows from the picture's proportions.
constexpr int kLargestPicture = 2048;

// Pages of HTML, as a web server's error page can be: a long first line (with a terminal escape
// in it), then a long trace.
const std::string kServerErrorHtml = [] {
  std::string page = "<html><head><title>500 Internal Server Error</title>\x1b[31m<style>" +
                     std::string(200, 'x') + "</style></head><body>\n";
  for (int line = 0; line < 200; ++line)
    page += "<p>at handler frame " + std::to_string(line) + "</p>\n";
  return page + "</body></html>\n";
}();

std::string readText(const std::string& path) {
  // A file that can't be opened reads as empty text, not as an error; the photo fixture and the
  // pictures are checked when they are parsed or decoded.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a `to` that contains `from` isn't replaced
  // again. `from` must not be empty, or the loop would find a match at every position.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The whole value has to be a number that fits an int: "12x", an empty value or an overflow gives
// the fallback. Negative numbers do get through, so callers limit the range themselves.
int intParam(const httplib::Request& req, const char* name, int fallback) {
  if (!req.has_param(name)) return fallback;
  const std::string value = req.get_param_value(name);
  int parsed = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  return ec == std::errc() && end == value.data() + value.size() ? parsed : fallback;
}

// Area-averaging resize; enough for serving pictures of a requested size.
engine::Image resized(const engine::Image& source, int width, int height) {
  engine::Image out{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
  for (int row = 0; row < height; ++row) {
    // The source rows that output row `row` averages, r1 excluded. Halving 1280 rows to 640, row 5
    // covers rows 10 and 11. Enlarging 2 rows to 4, row 0 would start and end at 0; the max gives
    // it one row, so the count below is never zero.
    const int r0 = row * source.height / height,
              r1 = std::max(r0 + 1, (row + 1) * source.height / height);
    for (int col = 0; col < width; ++col) {
      const int c0 = col * source.width / width,
                c1 = std::max(c0 + 1, (col + 1) * source.width / width);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c)
          for (int k = 0; k < 4; ++k) sum[k] += source.pixel(c, r)[k];
      const unsigned count = unsigned((r1 - r0) * (c1 - c0));
      for (int k = 0; k < 4; ++k)
        out.rgba[(size_t(row) * width + col) * 4 + k] = uint8_t(sum[k] / count);
    }
  }
  return out;
}

}  // namespace

struct PhotoApiServer::State {
  std::string accessKey;
  httplib::Server http;
  // This text and the photos are filled in before the listening thread starts and only read
  // afterwards, so the handlers use them without the lock.
  std::string collectionsJson;
  engine::json::Value photos;  // collection id -> array of photo records
  mutable std::mutex mutex;    // guards what follows; handlers run on the server's threads
  std::map<std::string, int> downloadHits;
  std::vector<PhotoApiRequest> requests;
  std::map<std::string, std::string> pictureCache;  // "name/w/640" -> JPEG bytes

  // On false the 401 answer is already written, and the handler must return without touching it.
  // The header has to match exactly.
  bool authorised(const httplib::Request& req, httplib::Response& res) const {
    if (req.get_header_value("Authorization") == "Client-ID " + accessKey) return true;
    res.status = 401;
    res.set_content(kBadKeyBody, "application/json");
    return false;
  }
};

PhotoApiServer::PhotoApiServer(std::string accessKey) : state_(std::make_unique<State>()) {
  state_->accessKey = std::move(accessKey);
}

// The threads use this object and its state, so they must be joined before either is destroyed.
PhotoApiServer::~PhotoApiServer() { stop(); }

// Meaningful only once `start` has bound the port.
std::string PhotoApiServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
// The path looks like an API call, but any path would do: the hang-up loop never parses what it
// receives.
std::string PhotoApiServer::hangupUrl() const {
  return "http://127.0.0.1:" + std::to_string(hangupPort_) + "/collections/space/photos";
}

// An id that was never downloaded counts as 0, and asking for it adds no entry.
int PhotoApiServer::downloadHits(const std::string& photoId) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->downloadHits.find(photoId);
  return it == state_->downloadHits.end() ? 0 : it->second;
}

// Returns a copy made under the lock, so the caller can walk it while further requests arrive.
std::vector<PhotoApiRequest> PhotoApiServer::requests() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}

bool PhotoApiServer::start(int port) {
  State& s = *state_;
  auto& http = s.http;
  http.set_keep_alive_max_count(100);
  http.set_keep_alive_timeout(1);  // so stopping never waits long on an idle client
  // Recorded before the answer is written, so a client that has its answer sees its request.
  http.set_pre_routing_handler([&s](const httplib::Request& req, httplib::Response&) {
    std::lock_guard lock(s.mutex);
    s.requests.push_back({req.target, req.get_header_value("Authorization"),
                          req.get_header_value("Accept-Version")});
    // Unhandled passes the request on to its route. Requests that are then refused with 401 or 404
    // are therefore in the log too.
    return httplib::Server::HandlerResponse::Unhandled;
  });
  http.Get(R"(/users/([^/]+)/collections)",
           [&s](const httplib::Request& req, httplib::Response& res) {
             if (!s.authorised(req, res)) return;
             if (req.matches[1] != "coloring_quorvel") {
               res.status = 404;
               res.set_content(R"({"errors":["Couldn't find User"]})", "application/json");
               return;
             }
             res.set_content(s.collectionsJson, "application/json");
           });
  http.Get(R"(/collections/([^/]+)/photos)",
           [&s](const httplib::Request& req, httplib::Response& res) {
             if (!s.authorised(req, res)) return;
             const std::string id = req.matches[1];
             const engine::json::Value* all = s.photos.find(id);
             if (!all || !all->isArray()) {
               res.status = 404;
               res.set_content(R"({"errors":["Couldn't find Collection"]})", "application/json");
               return;
             }
             const auto& items = all->items();
             // Page 0 and negative pages count as page 1.
             const long page = std::max(1, intParam(req, "page", 1));
             const long perPage = std::clamp(intParam(req, "per_page", 10), 1, 30);
             auto pageItems = engine::json::Value::array();
             // Page 3 of 25 photos at 10 a page takes indexes 20 to 24. A page past the end gives
             // an empty array, not an error.
             for (long i = (page - 1) * perPage; i < page * perPage && i < long(items.size()); ++i)
               pageItems.items().push_back(items[size_t(i)]);
             // The size of the whole collection, not of this page.
             res.set_header("X-Total", std::to_string(items.size()));
             res.set_content(engine::json::write(pageItems), "application/json");
           });
  http.Get("/search/photos", [&s](const httplib::Request& req, httplib::Response& res) {
    if (!s.authorised(req, res)) return;
    const std::string query = req.get_param_value("query");
    // Pointers into the fixture, which doesn't change while serving; only the photos of the
    // requested page are copied.
    std::vector<const engine::json::Value*> found;
    for (const auto& [collection, photos] : s.photos.members())
      for (const auto& photo : photos.items())
        if (const auto* tags = photo.find("tags"))
          for (const auto& tag : tags->items())
            if (const auto* title = tag.find("title"); title && title->text() == query) {
              // Leaves the loop over the tags, so a photo that carries the tag twice is found
              // once. A photo listed in two collections is still found twice.
              found.push_back(&photo);
              break;
            }
    const long page = std::max(1, intParam(req, "page", 1));
    const long perPage = std::clamp(intParam(req, "per_page", 10), 1, 30);
    auto results = engine::json::Value::array();
    for (long i = (page - 1) * perPage; i < page * perPage && i < long(found.size()); ++i)
      results.items().push_back(*found[size_t(i)]);
    const long total = long(found.size());
    // The page count rounds up: 25 results at 10 a page give (25 + 9) / 10 = 3, and no results
    // give 0.
    auto answer = engine::json::Value::object({
        {"total", engine::json::Value::number(std::to_string(total))},
        {"total_pages",
         engine::json::Value::number(std::to_string((total + perPage - 1) / perPage))},
        {"results", std::move(results)},
    });
    res.set_content(engine::json::write(answer), "application/json");
  });
  http.Get(
      R"(/photos/([^/]+)/download)", [&s](const httplib::Request& req, httplib::Response& res) {
        if (!s.authorised(req, res)) return;
        {
          // The block releases the lock before the answer is put together. The id isn't looked up,
          // so unknown photos are counted as well.
          std::lock_guard lock(s.mutex);
          ++s.downloadHits[req.matches[1]];
        }
        res.set_content(R"({"url":"https://images.example/)" + std::string(req.matches[1]) + "\"}",
                        "application/json");
      });
  // Pictures need no key. The pattern admits lowercase letters only, so the name brings no slash
  // or dot into the file path below.
  http.Get(R"(/pictures/([a-z]+))", [&s](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    // The height counts only when no width is given; with both the width wins, and with neither
    // the width is 1280.
    const bool byHeight = req.has_param("h") && !req.has_param("w");
    const int side = std::clamp(intParam(req, byHeight ? "h" : "w", 1280), 1, kLargestPicture);
    // Built from the side after clamping, so requests for w=5000 and w=2048 share one entry.
    const std::string key = name + (byHeight ? "/h/" : "/w/") + std::to_string(side);
    // Held until the picture is made, so two requests for the same one don't both resize it. Other
    // requests wait meanwhile, as the request log takes this lock too, and nothing below may lock
    // it again.
    std::lock_guard lock(s.mutex);
    auto cached = s.pictureCache.find(key);
    if (cached == s.pictureCache.end()) {
      const std::string bytes =
          readText(std::string(QUORVEL_SAMPLES) + "/scaled/" + name + "_1280.jpg");
      auto decoded = engine::PictureCodec::decode(
          std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
      if (!decoded.ok()) {
        res.status = 404;
        res.set_content(kNotFoundHtml, "text/html");
        return;
      }
      const auto& picture = decoded.image;
      // The other side keeps the proportions: a 1280x720 picture asked for with w=640 becomes 640
      // * 720 / 1280 = 360 high. The max keeps a very flat or narrow picture from shrinking to
      // nothing.
      const int width = byHeight ? std::max(1, side * picture.width / picture.height) : side;
      const int height = byHeight ? side : std::max(1, side * picture.height / picture.width);
      auto encoded = engine::PictureCodec::encodeJpeg(resized(picture, width, height), 90);
      // Reached only after a successful decode, so a missing picture is looked for again at the
      // next request.
      cached = s.pictureCache.emplace(key, std::string(encoded.bytes.begin(), encoded.bytes.end()))
                   .first;
    }
    res.set_content(cached->second, "image/jpeg");
  });
  http.Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(intParam(req, "ms", 3000));
    // Sleeps in short slices so that `stop` cuts the wait short instead of sitting it out.
    while (std::chrono::steady_clock::now() < until && !stopping_)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    res.set_content("{\"slow\":true}", "application/json");
  });
  // A live answer that never ends: two bytes every `every_ms`, until the client goes away.
  http.Get("/trickle", [this](const httplib::Request& req, httplib::Response& res) {
    const auto every = std::chrono::milliseconds(std::max(1, intParam(req, "every_ms", 900)));
    // The library calls the provider again after each true result, and nothing here marks the
    // content as done, so the answer stays open.
    res.set_chunked_content_provider("image/jpeg", [this, every](size_t, httplib::DataSink& sink) {
      const auto until = std::chrono::steady_clock::now() + every;
      while (std::chrono::steady_clock::now() < until && !stopping_)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return !stopping_ && sink.write("\xFF\xD8", 2);  // false closes the connection
    });
  });
  http.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content(kServerErrorHtml, "text/html");
  });
  // Echoes a POST so the client's bodies and headers can be checked.
  http.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
  });
  // Fills in only a 404 without a body, such as an unknown path; the JSON errors written by the
  // routes are kept.
  http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.status == 404 && res.body.empty()) res.set_content(kNotFoundHtml, "text/html");
  });

  // Binding comes before the fixtures are read, because `baseUrl` needs the final port. Port 0
  // takes any free one, and a failed bind ends as -1 or less than a usable port.
  port_ = port == 0 ? http.bind_to_any_port("127.0.0.1")
                    : (http.bind_to_port("127.0.0.1", port) ? port : -1);
  if (port_ <= 0) return false;
  const std::string fixtures = QUORVEL_PHOTO_API_FIXTURES;
  s.collectionsJson = replaceAll(readText(fixtures + "/collections.json"), "{base}", baseUrl());
  auto photos =
      engine::json::parse(replaceAll(readText(fixtures + "/photos.json"), "{base}", baseUrl()));
  // No thread runs yet at this point, so a failed start leaves nothing to join.
  if (!photos.ok() || !photos.value.isObject()) return false;
  s.photos = std::move(photos.value);

  // The port in the address stays 0, so the system picks a free one, and `getsockname` reads back
  // which.
  hangupSocket_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (hangupSocket_ < 0 ||
      ::bind(hangupSocket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(hangupSocket_, 8) != 0 ||
      ::getsockname(hangupSocket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return false;
  }
  hangupPort_ = ntohs(address.sin_port);

  // Cleared before the threads start; a flag still set would end the hang-up loop at once.
  stopping_ = false;
  // `listen_after_bind` blocks until the server is stopped, hence the thread. The wait below
  // returns to the caller only once the server is running.
  listenThread_ = std::thread([this] { state_->http.listen_after_bind(); });
  hangupThread_ = std::thread([this] { hangupLoop(); });
  while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void PhotoApiServer::hangupLoop() {
  while (!stopping_) {
    pollfd waiting{hangupSocket_, POLLIN, 0};
    // The timeout lets the loop look at the stop flag about every 20 ms even when nobody connects.
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int connection = ::accept(hangupSocket_, nullptr, nullptr);
    if (connection < 0) continue;
    // Read the request so the client has sent it, then hang up without a byte of answer.
    char buffer[4096];
    // A client that sends nothing holds the loop for a second at most. Connections are served one
    // after another.
    pollfd request{connection, POLLIN, 0};
    if (::poll(&request, 1, 1000) > 0) (void)::recv(connection, buffer, sizeof(buffer), 0);
    ::close(connection);
  }
}

// The flag goes first, so waiting handlers return and the joins don't hang on them. The hang-up
// socket is closed only after its thread has ended, as that thread polls it.
void PhotoApiServer::stop() {
  stopping_ = true;
  state_->http.stop();
  if (listenThread_.joinable()) listenThread_.join();
  if (hangupThread_.joinable()) hangupThread_.join();
  if (hangupSocket_ >= 0) ::close(hangupSocket_);
  // Keeps a second call, such as the destructor's, from closing a descriptor number that may by
  // then belong to something else.
  hangupSocket_ = -1;
}

}  // namespace quorvel::testing
