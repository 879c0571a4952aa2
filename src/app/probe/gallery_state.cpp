/*
 * Publishes the gallery's collections, open page and counts in the state output for as long as the
 * component lives: the section is added on creation and removed by its stored id on destruction.
 */
#include "app/probe/gallery_state.hpp"

#include "screens/select/screen_select.hpp"

namespace quorvel::app::probe {

using tavo::game::coloring::quorvel::screen::ScreenSelect;

void GalleryStateSection::onCreated() {
  // The callback outlives this call, so it holds a weak reference and checks it on each run,
  // writing null once the gallery is gone.
  engine::WeakRef<ScreenSelect> gallery = gameObject().getComponent<ScreenSelect>();
  section_ = StateWriter::of(engine()).addSection("gallery", [gallery](engine::json::Writer& w) {
    const ScreenSelect* shown = gallery.get();
    if (!shown) {
      w.Null();
      return;
    }
    w.StartObject();
    w.PropertyName("collections");
    w.StartArray();
    for (const std::string& id : shown->GetCollectionIds()) w.String(id);
    w.EndArray();
    w.PropertyName("collection");
    w.String(shown->collectionId);
    w.PropertyName("page");
    w.Int(shown->page);
    w.PropertyName("pages");
    w.Int(shown->GetCountPages());
    w.PropertyName("cards");
    w.Int(shown->GetCountCards());
    w.EndObject();
  });
}

void GalleryStateSection::onDestroyed() { StateWriter::of(engine()).removeSection(section_); }

}  // namespace quorvel::app::probe
