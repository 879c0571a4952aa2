#pragma once
// The gallery's member of the state file while the gallery lives, on its screen object:
//   "gallery": {"collections": [ids in strip order], "collection": the open one's id,
//               "page": the open page, "pages": page buttons, "cards": cards of the grid}
#include "app/probe/state_writer.hpp"
#include "engine/runtime/component.hpp"

namespace tavo::game::coloring::quorvel::screen {

class GalleryStateSection : public engine::Component {
  using StateWriter = ::quorvel::app::probe::StateWriter;

 protected:
  void onCreated() override;
  void onDestroyed() override;

 private:
  StateWriter::SectionId section_ = 0;
};

}  // namespace tavo::game::coloring::quorvel::screen
