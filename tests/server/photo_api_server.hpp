#pragma once
// A local stand-in for the photo service's API, on cpp-httplib, for tests and offline play. It
// listens on 127.0.0.1 only and serves from fixture JSON:
//   /users/{user}/collections                      the user's collections (401 on a wrong key)
//   /collections/{id}/photos?page=P&per_page=N     one page of a collection's photos
//   /search/photos?query=Q&page=P&per_page=N       photos with a tag titled Q
//   /photos/{id}/download                          the download-location ping (hits are counted)
//   /pictures/{name}?...&w=N or &h=N              a sample photo as JPEG, that side N pixels
//   /slow?ms=M                                     answers after M milliseconds
//   /trickle?every_ms=M                            two bytes every M milliseconds, never ending
//   /broken                                        500 with pages of HTML
//   POST /echo                                     answers "{content type}|{body}"
//   anything else                                  404 with an HTML page
// and, on a port of its own (`hangupUrl()`), a listener that closes every connection without
// answering.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorvel::testing {

struct PhotoApiRequest {
  std::string path;           // with the query
  std::string authorization;  // the "Authorization" header as sent
  std::string acceptVersion;  // the "Accept-Version" header as sent
};

class PhotoApiServer {
 public:
  // The key the game sends by default, so the game can be played offline against the server.
  static constexpr const char* kDefaultAccessKey = "mQ2vT9wLbZ4pYc7Ne-Xd0Rk5Hs_Ga8Uj3Fo6Wt1Ciyb";

  explicit PhotoApiServer(std::string accessKey = kDefaultAccessKey);
  ~PhotoApiServer();
  PhotoApiServer(const PhotoApiServer&) = delete;
  PhotoApiServer& operator=(const PhotoApiServer&) = delete;

  // Port 0 picks a free one. False when the port cannot be bound.
  bool start(int port = 0);
  void stop();

  int port() const { return port_; }
  std::string baseUrl() const;    // "http://127.0.0.1:{port}"
  std::string hangupUrl() const;  // an address whose connections close without an answer

  int downloadHits(const std::string& photoId) const;
  std::vector<PhotoApiRequest> requests() const;

 private:
  struct State;
  void hangupLoop();

  std::unique_ptr<State> state_;
  int port_ = 0;
  int hangupSocket_ = -1;
  int hangupPort_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread listenThread_;
  std::thread hangupThread_;
};

}  // namespace quorvel::testing
