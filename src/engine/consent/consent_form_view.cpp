/*
 * Builds the consent dialog from UI objects and turns the player's taps into one ConsentAnswer.
 * showConsentForm() makes a full-screen root with a card that holds both pages, the options page
 * hidden at first. The switches edit the draft in a shared Form, and the accept, reject and save
 * buttons hand an answer to Form::answer(), which destroys the root and calls the caller's
 * function. Form refers to its objects weakly, so closures on those objects can hold the form
 * without a cycle.
 */
#include "engine/consent/consent_form_view.hpp"

#include <algorithm>
#include <memory>

#include "engine/ads/stand_in_look.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/graphics/rect_mask.hpp"
#include "engine/ui/layout/box_layout_group.hpp"
#include "engine/ui/layout/layout_element.hpp"
#include "engine/ui/layout/size_fitters.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/widgets/scroll_rect.hpp"

namespace engine::consent {

namespace theme = ui::theme;
using stand_in::fixSize;
using stand_in::label;
using stand_in::node;
using stand_in::paint;
using ui::Alignment;
using ui::Axis;

namespace {

constexpr float kGap = 16;

// The form while it is on the screen: its objects and the answer being made.
struct Form {
  Form(Engine& e, std::function<void(const ConsentAnswer&)> done)
      : engine(e), answered(std::move(done)) {}
  Engine& engine;
  std::function<void(const ConsentAnswer&)> answered;
  // The purpose switches therefore open switched on, and saving without touching them consents to
  // every purpose.
  ConsentAnswer draft = ConsentAnswer::acceptAll();
  WeakRef<GameObject> root;
  WeakRef<GameObject> firstPage;
  WeakRef<GameObject> optionsPage;

