// The alert dialog: built from its template, sized for the orientation, labels upper-cased,
// buttons that close it or not.
#include "ui/alert_dialog.hpp"

#include <gtest/gtest.h>

#include "ui/text_case.hpp"
#include "widget_fixture.hpp"

namespace quorvel::testing {
namespace {

using tavo::base::support::AlertDialog;

// Builds alert dialogs through their builder, shows them on screens of either orientation and taps
// their buttons. The button callbacks append a word to the trace, so the tests see which button
// ran and in which order. After a dialog closes, the engine is stepped one frame so that its
// removal can finish before the test goes on.
class AlertDialogTest : public WidgetTest {
 protected:
  void screen(int width, int height) {
    driver.platform().metrics.width = width;
    driver.platform().metrics.height = height;
  }
  // The callbacks capture the fixture, so the dialog must not outlive the test.
  AlertDialog& build() {
    AlertDialog* dialog = AlertDialog::Buider(engine())
                              .setTitle("Delete the colouring?")
                              .setMessage("It goes for good.")
                              .setPositiveButton("Delete", [this] { trace.push_back("positive"); })
                              .setNegativeButton("Отмена", [this] { trace.push_back("negative"); })
                              .create();
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }
  // Gives the rectangle that tap() aims at.
  const engine::ui::RectTransform& rectOf(tavo::base::ButtonBase& button) {
    return *button.gameObject().getComponent<engine::ui::RectTransform>();
  }
};

TEST_F(AlertDialogTest, IsMadeInactiveAndShownSizedForTheOrientation) {
  struct Case {
    int width, height;
    Vector2 size;
    float match;
  };
  // The wider screen must give the landscape size with match 1, the taller one the portrait size
  // with match 0.
  for (const Case& c : {Case{800, 600, AlertDialog::kSizeLand, 1.0f},
                        Case{600, 800, AlertDialog::kSizePort, 0.0f}}) {
    // The screen is set before the dialog is built, so both building and showing see the new
    // orientation.
    screen(c.width, c.height);
    AlertDialog& dialog = build();
    EXPECT_FALSE(dialog.gameObject().activeSelf());
    // Only the start of the name is checked, so a suffix is allowed.
    EXPECT_EQ(dialog.gameObject().name().rfind("AlertDialog", 0), 0u);
    dialog.show();
    EXPECT_TRUE(dialog.gameObject().activeSelf());
    EXPECT_EQ(dialog.imageBack->sizeDelta(), c.size);
    EXPECT_EQ(dialog.scaler->matchWidthOrHeight, c.match);
    dialog.close();
    driver.step();
  }
}

TEST_F(AlertDialogTest, LabelsAreUpperCasedAndButtonsCloseOrStay) {
  AlertDialog& dialog = build();
  EXPECT_EQ(dialog.textTitle->text(), "Delete the colouring?");
  EXPECT_EQ(dialog.buttonPositive->text->text(), "DELETE");
  EXPECT_EQ(dialog.buttonNegative->text->text(), "ОТМЕНА");
  EXPECT_FALSE(dialog.buttonNeutral->gameObject().activeSelf());  // never set

  // The builder is a named variable because its goAlertDialog is checked after the click.
  AlertDialog::Buider more(engine());
  more.setNeutralButton("Later", [this] { trace.push_back("neutral"); });
  AlertDialog& other = *more.create();
  other.show();
  tap(rectOf(*other.buttonNeutral.get()));
  EXPECT_EQ(trace, (std::vector<std::string>{"neutral"}));
  EXPECT_TRUE(more.goAlertDialog);  // a neutral click leaves the dialog up
  other.close();
  driver.step();

  dialog.show();
  // Taken before the tap: once the dialog is gone the reference must not be used, while the weak
  // one can still be tested.
  engine::WeakRef<engine::GameObject> shown = &dialog.gameObject();
  tap(rectOf(*dialog.buttonPositive.get()));
  driver.step();
  // The trace still holds the earlier "neutral", since both dialogs write to the same list.
  EXPECT_EQ(trace, (std::vector<std::string>{"neutral", "positive"}));
  EXPECT_FALSE(shown);
}

// Characters without a single capital stay as they are, such as "ß", "…" and the Chinese ones, and
// both forms of the Greek sigma become "Σ".
TEST(TextCaseTest, UpperCasesTheGamesScripts) {
  using tavo::base::component::toUpperCase;
  EXPECT_EQ(toUpperCase("Save as…"), "SAVE AS…");
  EXPECT_EQ(toUpperCase("Ещё раз, ёжик"), "ЕЩЁ РАЗ, ЁЖИК");
  EXPECT_EQ(toUpperCase("çà et là, łódź, straße"), "ÇÀ ET LÀ, ŁÓDŹ, STRAßE");
  EXPECT_EQ(toUpperCase("άλφα σς"), "ΆΛΦΑ ΣΣ");
  EXPECT_EQ(toUpperCase("保存"), "保存");
}

}  // namespace
}  // namespace quorvel::testing
