#pragma once
// A panel inside a screen that shows over it: Show() makes its object active, Hide() inactive.
// The engine remembers the order dialogs were shown in, so the back key closes the top one.
#include <cstdint>
#include <vector>

#include "engine/runtime/component.hpp"

namespace tavo::base::app {

class Dialog : public engine::Cloneable<Dialog> {
 public:
  virtual void Show();
  virtual void Hide();
  // Its object is active.
  bool IsShown() const;
  // Whether the back key closes it when it is the top dialog; a dialog that says no (a progress
  // the player waits on) lets the key go to the screen.
  virtual bool ClosesOnBack() const { return true; }

  // The open dialogs of the engine, in the order they were shown: the top one last.
  static std::vector<Dialog*> openDialogs(engine::Engine& engine);

 private:
  uint64_t shownAt_ = 0;  // when it was last shown, in shows of the engine
};

}  // namespace tavo::base::app
