// photo-api-server: the local photo-API stand-in, run by hand so the game can be played offline.
//   photo-api-server [--port N] [--key ACCESS_KEY]
// Point the game at it with QUORVEL_PHOTO_API_BASE=http://127.0.0.1:N.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "photo_api_server.hpp"

namespace {
// Written by the signal handlers and read by the waiting loop; this is a type that a handler may
// write to.
volatile std::sig_atomic_t interrupted = 0;
}

int main(int argc, char** argv) {
  int port = 8765;
  std::string key = quorvel::testing::PhotoApiServer::kDefaultAccessKey;
  // An option given last without its value fails the `i + 1 < argc` test and ends in the usage
  // text.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--key") == 0 && i + 1 < argc) {
      key = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--port N] [--key ACCESS_KEY]\n", argv[0]);
      return 2;
    }
  }
  // Port 0 passes: the server then takes any free port, and the address printed below tells which.
  if (port < 0 || port > 65535) {
    std::fprintf(stderr, "photo-api-server: port %d is out of range\n", port);
    return 2;
  }
  quorvel::testing::PhotoApiServer server(key);
  if (!server.start(port)) {
    std::fprintf(stderr, "photo-api-server: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  // The handler only sets the flag; `pause()` returns once it has run, and the loop sees the flag.
  std::signal(SIGINT, [](int) { interrupted = 1; });
  std::signal(SIGTERM, [](int) { interrupted = 1; });
  std::printf("photo-api-server: %s (connections to %s close unanswered)\n",
              server.baseUrl().c_str(), server.hangupUrl().c_str());
  // Into a pipe or file the line would otherwise sit in the buffer while the program waits.
  std::fflush(stdout);
  while (!interrupted) pause();
  server.stop();
  return 0;
}
