#include "engine/runtime/component_registry.hpp"

#include <algorithm>

#include "engine/runtime/component.hpp"
#include "engine/runtime/game_object.hpp"
#include "engine/runtime/guarded_call.hpp"

namespace engine {

void ComponentRegistry::add(Component& component) {
  component.registryIndex_ = order_.size();
  order_.push_back(&component);
  ++live_;
}

void ComponentRegistry::remove(Component& component) {
  if (component.registryIndex_ < order_.size() && order_[component.registryIndex_] == &component) {
    order_[component.registryIndex_] = nullptr;
    --live_;
    holes_ = true;
  }
  for (auto& batch : batches_) std::erase(batch, &component);
}

bool ComponentRegistry::callable(const Component* c) {
  return c && !c->destroying_ && c->createdCalled_ && c->owner_->activeInHierarchy();
}

void ComponentRegistry::runFrame() {
  ++walking_;
  // Only those that existed when the pass began: a component made during it starts next frame.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = order_[i];
    if (!callable(c) || c->started_) continue;
    c->started_ = true;
    detail::callGuarded([c] { c->onFirstFrame(); });
  }
  for (size_t i = 0; i < count; ++i) {
    Component* c = order_[i];
    if (callable(c) && c->started_) detail::callGuarded([c] { c->onFrame(); });
  }
  --walking_;
  compact();
}

void ComponentRegistry::forEachActive(const std::function<void(Component&)>& notify) {
  ++walking_;
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = order_[i]; callable(c)) detail::callGuarded([&] { notify(*c); });
  --walking_;
  compact();
}

void ComponentRegistry::endBuild() {
  // A build started by one of these created-calls gets a batch of its own and is done before
  // that call returns.
  std::vector<Component*> batch = std::move(batches_.back());
  batches_.pop_back();
  ++walking_;
  for (Component* c : batch) {
    if (c->destroying_ || c->createdCalled_) continue;
    c->createdCalled_ = true;
    detail::callGuarded([c] { c->onCreated(); });
  }
  --walking_;
  compact();
  batch.clear();
  spareBatch_ = std::move(batch);
}

void ComponentRegistry::created(Component& component) {
  if (component.destroying_) return;  // added to a doomed object: it is never really there
  if (!batches_.empty()) {
    batches_.back().push_back(&component);
    return;
  }
  component.createdCalled_ = true;
  detail::callGuarded([&] { component.onCreated(); });
}

void ComponentRegistry::compact() {
  if (walking_ > 0 || !holes_) return;
  holes_ = false;
  std::erase(order_, nullptr);
  for (size_t i = 0; i < order_.size(); ++i) order_[i]->registryIndex_ = i;
}

}  // namespace engine