  // The caller must hold a shared pointer to the form during this call, since destroying the root
  // can release the reference FormKeeper has.
  void answer(const ConsentAnswer& given) {
    if (GameObject* r = root.get()) engine.destroy(*r);
    // The function is moved out for its one call. A moved-from std::function may still hold
    // something, hence the reset after it, so that a later answer() calls nothing.
    if (auto done = std::move(answered)) done(given);
    answered = nullptr;
  }
};

struct FormKeeper : Component {
  std::shared_ptr<Form> form;
};

// Children are stretched across the width but not down the height, so spare height is left to a
// child that asks for it with a flexible size, such as the first page's Space or the list of
// purposes.
ui::BoxLayoutGroup& column(ui::RectTransform& rect, float spacing, const ui::Padding& padding) {
  auto& group = rect.gameObject().addComponent<ui::VerticalLayoutGroup>();
  group.setSpacing(spacing);
  group.setPadding(padding);
  group.setControlChildSize(Axis::Horizontal, true);
  group.setControlChildSize(Axis::Vertical, true);
  group.setChildForceExpand(Axis::Horizontal, true);
  group.setChildForceExpand(Axis::Vertical, false);
  return group;
}

// `entry` is the key of the text to look up, not the text itself.
ui::Text& paragraph(GameObject& parent, std::string name, const std::string& entry, float size,
                    Color color, bool bold) {
  ui::RectTransform& rect = node(parent, std::move(name));
  return label(rect, stand_in::text(parent.engine(), entry), size, color, Alignment::UpperLeft,
               bold);
}

enum class Look { Filled, Outlined };

void button(GameObject& parent, std::string name, const std::string& entry, Look look,
            std::function<void()> click) {
  ui::RectTransform& rect = node(parent, std::move(name));
  const bool filled = look == Look::Filled;
  paint(rect, filled ? "button" : "outline", theme::kAccent);
  stand_in::pressable(rect, std::move(click));
  fixSize(rect, -1, 48);
  ui::RectTransform& caption = node(rect.gameObject(), "Text");
  caption.stretchToParent();
  // A filled button is painted in the accent colour, so its caption needs the contrasting one; an
  // outlined button's caption takes the accent.
  label(caption, stand_in::text(parent.engine(), entry), 15,
        filled ? theme::kOnAccent : theme::kAccent, Alignment::MiddleCenter, true)
      .setWrap(false);
}

// A row with a text and a switch; `value` is the draft's flag the switch shows and flips.
void switchRow(GameObject& list, std::string name, const std::string& entry,
               std::shared_ptr<Form> form, bool ConsentAnswer::*flag, int purpose) {
  ui::RectTransform& row = node(list, "Row" + name);
  auto& group = row.gameObject().addComponent<ui::HorizontalLayoutGroup>();
  group.setSpacing(kGap);
  group.setChildAlignment(Alignment::MiddleLeft);
  group.setControlChildSize(Axis::Horizontal, true);
  group.setControlChildSize(Axis::Vertical, true);
  group.setChildForceExpand(Axis::Horizontal, false);
  group.setChildForceExpand(Axis::Vertical, false);
  ui::RectTransform& caption = node(row.gameObject(), "Text");
  label(caption, stand_in::text(list.engine(), entry), 14, theme::kTextPrimary,
        Alignment::MiddleLeft);
  // The caption takes the row's spare width, which pushes the switch to the right end.
  caption.gameObject().addComponent<ui::LayoutElement>().setFlexibleSize(Axis::Horizontal, 1);

  ui::RectTransform& track = node(row.gameObject(), name);
  fixSize(track, 48, 28);
  ui::Image& trackImage = paint(track, "circle", theme::kAccent);
  ui::RectTransform& knob = node(track.gameObject(), "Knob");
  knob.setSizeDelta({22, 22});
  // The knob lets taps through to the track, which has the press handler.
  paint(knob, "circle", theme::kSurface).setRaycastTarget(false);
  // A null `flag` selects a purpose, and `purpose` must then be 1 to kPurposeCount: purpose 3 is
  // purposes[2]. With a flag the number is not read, so the legitimate interest row passes 0. The
  // closure returns a reference, so the same one serves to show and to flip the value, and it
  // shares ownership of the form to keep the draft there.
  auto value = [form, flag, purpose]() -> bool& {
    return flag ? form->draft.*flag : form->draft.purposes[size_t(purpose - 1)];
  };
  WeakRef<ui::Image> trackRef = &trackImage;
  WeakRef<ui::RectTransform> knobRef = &knob;
  auto showValue = [value, trackRef, knobRef] {
    const bool on = value();
    if (ui::Image* t = trackRef.get()) t->setColor(on ? theme::kAccent : theme::kDivider);
    if (ui::RectTransform* k = knobRef.get()) {
      // Anchors and pivot move to the same side, so the offset is the gap between the knob's edge
      // and the track's. In a track 48 wide the 22 wide knob spans 23 to 45 when on and 3 to 25
      // when off.
      const Vector2 side{on ? 1.0f : 0.0f, 0.5f};
      k->setAnchors(side, side);
      k->setPivot(side);
      k->setAnchoredPosition({on ? -3.0f : 3.0f, 0});
    }
  };
  // Replaces the colour painted above and places the knob, so the row shows the draft's value
  // before any tap.
  showValue();
  stand_in::pressable(track, [value, showValue] {
    value() = !value();
    showValue();
  });
}

void buildFirstPage(GameObject& card, const std::shared_ptr<Form>& form) {
  ui::RectTransform& page = node(card, "PageConsent");
  page.stretchToParent();
  column(page, 12, {24, 24, 24, 24});
  paragraph(page.gameObject(), "TextTitle", "consent_form_title", 22, theme::kTextPrimary, true);
  paragraph(page.gameObject(), "TextMessage", "consent_form_message", 15, theme::kTextSecondary,
            false);
  ui::RectTransform& space = node(page.gameObject(), "Space");
  // The empty object takes the height left over and so pushes the buttons to the foot of the card.
  space.gameObject().addComponent<ui::LayoutElement>().setFlexibleSize(Axis::Vertical, 1);
  std::weak_ptr<Form> weak = form;
  button(page.gameObject(), "ButtonAcceptAll", "consent_accept_all", Look::Filled, [weak] {
    if (auto f = weak.lock()) f->answer(ConsentAnswer::acceptAll());
  });
  button(page.gameObject(), "ButtonRejectAll", "consent_reject_all", Look::Outlined, [weak] {
    if (auto f = weak.lock()) f->answer(ConsentAnswer::rejectAll());
  });
  button(page.gameObject(), "ButtonManageOptions", "consent_manage", Look::Outlined, [weak] {
    auto f = weak.lock();
    if (!f) return;
    // Both pages exist from the start and are only switched here, so the draft is untouched by the
    // change of page.
    if (GameObject* p = f->firstPage.get()) p->setActive(false);
    if (GameObject* p = f->optionsPage.get()) p->setActive(true);
  });
  form->firstPage = &page.gameObject();
}

void buildOptionsPage(GameObject& card, const std::shared_ptr<Form>& form) {
  ui::RectTransform& page = node(card, "PageOptions");
  page.stretchToParent();
  column(page, 12, {24, 24, 24, 24});
  paragraph(page.gameObject(), "TextTitle", "consent_manage", 22, theme::kTextPrimary, true);

  ui::RectTransform& list = node(page.gameObject(), "ListPurposes");
  list.gameObject().addComponent<ui::LayoutElement>().setFlexibleSize(Axis::Vertical, 1);
  // Clips the rows that are scrolled out of the list.
  list.gameObject().addComponent<ui::RectMask>();
  paint(list, nullptr, theme::kSurface);
  ui::RectTransform& content = node(list.gameObject(), "Content");
  // Anchored along the list's top edge with the pivot at the top, the content grows downwards when
  // the fitter sets its height.
  content.setAnchors({0, 1}, {1, 1});
  content.setPivot({0.5f, 1});
  content.setSizeDelta({0, 0});
  column(content, 8, {0, 0, 0, 0});
  // The height follows the rows' preferred heights; without it the content would keep its height
  // of 0 and the scroll view would not know how far it can move.
  content.gameObject().addComponent<ui::ContentSizeFitter>().setFit(
      Axis::Vertical, ui::ContentSizeFitter::Fit::PreferredSize);
  for (int p = 1; p <= kPurposeCount; ++p)
    switchRow(content.gameObject(), "SwitchPurpose" + std::to_string(p),
              "consent_purpose_" + std::to_string(p), form, nullptr, p);
  switchRow(content.gameObject(), "SwitchLegitimateInterest", "consent_legitimate_interest", form,
            &ConsentAnswer::legitimateInterest, 0);
  auto& scroll = list.gameObject().addComponent<ui::ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = false;

  std::weak_ptr<Form> weak = form;
  button(page.gameObject(), "ButtonSaveChoices", "consent_save", Look::Filled, [weak] {
    // `f` keeps the form alive during the call, and with it the draft, which is passed by
    // reference.
    if (auto f = weak.lock()) f->answer(f->draft);
  });
  // Hidden until the first page's manage button activates it.
  page.gameObject().setActive(false);
  form->optionsPage = &page.gameObject();
}

}  // namespace

void showConsentForm(Engine& engine, std::function<void(const ConsentAnswer&)> answered) {
  stand_in::StandInHost& host = stand_in::StandInHost::of(engine, kFormHostName, kFormSortingOrder);
  // This pointer keeps the form alive while the pages are built, as the button closures made
  // meanwhile hold it weakly.
  auto form = std::make_shared<Form>(engine, std::move(answered));
  ui::RectTransform& root = node(host.gameObject(), "ConsentForm");
  root.stretchToParent();
  paint(root, nullptr, theme::kScrim);  // takes the taps meant for the screen below

  const ScreenMetrics screen = engine.platform().screen();
  // One unit is a pixel at 160 dpi, and an unknown dpi counts as 160. A screen of 1080 by 1920 at
  // 480 dpi has density 3, so 360 by 640 units and a card of 328 by 608; larger screens stop at
  // 480 by 620.
  const float density = (screen.dpi > 0 ? screen.dpi : 160.0f) / 160.0f;
  const float width = std::min(float(screen.width) / density - 2 * kGap, 480.0f);
  const float height = std::min(float(screen.height) / density - 2 * kGap, 620.0f);
  ui::RectTransform& card = node(root.gameObject(), "ImageBack");
  card.setSizeDelta({width, height});
  paint(card, "panel", theme::kSurface);
  buildFirstPage(card.gameObject(), form);
  buildOptionsPage(card.gameObject(), form);
  form->root = &root.gameObject();
  // The buttons' closures hold the form weakly; the root object keeps it while it lives.
  root.gameObject().addComponent<FormKeeper>().form = form;
}

}  // namespace engine::consent
