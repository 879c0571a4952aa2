/*
 * Keeps the game service in the running engine's service store, where Get() finds it and set()
 * replaces it, with a new default for null; both throw std::logic_error when no engine runs.
 */
#include "advt/game.hpp"

#include <stdexcept>

#include "engine/runtime/engine.hpp"

namespace tavo::service::game {

namespace {

struct Installed {
  std::shared_ptr<IGame> gameService = std::make_shared<Game>();
};

Installed& installed() {
  engine::Engine* engine = engine::Engine::current();
  if (!engine) throw std::logic_error("Game: no engine runs");
  return engine->services().get<Installed>();
}

}  // namespace

IGame& Game::Get() { return *installed().gameService; }

void Game::set(std::shared_ptr<IGame> gameService) {
  installed().gameService = gameService ? std::move(gameService) : std::make_shared<Game>();
}

}  // namespace tavo::service::game
