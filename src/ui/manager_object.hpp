#pragma once
// The elements of a list or grid: the children of `layoutGroup`, added, found and removed by
// index, and how many elements of a size fit the manager's own rectangle.
#include <any>

#include "engine/runtime/game_object.hpp"
#include "ui/component.hpp"

namespace tavo::base::component {

class ManagerObject : public engine::Cloneable<ManagerObject, Component> {
 public:
  // The object whose children are the elements; it carries a layout group with padding.
  engine::WeakRef<engine::GameObject> layoutGroup;

  int GetCountObject() const;
  engine::GameObject* GetObjectAt(int i) const;
  // The sibling index of `obj`, or -1 when it is not an element.
  int GetIndex(const engine::GameObject& obj) const;
  // Makes `obj` the last element, with local scale (1, 1, 0) and local position 0.
  void Add(engine::GameObject& obj);
  // Detach the elements and destroy them; a range goes from indexEnd - 1 down to indexStart,
  // Clear from the last one.
  void Remove(engine::GameObject& obj);
  void RemoveAt(int i);
  void RemoveAt(int indexStart, int indexEnd);
  void Clear();
  // How many elements `widthElement` wide (or high) and `spacing` apart fit inside the
  // padding; at least 1.
  int GetCountInWidth(float widthElement, float spacing) const;
  int GetCountInHeight(float heightElement, float spacing) const;
};

// What an element carries: its index and any value of its own (the gallery keeps a page
// number in it).
class ManagerObjectElement : public engine::Cloneable<ManagerObjectElement, Component> {
 public:
  int32_t index = 0;
  std::any obj;

  int32_t getIndex() const { return index; }
  const std::any& getObject() const { return obj; }
  void setObject(std::any value) { obj = std::move(value); }
};

}  // namespace tavo::base::component
