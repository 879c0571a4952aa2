/*
 * Flattens the screen canvases into a list of elements and finds entries in it by path pattern.
 * listUiElements updates the layouts, then walks the tree of each outermost canvas, handing the
 * path and the clip rectangle down from parent to child. A parent is listed before its children,
 * and findUiElement relies on that list order to choose between several matches.
 */
#include "app/probe/ui_elements.hpp"

#include <algorithm>
#include <cctype>

#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/rect_mask.hpp"
#include "engine/ui/graphics/text.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widgets/selectable.hpp"

namespace quorvel::app::probe {

namespace {

using engine::ui::Rect;

// Walks one canvas and appends to a list it does not own. Clipping is worked out in bottom-left
// pixels, and only the rectangle stored in the element is turned to a top-left origin.
struct Walk {
  const engine::ui::Canvas& canvas;
  float screenHeight;
  std::vector<UiElement>& out;

  // The rectangle in screen pixels (origin bottom left) through the canvas.
  Rect pixelRect(const engine::ui::RectTransform& rect) const {
    // The least and greatest coordinates over the corners give an upright box, so a rotated
    // element is reported by the box around it.
    const auto corners = rect.worldCorners();
    engine::Vector2 lo = canvas.worldToPixel(corners[0]), hi = lo;
    for (const auto& corner : corners) {
      const engine::Vector2 p = canvas.worldToPixel(corner);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::fromMinMax(lo, hi);
  }

  void visit(const engine::GameObject& object, const std::string& parentPath, const Rect& clip) {
    // This ends the whole branch: the children of an inactive or dying object are not listed
    // either.
    if (!object.activeInHierarchy() || object.isDestroying()) return;
    const auto* rect = object.getComponent<engine::ui::RectTransform>();
    const std::string path = parentPath.empty() ? object.name() : parentPath + "/" + object.name();
    // An object without a RectTransform gets no entry, but its name stays in the path and its
    // children inherit the clip unchanged.
    Rect childClip = clip;
    if (rect) {
      const Rect onScreen = pixelRect(*rect);
      UiElement element;
      element.path = path;
      element.name = object.name();
      // On a screen 720 high, a bottom edge at 100 and a height of 50 give a top-left y of 720 -
      // 100 - 50 = 570.
      element.rect = {onScreen.x, screenHeight - onScreen.y - onScreen.height, onScreen.width,
                      onScreen.height};
      // Visible means that some area is left inside the window and the masks of the ancestors. An
      // element covered by another one still counts as visible.
      const Rect shown = onScreen.intersect(clip);
      element.visible = shown.width > 0 && shown.height > 0;
      if (const auto* control = object.getComponent<engine::ui::Selectable>())
        element.interactable = control->isInteractable();
      if (const auto* label = object.getComponent<engine::ui::Text>();
          label && engine::ui::isLive(*label))
        element.text = label->text();
      out.push_back(std::move(element));
      // A mask clips its children, not its own element. Intersecting with the inherited clip makes
      // nested masks add up.
      if (const auto* mask = object.getComponent<engine::ui::RectMask>();
          mask && engine::ui::isLive(*mask))
        childClip = onScreen.intersect(clip);
    }
    for (size_t i = 0; i < object.childCount(); ++i) visit(*object.child(i), path, childClip);
  }
};

bool containsIgnoringCase(std::string_view name, std::string_view part) {
  const auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
  // An empty `part` is found in any name that is not empty, so an empty step in a pattern accepts
  // any such ancestor.
  return std::search(name.begin(), name.end(), part.begin(), part.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != name.end();
}

// The steps are views into `path`, which must outlive them. Empty steps are kept: "a//b" gives
// "a", "" and "b".
std::vector<std::string_view> stepsOf(std::string_view path) {
  std::vector<std::string_view> steps;
  for (size_t start = 0;;) {
    const size_t slash = path.find('/', start);
    steps.push_back(path.substr(start, slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return steps;
}

}  // namespace

std::vector<UiElement> listUiElements(engine::Engine& engine) {
  engine::ui::Canvas::forceUpdateCanvases(engine);
  std::vector<UiElement> elements;
  const engine::ScreenMetrics screen = engine.platform().screen();
  const Rect window{0, 0, float(screen.width), float(screen.height)};
  for (const engine::ui::Canvas* canvas :
       engine::ui::UiSystem::of(engine).screenCanvasesTopmostFirst()) {
    if (engine::ui::canvasOf(canvas->gameObject()) != canvas) continue;  // part of an outer one
    Walk walk{*canvas, float(screen.height), elements};
    walk.visit(canvas->gameObject(), "", window);
  }
  return elements;
}

bool pathMatches(std::string_view pattern, std::string_view path) {
  const auto want = stepsOf(pattern), have = stepsOf(path);
  if (want.empty() || have.empty() || want.back() != have.back()) return false;
  // Earlier steps, right to left, each in some ancestor further up.
  size_t at = have.size() - 1;
  // For "dialog/Ok" and "Canvas/AlertDialog0/Buttons/Ok", `at` starts at 3, passes "Buttons" and
  // stops at 2, where "AlertDialog0" fits. Taking the nearest fit leaves the most ancestors for
  // the steps still to come, so no backtracking is needed. A pattern of one step skips the loop.
  for (size_t i = want.size() - 1; i-- > 0;) {
    while (at > 0 && !containsIgnoringCase(have[at - 1], want[i])) --at;
    if (at == 0) return false;
    // Moves past the ancestor just used, so one name cannot satisfy two steps.
    --at;
  }
  return true;
}

const UiElement* findUiElement(const std::vector<UiElement>& elements, std::string_view pattern) {
  const UiElement* first = nullptr;
  for (const UiElement& element : elements) {
    if (!pathMatches(pattern, element.path)) continue;
    if (element.visible) return &element;
    // Remembers a hidden match, so a caller can tell an element that does not show from one that
    // does not exist.
    if (!first) first = &element;
  }
  return first;
}

}  // namespace quorvel::app::probe
