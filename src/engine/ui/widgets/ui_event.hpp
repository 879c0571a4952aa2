#pragma once
// A list of listeners, called in the order they were added. Listeners may add or remove
// listeners while it is raised; those changes count from the next time. A listener that throws
// loses its own work (the failure is logged); the others still run. A listener runs later than
// the code that adds it, so it holds weak handles to scene objects, never raw pointers.
#include <functional>
#include <utility>
#include <vector>

#include "engine/runtime/guarded_call.hpp"

namespace engine::ui {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = int;

  Id addListener(Listener listener) {
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  void removeListener(Id id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }
  void removeAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void invoke(Args... args) const {
    const auto listeners = listeners_;
    for (const auto& entry : listeners)
      if (entry.second) engine::detail::callGuarded([&] { entry.second(args...); });
  }

 private:
  std::vector<std::pair<Id, Listener>> listeners_;
  Id lastId_ = 0;
};

}  // namespace engine::ui
