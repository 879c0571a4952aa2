/*
 * Starts a program with its standard streams redirected, optionally collects what it prints, and
 * waits for it under a time limit. Reading and waiting share one deadline, so a slow writer leaves
 * less time for the exit. Output is read before the wait, as a child blocked on a full pipe would
 * never finish.
 */
#include "engine/platform/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

int millisLeft(Clock::time_point deadline) {
  // Never negative, because poll takes a negative time-out as waiting forever.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? int(left.count()) : 0;
}

// Reads the pipe until the child closes it or the deadline passes.
void readUntilClosed(int fd, std::string& output, Clock::time_point deadline) {
  char buffer[4096];
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, millisLeft(deadline)) <= 0) return;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return;
    output.append(buffer, size_t(n));
  }
}

// Waits for the child until the deadline; stops it when it is still running then.
void waitFor(pid_t pid, ChildRun& run, Clock::time_point deadline) {
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      // A child ended by a signal has no exit status: exited stays false and status -1.
      run.exited = WIFEXITED(status);
      run.status = run.exited ? WEXITSTATUS(status) : -1;
      return;
    }
    if (done < 0) return;
    if (millisLeft(deadline) == 0) {
      // After the kill a blocking wait collects the child, so no zombie remains; exited stays
      // false and the run counts as failed.
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return;
    }
    const timespec pause{0, 2'000'000};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace

ChildRun runChild(const std::vector<std::string>& argv, const ChildOptions& options) {
  ChildRun run;
  if (argv.empty()) return run;
  std::vector<std::string> args = argv;
  std::vector<char*> pointers;
  // The pointers refer into args, which must not change size from here on.
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  int pipeFds[2] = {-1, -1};
  // Close-on-exec keeps the pipe's own descriptors out of the child; the copy made on descriptor 1
  // stays open there.
  if (options.captureOutput && pipe2(pipeFds, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string input = options.inputFile.empty() ? "/dev/null" : options.inputFile;
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  if (options.captureOutput)
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held the write end, reading would never see the end of the output and would
  // last until the deadline.
  if (options.captureOutput) close(pipeFds[1]);
  if (error != 0) {
    if (options.captureOutput) close(pipeFds[0]);
    return run;
  }
  run.started = true;
  const auto deadline = Clock::now() + std::chrono::milliseconds(options.timeoutMs);
  if (options.captureOutput) {
    readUntilClosed(pipeFds[0], run.output, deadline);
    close(pipeFds[0]);
  }
  waitFor(pid, run, deadline);
  return run;
}

}  // namespace engine
