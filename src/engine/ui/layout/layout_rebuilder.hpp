#pragma once
// When layouts run. A change that can move things (a group's setting, a text, an element's
// sizes) marks the layout around it: the topmost of the chain of layout groups above it, or
// the object itself when it controls its own size. Marked layouts are rebuilt once, before the
// next frame's input and before drawing; `forceRebuildLayoutImmediate` does it at once for
// callers that need the rectangles now (to scroll to an element that was just added).
//
// A rebuild runs four passes over the layout's subtree:
//   1. horizontal inputs, children first (how wide everything would like to be),
//   2. horizontal layout, parents first (fitters, then groups, set widths and x places),
//   3. vertical inputs, children first (heights may depend on the widths just set),
//   4. vertical layout, parents first.
#include <vector>

#include "engine/runtime/weak_ref.hpp"

namespace engine::ui {

class RectTransform;

void markLayoutForRebuild(RectTransform& rect);
void forceRebuildLayoutImmediate(RectTransform& rect);

// The engine's queue of marked layouts (kept by the UI system).
class LayoutQueue {
 public:
  void mark(RectTransform& root);
  bool empty() const { return pending_.empty(); }
  // Rebuilds what is marked, outer layouts first; marks made meanwhile wait for the next call.
  void rebuildPending();

  // The four passes for one layout root.
  static void rebuild(RectTransform& root);

 private:
  std::vector<WeakRef<RectTransform>> pending_;
};

}  // namespace engine::ui
