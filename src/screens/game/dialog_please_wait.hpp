#pragma once
// The please-wait dialog: shown while a page is converted, its progress ring fed by the
// conversion's progress.
#include "app/frame/dialog.hpp"
#include "ui/progress.hpp"

namespace tavo::game::coloring::quorvel::screen {

class DialogPleaseWait : public engine::Cloneable<DialogPleaseWait, base::app::Dialog> {
 public:
  // Taken from the children when created if not set.
  engine::WeakRef<base::component::Progress> progress;

  base::component::Progress* GetProgress() const { return progress.get(); }
  // The back key goes back from the page being made instead of hiding its progress.
  bool ClosesOnBack() const override { return false; }

 protected:
  void onCreated() override;
};

}  // namespace tavo::game::coloring::quorvel::screen
