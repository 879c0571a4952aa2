#pragma once
// The game-services access point (sign-in and leaderboards). Nothing in the game installs or
// calls a service; the default is signed in, signs in at once and keeps no scores.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tavo::service::game {

class IGame {
 public:
  virtual ~IGame() = default;
  virtual bool isLogin() = 0;
  virtual void login(bool showDialog, std::function<void(bool)> action) = 0;
  virtual void getLeaderboardScore(const std::string& leaderboardName,
                                   std::function<void(int64_t)> action) = 0;
  virtual void setLeaderboardScore(const std::string& leaderboardName, int64_t score,
                                   std::function<void(bool)> action) = 0;
};

// The access point and its default. The state belongs to the running engine.
class Game : public IGame {
 public:
  static IGame& Get();
  // None puts the default back.
  static void set(std::shared_ptr<IGame> gameService);

  bool isLogin() override { return true; }
  void login(bool, std::function<void(bool)> action) override {
    if (action) action(true);
  }
  void getLeaderboardScore(const std::string&, std::function<void(int64_t)>) override {}
  void setLeaderboardScore(const std::string&, int64_t, std::function<void(bool)>) override {}
};

}  // namespace tavo::service::game
