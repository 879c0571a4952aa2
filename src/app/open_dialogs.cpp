/*
 * Gathers both kinds of dialog into one list of names and close actions, built afresh on each
 * call, so listing and closing agree on which dialog is on top: the last entry.
 */
#include "app/open_dialogs.hpp"

#include <functional>

#include "app/frame/dialog.hpp"
#include "ui/alert_dialog.hpp"

namespace quorvel::app {

namespace {

struct OpenDialog {
  std::string name;
  std::function<void()> close;
  // Alerts leave this at its default, so only a panel can refuse the back key.
  bool closesOnBack = true;
};

std::vector<OpenDialog> openDialogs(engine::Engine& engine) {
  std::vector<OpenDialog> open;
  for (tavo::base::app::Dialog* dialog : tavo::base::app::Dialog::openDialogs(engine))
    open.push_back(
        {dialog->gameObject().name(), [dialog] { dialog->Hide(); }, dialog->ClosesOnBack()});
  for (auto* alert : engine.findComponents<tavo::base::support::AlertDialog>())
    if (!alert->isDestroying())
      open.push_back({alert->gameObject().name(), [alert] { alert->close(); }});
  return open;
}

}  // namespace

std::vector<std::string> openDialogNames(engine::Engine& engine) {
  std::vector<std::string> names;
  for (const OpenDialog& dialog : openDialogs(engine)) names.push_back(dialog.name);
  return names;
}

bool closeTopDialog(engine::Engine& engine) {
  std::vector<OpenDialog> open = openDialogs(engine);
  if (open.empty() || !open.back().closesOnBack) return false;
  open.back().close();
  return true;
}

}  // namespace quorvel::app
