/*
 * Fills a bar with one entry per page colour and keeps one of them current by animating entry
 * sizes. CreateColors builds the entries and wires them up: a click leads to SetCurrentItem, and a
 * reported progress of 0 starts RemoveItem. SetCurrentItem resizes only what is in listItems, so
 * an entry that RemoveItem has taken out shrinks undisturbed, and the choice passes on when the
 * shrinking ends. CreateColors has to run first, because it measures the sizes the animations aim
 * for.
 */
#include "canvas/view_colors.hpp"

#include <algorithm>
#include <string>

#include "engine/runtime/engine.hpp"
#include "engine/runtime/game_object.hpp"
#include "engine/ui/layout/box_layout_group.hpp"
#include "support/loger.hpp"
#include "ui/scroll_helper.hpp"

namespace {

using engine::Vector2;
using engine::ui::RectTransform;

constexpr float kCurrentScale = 1.25f;

float sqrLength(Vector2 v) { return v.x * v.x + v.y * v.y; }

Vector2 sizeOf(const engine::GameObject& item) {
  const auto* rect = item.getComponent<RectTransform>();
  return rect ? rect->size() : Vector2{};
}

}  // namespace

void ViewColors::CreateColors(tavo::game::coloring::quorvel::Coloring& coloring) {
  const engine::GameObject* templ = templateItemColor.get();
  const std::vector<tavo::base::Color>& colors = coloring.GetColors();
  if (!templ || colors.empty()) {
    tavo::base::log::Loger::get().e("ViewColors", !templ ? "CreateColors: no entry template"
                                                         : "CreateColors: a page without colours");
    return;
  }
  // The listeners hold weak references, so a callback that comes after the bar or the entry has
  // gone finds null instead of a dangling pointer.
  engine::WeakRef<ViewColors> self = this;
  for (size_t i = 0; i < colors.size(); ++i) {
    engine::GameObject& entry = engine().instantiate(*templ, &gameObject());
    entry.setName(templ->name() + std::to_string(i));
    entry.transform().setLocalScale({1, 1, 0});
    entry.transform().setLocalPosition({0, 0, 0});
    auto* item = entry.getComponent<ItemColor>();
    if (!item) continue;
    item->SetColor(colors[i]);
    engine::WeakRef<engine::GameObject> weakEntry = &entry;
    item->AddClickListener([self, weakEntry] {
      if (ViewColors* bar = self.get()) bar->SetCurrentItem(weakEntry.get());
    });
    // Removed once: when its progress animation tells 0 while it is still in the bar.
    item->eventChangeProgress.addListener([self, weakEntry](float value) {
      ViewColors* bar = self.get();
      if (bar && value == 0.0f && bar->Contains(weakEntry.get()))
        bar->startRoutine(bar->RemoveItem(weakEntry));
    });
    listItems.push_back(weakEntry);
  }
  // The first entry's size stands for them all; at 80 by 80 the current size becomes 100 by 100.
  sizeNormal =
      listItems.empty() || !listItems.front() ? Vector2{} : sizeOf(*listItems.front().get());
  sizeCurr = {sizeNormal.x * kCurrentScale, sizeNormal.y * kCurrentScale};
  if (tavo::base::ScrollHelper* helper = scrollHelper())
    helper->ScrollTo(listItems.empty() ? nullptr : listItems.front().get());
}

tavo::base::ScrollHelper* ViewColors::scrollHelper() const {
  engine::GameObject* parent = gameObject().transform().parent()
                                   ? &gameObject().transform().parent()->gameObject()
                                   : nullptr;
  return parent ? parent->getComponent<tavo::base::ScrollHelper>() : nullptr;
}

void ViewColors::SetProgress(const tavo::base::Color& color, int32_t countPainted,
                             int32_t countNotPanted) {
  // No regions at all would mean dividing by zero.
  if (countPainted + countNotPanted <= 0) return;
  for (const auto& entry : listItems) {
    auto* item = entry ? entry->getComponent<ItemColor>() : nullptr;
    if (!item || !tavo::base::colorsEqual(item->GetColor(), color)) continue;
    // This is the share still to paint: 3 painted and 1 not gives 0.25. Without the casts, integer
    // division would give 0, the value that removes an entry.
    item->SetProgress(float(countNotPanted) / float(countPainted + countNotPanted));
    return;
  }
}

void ViewColors::SetCurrentItem(engine::GameObject* item) {
  for (const auto& weakEntry : listItems) {
    engine::GameObject* entry = weakEntry.get();
    if (!entry) continue;
    // Stopped before measuring, so a new animation sets out from the size reached so far and two
    // never write to one entry.
    stopSizeAnimation(entry);
    const float size = sqrLength(sizeOf(*entry));
    if (entry == item && size < sqrLength(sizeCurr))
      animationImems[entry] = startRoutine(CurrentItem(weakEntry));
    else if (entry != item && size > sqrLength(sizeNormal))
      animationImems[entry] = startRoutine(NormalItem(weakEntry));
  }
  // Set before the events go out, so a listener that calls GetCurrentItem gets the new entry.
  current_ = item;
  // The bar scrolls the least that lets the new current entry grow whole.
  tavo::base::ScrollHelper* helper = scrollHelper();
  const auto* rect = item ? item->getComponent<engine::ui::RectTransform>() : nullptr;
  if (helper && rect) helper->reveal(*rect, kCurrentScale);
  if (item)
    eventSelectColor.invoke(item, item->getComponent<ItemColor>());
  else
    eventColoringComplete.invoke();
}

