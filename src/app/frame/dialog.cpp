/*
 * Shows and hides dialogs through their objects' active state and lists the open ones by a show
 * counter kept in the engine's services.
 */
#include "app/frame/dialog.hpp"

#include <algorithm>

#include "engine/runtime/engine.hpp"

namespace tavo::base::app {

namespace {

struct ShowCount {
  uint64_t shows = 0;
};

}  // namespace

void Dialog::Show() {
  // Each show takes a new, higher number, so a dialog shown again moves to the top: A (1), B (2),
  // then A again (3) lists B, A.
  shownAt_ = ++engine().services().get<ShowCount>().shows;
  gameObject().setActive(true);
}

void Dialog::Hide() { gameObject().setActive(false); }

// Hiding a parent object also counts as closed, and so does a dialog that is being destroyed.
bool Dialog::IsShown() const { return gameObject().activeInHierarchy() && !isDestroying(); }

std::vector<Dialog*> Dialog::openDialogs(engine::Engine& engine) {
  std::vector<Dialog*> open;
  for (Dialog* dialog : engine.findComponents<Dialog>(true))
    if (dialog->IsShown()) open.push_back(dialog);
  // A dialog made active without Show() still has 0 and comes before the numbered ones; equal
  // numbers keep the order they were found in.
  std::stable_sort(open.begin(), open.end(),
                   [](const Dialog* a, const Dialog* b) { return a->shownAt_ < b->shownAt_; });
  return open;
}

}  // namespace tavo::base::app
