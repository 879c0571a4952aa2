/*
 * Builds template objects on demand and makes numbered copies of them. Defining a template only
 * stores its builder; the first request runs it on an object under the inactive holder, and each
 * copy is cloned from that object. Template and holder are kept by weak reference, so one that was
 * destroyed is made again on the next request.
 */
#include "engine/ui/templates.hpp"

#include <vector>

#include "engine/platform_log.hpp"

namespace engine::ui {

std::string numberedName(Engine& engine, std::string_view base, const GameObject* parent) {
  std::vector<const GameObject*> siblings;
  if (parent) {
    for (size_t i = 0; i < parent->childCount(); ++i) siblings.push_back(parent->child(i));
  } else {
    for (const GameObject* root : engine.activeScene().rootObjects()) siblings.push_back(root);
  }
  std::erase_if(siblings, [](const GameObject* s) { return s->isDestroying(); });
  // At most siblings.size() names can be taken, so the search ends. With Card1 and Card2 left, n
  // starts at 2, Card2 is taken and the result is Card3.
  for (size_t n = siblings.size();; ++n) {
    std::string name = std::string(base) + std::to_string(n);
    bool taken = false;
    for (const GameObject* s : siblings) taken = taken || s->name() == name;
    if (!taken) return name;
  }
}

void Templates::define(std::string name, Builder builder) {
  if (name.empty() || !builder) {
    PlatformLog::write(LogSeverity::Error, "Templates: a template needs a name and a builder");
    return;
  }
  if (has(name)) {
    PlatformLog::write(LogSeverity::Error,
                       "Templates: \"" + name + "\" is defined already; keeping the first");
    return;
  }
  entries_.emplace(std::move(name), Entry{std::move(builder), {}});
}

GameObject& Templates::holder() {
  if (GameObject* existing = holder_.get(); existing && !existing->isDestroying()) return *existing;
  GameObject& made = engine_.createObject("Templates");
  // Switched off while still empty, so a template built under it is inactive in the hierarchy from
  // its creation.
  made.setActive(false);
  made.setPersistent();
  holder_ = &made;
  return made;
}

GameObject* Templates::get(std::string_view name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    PlatformLog::write(LogSeverity::Error, "Templates: no template \"" + std::string(name) +
                                               "\"; define it with Templates::define first");
    return nullptr;
  }
  Entry& entry = it->second;
  if (GameObject* built = entry.object.get(); built && !built->isDestroying()) return built;
  GameObject& root = engine_.createObject(std::string(name), &holder());
  // Stored before the builder runs, so a builder that asks for its own template gets this root
  // instead of starting a second build.
  entry.object = &root;
  entry.builder(root);
  return &root;
}

GameObject* Templates::instantiate(std::string_view name, GameObject* parent) {
  GameObject* original = get(name);
  if (!original) return nullptr;
  // Named before the copy is made, so its components see their own name in their created-calls.
  original->setName(numberedName(engine_, name, parent));
  GameObject& copy = engine_.instantiate(*original, parent);
  original->setName(std::string(name));
  return &copy;
}

}  // namespace engine::ui