// The weak reference is taken by value because the coroutine outlives the caller's variables.
engine::Routine ViewColors::resize(engine::WeakRef<engine::GameObject> item, Vector2 to) {
  const engine::GameObject* start = item.get();
  if (!start) co_return;
  const Vector2 from = sizeOf(*start);
  for (float t = 0; t < 1;) {
    // Looked up again each frame, since the entry may be destroyed while the routine waits.
    engine::GameObject* entry = item.get();
    auto* rect = entry ? entry->getComponent<RectTransform>() : nullptr;
    if (!rect) co_return;
    const float w = std::clamp(animationCurve.evaluate(t), 0.0f, 1.0f);
    rect->setSizeDelta({from.x + (to.x - from.x) * w, from.y + (to.y - from.y) * w});
    co_await engine::WaitForNextFrame{};
    // `time` is the whole duration in seconds; at 0 the quotient is infinite or NaN, and the loop
    // ends after one frame.
    t += engine().time().deltaTime() / time;
  }
  // The loop leaves without drawing t = 1, so the exact target is set here.
  engine::GameObject* entry = item.get();
  if (auto* rect = entry ? entry->getComponent<RectTransform>() : nullptr) rect->setSizeDelta(to);
}

engine::Routine ViewColors::CurrentItem(engine::WeakRef<engine::GameObject> item) {
  co_await resize(std::move(item), sizeCurr);
}

engine::Routine ViewColors::NormalItem(engine::WeakRef<engine::GameObject> item) {
  co_await resize(std::move(item), sizeNormal);
}

// The entry leaves listItems before it shrinks, so a repeated call for it finds no index and ends
// at once.
engine::Routine ViewColors::RemoveItem(engine::WeakRef<engine::GameObject> item) {
  const ptrdiff_t index = item ? indexOf(item.get()) : -1;
  if (index < 0) co_return;
  const size_t at = size_t(index);
  engine::WeakRef<engine::GameObject> next;
  // The following entry is preferred and the last one falls back to the one before: in A, B, C,
  // removing A or C picks B.
  if (at + 1 < listItems.size())
    next = listItems[at + 1];
  else if (at > 0)
    next = listItems[at - 1];
  listItems.erase(listItems.begin() + index);
  if (auto* entry = item->getComponent<ItemColor>()) entry->RemAllClickListener();
  // A size animation still running would overwrite the shrinking.
  stopSizeAnimation(item.get());
  ++removing_;
  // It shrinks from the normal size, whatever size it had.
  if (auto* rect = item->getComponent<RectTransform>()) rect->setSizeDelta(sizeNormal);
  co_await resize(item, {0, 0});
  --removing_;
  // The neighbour chosen may have gone meanwhile (a restore empties the bar in one frame): the
  // entry now at that place takes over, and the bar is complete once the last one has gone.
  if (!Contains(next.get())) {
    next = listItems.empty() ? engine::WeakRef<engine::GameObject>()
                             : listItems[std::min(at, listItems.size() - 1)];
  }
  // A colour the player chose while this one shrank stays chosen.
  const engine::GameObject* chosen = current_.get();
  const bool choiceStands = chosen && chosen != item.get() && Contains(chosen);
  // If the last two entries shrink together, the first to finish sees removing_ at 1 and no
  // successor, and does nothing; the second sees 0 and passes null, which raises
  // eventColoringComplete.
  if (!choiceStands && (next || removing_ == 0)) SetCurrentItem(next.get());
  if (engine::GameObject* entry = item.get()) {
    // The map is keyed by address, so no key may outlast its object.
    animationImems.erase(entry);
    entry->setParent(nullptr);
    engine().destroy(*entry);
  }
}

void ViewColors::UpdateOrientation(bool isLand) {
  if (auto* layout = gameObject().getComponent<engine::ui::BoxLayoutGroup>())
    layout->setMainAxis(isLand ? engine::ui::Axis::Vertical : engine::ui::Axis::Horizontal);
}

engine::GameObject* ViewColors::GetCurrentItem() const {
  engine::GameObject* item = current_.get();
  return Contains(item) ? item : nullptr;
}

bool ViewColors::Contains(const engine::GameObject* item) const {
  return item && indexOf(item) >= 0;
}

// Null would match an entry whose object has gone, so callers rule it out first.
ptrdiff_t ViewColors::indexOf(const engine::GameObject* item) const {
  for (size_t i = 0; i < listItems.size(); ++i)
    if (listItems[i].get() == item) return ptrdiff_t(i);
  return -1;
}

void ViewColors::stopSizeAnimation(const engine::GameObject* item) {
  const auto running = animationImems.find(item);
  if (running == animationImems.end()) return;
  stopRoutine(running->second);
  animationImems.erase(running);
}
