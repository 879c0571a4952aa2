// quorvel: the game.
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/game_loop.hpp"
#include "app/run_options.hpp"
#include "engine/memory_policy.hpp"
#include "screens/screens.hpp"

int main(int argc, char** argv) {
  engine::MemoryPolicy::keepFreedMemory();
  // Skips the program name; the views point into argv, which outlives them.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const auto parsed = quorvel::app::parseRunOptions(args);
  // Errors are tested before help, so a bad option combined with a help request still exits with 2
  // and prints to stderr.
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "quorvel: %s\n%s", parsed.error.c_str(), quorvel::app::kUsage.data());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(quorvel::app::kUsage.data(), stdout);
    return 0;
  }
  return quorvel::app::runGame(parsed.options, quorvel::screens::registerScreens);
}
