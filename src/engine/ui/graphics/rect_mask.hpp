#pragma once
// Clips everything below its object to its rectangle (a scroll area's viewport). Masks nest:
// below two masks only what lies inside both shows. Clipped graphics are drawn with a scissor
// rectangle, skipped when wholly outside, and take no pointer hits outside the mask. The mask's
// own graphic, if it has one, is not clipped by it.
#include "engine/ui/ui_behaviour.hpp"

namespace engine::ui {

class RectMask : public Cloneable<RectMask, UiBehaviour> {};

}  // namespace engine::ui
