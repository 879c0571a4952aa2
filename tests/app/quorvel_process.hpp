#pragma once
// Runs the real game binary, the way scripted runs and CI do.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "common/text_file.hpp"

extern char** environ;

namespace quorvel::testing {

// The environment of a game run: this process's, and the photo service at a closed loopback
// port unless one is set, so a run never reaches out to the internet and its gallery hears "no
// service" at once.
inline std::vector<std::string> quorvelEnvironment() {
  std::vector<std::string> entries;
  bool photoService = false;
  for (char** entry = environ; *entry; ++entry) {
    entries.emplace_back(*entry);
    photoService = photoService || entries.back().starts_with("QUORVEL_PHOTO_API_BASE=");
  }
  if (!photoService) entries.emplace_back("QUORVEL_PHOTO_API_BASE=http://127.0.0.1:9");
  return entries;
}

// The exit code of `quorvel args...`, or -1 when it did not exit normally. Its log goes to `log`
// when given.
inline int runQuorvel(std::vector<std::string> args, const std::filesystem::path& log = {}) {
  args.insert(args.begin(), QUORVEL_BINARY);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!log.empty())
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  std::vector<std::string> environment = quorvelEnvironment();
  std::vector<char*> envp;
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace quorvel::testing
