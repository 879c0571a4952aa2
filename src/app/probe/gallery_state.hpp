#pragma once
// The gallery's member of the state file while the gallery lives, on its screen object:
//   "gallery": {"collections": [ids in strip order], "collection": the open one's id,
//               "page": the open page, "pages": page buttons, "cards": cards of the grid}
#include "app/probe/state_writer.hpp"
#include "engine/runtime/component.hpp"

namespace quorvel::app::probe {

class GalleryStateSection : public engine::Component {
 protected:
  void onCreated() override;
  void onDestroyed() override;

 private:
  StateWriter::SectionId section_ = 0;
};

}  // namespace quorvel::app::probe
