#pragma once
// Runs a desktop tool (xdg-user-dir, xclip, wl-copy) as a child process: found on PATH and
// started with its arguments as they are, never through a shell, so no text the game hands it
// can become a command. Engine-internal: the platform's own services use it.
#include <string>
#include <vector>

namespace engine {

struct ChildOptions {
  std::string inputFile;      // its standard input; none: /dev/null
  bool captureOutput = false;  // collect its standard output
  int timeoutMs = 2000;        // a tool still running then is stopped and counts as failed
};

struct ChildRun {
  bool started = false;  // false when the program is not there or could not be started
  bool exited = false;   // it ended by itself within the time-out
  int status = -1;       // its exit status once exited
  std::string output;    // its standard output, when captured
  bool succeeded() const { return exited && status == 0; }
};

ChildRun runChild(const std::vector<std::string>& argv, const ChildOptions& options = {});

}  // namespace engine
