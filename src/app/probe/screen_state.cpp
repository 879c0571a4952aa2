/*
 * Registers two sections whose callbacks look up the current screen and the open dialogs each time
 * they run. They hold a reference to the engine, which has to outlive them.
 */
#include "app/probe/screen_state.hpp"

#include "app/frame/screen_base.hpp"
#include "app/open_dialogs.hpp"
#include "app/probe/state_writer.hpp"

namespace quorvel::app::probe {

void addScreenSections(engine::Engine& engine) {
  StateWriter& state = StateWriter::of(engine);
  state.addSection("screen", [&engine](engine::json::Writer& w) {
    if (const auto* screen = tavo::base::app::ScreenBase::current(engine))
      w.String(tavo::base::app::ScreenClass::ofObject(*screen).name());
    else
      w.Null();
  });
  state.addSection("dialogs", [&engine](engine::json::Writer& w) {
    w.StartArray();
    for (const std::string& name : openDialogNames(engine)) w.String(name);
    w.EndArray();
  });
}

}  // namespace quorvel::app::probe
