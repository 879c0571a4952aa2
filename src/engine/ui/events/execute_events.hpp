#pragma once
// Delivering an event to the handlers on an object, or on the first object up the parent chain
// that has one.
#include <vector>

#include "engine/runtime/game_object.hpp"
#include "engine/runtime/guarded_call.hpp"
#include "engine/ui/events/pointer_event.hpp"
#include "engine/ui/ui_behaviour.hpp"

namespace engine::ui {

namespace detail {

template <class Handler>
std::vector<Handler*> handlersOn(const GameObject& object) {
  std::vector<Handler*> found;
  if (!object.activeInHierarchy() || object.isDestroying()) return found;
  for (size_t i = 0; i < object.componentCount(); ++i) {
    Component& c = object.componentAt(i);
    if (auto* h = dynamic_cast<Handler*>(&c); h && isLive(c)) found.push_back(h);
  }
  return found;
}

}  // namespace detail

// Calls `method` on every live Handler of `object`; whether there was one. A handler that throws
// loses its own work (the failure is logged); the others and the rest of the routing go on.
template <class Handler>
bool execute(GameObject* object, PointerEventData& data,
             void (Handler::*method)(PointerEventData&)) {
  if (!object) return false;
  const auto handlers = detail::handlersOn<Handler>(*object);
  for (Handler* h : handlers) engine::detail::callGuarded([&] { (h->*method)(data); });
  return !handlers.empty();
}

// The first object from `object` upwards with a live Handler, or null.
template <class Handler>
GameObject* handlerAbove(GameObject* object) {
  for (GameObject* at = object; at; at = at->parent())
    if (!detail::handlersOn<Handler>(*at).empty()) return at;
  return nullptr;
}

// Delivers to the first object from `object` upwards that handles it; returns that object.
template <class Handler>
GameObject* executeHierarchy(GameObject* object, PointerEventData& data,
                             void (Handler::*method)(PointerEventData&)) {
  GameObject* target = handlerAbove<Handler>(object);
  execute(target, data, method);
  return target;
}

}  // namespace engine::ui
