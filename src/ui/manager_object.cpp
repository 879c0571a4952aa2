/*
 * Works directly on the children of layoutGroup and keeps no list of its own, so an index is a
 * sibling position and removing an element shifts those after it. Without a group the count is 0,
 * lookups find nothing and Add does nothing. The fit counts take the size from the manager's own
 * rectangle but the padding from the group's layout.
 */
#include "ui/manager_object.hpp"

#include <cmath>

#include "engine/runtime/engine.hpp"
#include "engine/ui/layout/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace tavo::base::component {

int ManagerObject::GetCountObject() const {
  const engine::GameObject* group = layoutGroup.get();
  return group ? int(group->childCount()) : 0;
}

engine::GameObject* ManagerObject::GetObjectAt(int i) const {
  const engine::GameObject* group = layoutGroup.get();
  if (!group || i < 0 || size_t(i) >= group->childCount()) return nullptr;
  return group->child(size_t(i));
}

int ManagerObject::GetIndex(const engine::GameObject& obj) const {
  for (int i = 0; i < GetCountObject(); ++i)
    if (GetObjectAt(i) == &obj) return i;
  return -1;
}

void ManagerObject::Add(engine::GameObject& obj) {
  engine::GameObject* group = layoutGroup.get();
  if (!group) return;
  obj.setParent(group);
  // Set after the parent, because local values are relative to it.
  obj.transform().setLocalScale({1.0f, 1.0f, 0.0f});
  obj.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
}

void ManagerObject::Remove(engine::GameObject& obj) {
  // Detached first, so the child count drops without depending on when destroy takes effect.
  obj.setParent(nullptr);
  obj.destroy();
}

void ManagerObject::RemoveAt(int i) {
  if (engine::GameObject* element = GetObjectAt(i)) Remove(*element);
}

void ManagerObject::RemoveAt(int indexStart, int indexEnd) {
  // Backwards, because a removal shifts the later siblings: (1, 4) removes 3, 2 and 1. Indexes
  // outside the list are skipped.
  for (int i = indexEnd - 1; i >= indexStart; --i) RemoveAt(i);
}

void ManagerObject::Clear() { RemoveAt(0, GetCountObject()); }

namespace {

int countIn(float own, float paddingSum, float element, float spacing) {
  // The first element needs no spacing and each further one takes element + spacing: 320 without
  // padding, elements of 100 and spacing 10 give 220 / 110 + 1 = 3.
  const float free = own - paddingSum - element;
  if (free <= 0.0f) return 1;
  return int(std::floor(free / (element + spacing))) + 1;
}

const engine::ui::Padding* paddingOf(const engine::GameObject* group) {
  const auto* layout = group ? group->getComponent<engine::ui::LayoutGroup>() : nullptr;
  return layout ? &layout->padding() : nullptr;
}

}  // namespace

int ManagerObject::GetCountInWidth(float widthElement, float spacing) const {
  const auto* own = gameObject().getComponent<engine::ui::RectTransform>();
  const engine::ui::Padding* padding = paddingOf(layoutGroup.get());
  return countIn(own ? own->size().x : 0.0f, padding ? padding->horizontal() : 0.0f, widthElement,
                 spacing);
}

int ManagerObject::GetCountInHeight(float heightElement, float spacing) const {
  const auto* own = gameObject().getComponent<engine::ui::RectTransform>();
  const engine::ui::Padding* padding = paddingOf(layoutGroup.get());
  return countIn(own ? own->size().y : 0.0f, padding ? padding->vertical() : 0.0f, heightElement,
                 spacing);
}

}  // namespace tavo::base::component
