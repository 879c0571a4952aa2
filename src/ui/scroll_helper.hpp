#pragma once
// A scroll area's companion: scrolls an element to the content's origin, and keeps the area
// switched off while two or more fingers are down, so a pinch never scrolls it.
#include "engine/runtime/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/widgets/scroll_rect.hpp"

namespace tavo::base {

class ScrollHelper : public engine::Cloneable<ScrollHelper> {
 public:
  // Taken when created: the first rectangle mask among the children, the scroll area on the
  // same object, its rectangle and its content's.
  engine::WeakRef<engine::ui::RectTransform> maskTransform;
  engine::WeakRef<engine::ui::ScrollRect> scrollRect;
  engine::WeakRef<engine::ui::RectTransform> rtScroll;
  engine::WeakRef<engine::ui::RectTransform> rtContent;

  // Brings the layout up to date and moves the content so that the target comes to its origin,
  // along each direction the area scrolls in.
  void scrollTo(const engine::ui::RectTransform& target);
  // The same for an object's rectangle (nothing for none), or the content's child at `index`.
  void ScrollTo(const engine::GameObject* object);
  void ScrollTo(int index);
  // Moves the content the least that shows the target whole once it has grown `grow` times about
  // its pivot (an entry about to be enlarged); nothing when it is whole already.
  void reveal(const engine::ui::RectTransform& target, float grow = 1.0f);

 protected:
  void onCreated() override;
  void onFrame() override;
};

}  // namespace tavo::base
