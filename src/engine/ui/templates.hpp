#pragma once
// Named templates built in code (a dialog, a card, a palette entry) and cloned. A template is
// built on first use under a persistent, inactive holder, so it never runs, draws or takes
// input itself; its components get their created-calls as they are added, a clone's once the
// whole copy exists. References inside a clone point into the clone.
//
// A clone takes the template's name followed by a number that stays its own while its
// siblings come and go: the number of live siblings when it was made, or the next one no live
// sibling bears (CardColoring0, CardColoring1, ...; after CardColoring1 goes, the next card is
// CardColoring2, not a second CardColoring1).
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/runtime/engine.hpp"

namespace engine::ui {

class Templates {
 public:
  using Builder = std::function<void(GameObject& root)>;

  explicit Templates(Engine& engine) : engine_(engine) {}
  static Templates& of(Engine& engine) { return engine.services().get<Templates>(); }

  // Registers `builder` under `name`; a second definition of a name is refused (logged).
  void define(std::string name, Builder builder);
  bool has(std::string_view name) const { return entries_.count(name) > 0; }
  // The template's own object, built now if it was not yet; null (logged) for an unknown name.
  GameObject* get(std::string_view name);
  // A clone under `parent` (a root of the active scene when null), named as above; null for an
  // unknown name.
  GameObject* instantiate(std::string_view name, GameObject* parent);

 private:
  struct Entry {
    Builder builder;
    WeakRef<GameObject> object;
  };
  GameObject& holder();

  Engine& engine_;
  WeakRef<GameObject> holder_;
  std::map<std::string, Entry, std::less<>> entries_;
};

// `base` followed by the first number, from the count of live siblings under `parent` (the
// active scene's roots when null), that no live sibling is named with.
std::string numberedName(Engine& engine, std::string_view base, const GameObject* parent);

}  // namespace engine::ui
