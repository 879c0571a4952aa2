// The colouring screen on a driven headless engine (no GL: the canvas builds its regions and
// skips its painting): the built-in pictures it colours instead of an intent's, the share
// button, and the picture dialogs' titles on one line, their tiles' labels in their tiles,
// their message in its room and the please-wait title in its box in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "common/engine_fixture.hpp"
#include "engine/image.hpp"
#include "engine/locale/localization.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/text.hpp"
#include "screens/game/scene_game.hpp"
#include "support/locale/locale.hpp"

namespace {

namespace game = tavo::game::coloring::quorvel::screen;

// A picture of four blocks of colour, `side` pixels square.
std::shared_ptr<engine::Texture2D> blocks(int side) {
  // The block size follows from integer division, so an even `side` gives four equal blocks.
  engine::Image image = engine::Image::blank(side, side);
  // Four colours far apart, so each block remains a region and a colour of its own after the JPEG
  // pass the first test sends the picture through.
  const uint8_t colours[4][4] = {
      {230, 40, 40, 255}, {30, 150, 60, 255}, {40, 60, 220, 255}, {250, 250, 250, 255}};
  // `y * 2 / side` is 0 in the first half of the rows and 1 in the second, and likewise for x, so
  // the index stays within 0 to 3. With side 24, the pixel x = 12, y = 5 gives 0 * 2 + 1 = 1, the
  // second colour.
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      std::copy_n(colours[(y * 2 / side) * 2 + x * 2 / side], 4,
                  &image.rgba[(size_t(y) * size_t(side) + size_t(x)) * 4]);
  return std::make_shared<engine::Texture2D>(std::move(image));
}

// The two pictures differ in size, 24 and 48 pixels, so each width checked below tells which of
// them ended up in the page and which in the view.
TEST(GameScreenTest, BuiltInPicturesAreColouredWithoutAnIntent) {
  quorvel::testing::EngineDriver driver(0.1);
  const auto converted = blocks(24);
  const auto shown = blocks(48);
  game::ScreenGame* screen = nullptr;
  driver.loadScene("SceneGame", [&](engine::Scene& scene) {
    // The pictures are set inside the load callback, right after the scene is built, so they are
    // in place before the steps below drive the screen's routine.
    screen = &game::buildSceneGame(scene);
    screen->textureColoring = converted;
    screen->textureColoringSmall = shown;
  });
  ASSERT_TRUE(screen);
  // The page is made while the engine steps, not by the load itself, so the test waits for it. The
  // wait has a limit, and a page that never comes ends the test here, before the dereference
  // below.
  ASSERT_TRUE(driver.stepUntil([&] { return screen->GetColoring() != nullptr; }, 100));

  // The routine converts its first picture and shows the second, through JPEG and back.
  const auto& page = *screen->GetColoring();
  // 24 is the width of `converted`: the page was built from the first picture, not from the larger
  // one on show.
  EXPECT_EQ(page.bitmap.width, 24);
  EXPECT_TRUE(page.GetUrlImage().empty()) << "a built-in page has no picture address";
  // One colour for each block of the picture.
  EXPECT_EQ(screen->coloring->GetColors().size(), 4u);
  // The field held `converted` when the scene was built, so finding `shown` here proves that the
  // routine replaced it.
  EXPECT_EQ(screen->textureColoring, shown);
  const auto* view = screen->viewColoring.get();
  ASSERT_TRUE(view && view->textureSource);
  EXPECT_EQ(view->textureSource->width(), 48);
  // The same width as `shown` but another object: the view holds the texture decoded from the
  // JPEG, not the one handed in.
  EXPECT_NE(view->textureSource, shown);
  EXPECT_EQ(view->poligons.size(), 4u);
  EXPECT_FALSE(screen->dialogPleaseWait->IsShown());
  EXPECT_TRUE(screen->urlSave.empty());
}

// The steps run on one screen and build on each other, so their order is part of the test.
TEST(GameScreenTest, TheShareButtonShowsTheProgressAndComesOnForGoodPastAQuarter) {
  quorvel::testing::EngineDriver driver(0.1);
  game::ScreenGame* screen = nullptr;
  driver.loadScene("SceneGame",
                   [&](engine::Scene& scene) { screen = &game::buildSceneGame(scene); });
  ASSERT_TRUE(screen);
  driver.step();
  tavo::base::ButtonBase* share = screen->buttonSwap.get();
  // Both the button and its label are dereferenced below, so a missing one has to end the test
  // here.
  ASSERT_TRUE(share && share->GetButton() && share->text);
  EXPECT_FALSE(share->GetButton()->isInteractable()) << "off until the page is a quarter done";
  // 24 and 25 sit on either side of the threshold. The 3 comes after the 25 on purpose: progress
  // that falls back must leave the button on. Moved before the 25, that step would have to expect
  // false.
  const struct {
    int progress;
    bool on;
  } steps[] = {{0, false}, {24, false}, {25, true}, {3, true}, {100, true}};
  for (const auto& step : steps) {
    screen->OnProgressChange(step.progress);
    EXPECT_EQ(share->GetButton()->isInteractable(), step.on) << step.progress;
    // The label follows the progress down as well: at the fourth step it reads "3%" while the
    // button stays on.
    EXPECT_EQ(share->text->text(), std::to_string(step.progress) + "%");
  }
}

// The colouring screen with its picture dialogs shown, at each window size the players use
// most (landscape and portrait, small and large), laid out in every language in turn: `check`
// gets the screen and a text naming the case.
void forEveryLanguageAndSize(
    const std::function<void(game::ScreenGame& screen, const std::string& where)>& check) {
  struct Size {
    int width, height;
  };
  // Each size gets a driver of its own, because the metrics have to be set before the scene is
  // loaded into it.
  for (const Size size : {Size{1280, 720}, Size{960, 540}, Size{360, 640}, Size{720, 1280}}) {
    quorvel::testing::EngineDriver driver(0.1);
    driver.platform().metrics.width = size.width;
    driver.platform().metrics.height = size.height;
    tavo::base::locale::Locale::setLocale();
    game::ScreenGame* screen = nullptr;
    driver.loadScene("SceneGame",
                     [&](engine::Scene& scene) { screen = &game::buildSceneGame(scene); });
    // A failed ASSERT leaves only the function it stands in, which must return void. Here it ends
    // the remaining sizes; inside a `check` lambda it ends just that one case, and the next
    // language is still tried.
    ASSERT_TRUE(screen);
    driver.step(2);  // turned to the window's orientation
    // Both dialogs are opened together, so one pass through the languages measures the two of
    // them.
    screen->ShowDialogSwap();
    screen->ShowDialogComplete();
    auto& localization = engine::locale::Localization::of(driver.engine());
    // Without a lower limit, an empty or cut-down list of languages would let the loop below pass
    // without checking anything.
    ASSERT_GE(localization.availableLocales().size(), 9u);
    for (const auto& locale : localization.availableLocales()) {
      // Changing the locale changes the texts; the forced canvas update then lays them out at
      // once, so `check` doesn't measure the layout of the language before.
      tavo::base::locale::Locale::setSelectedLocale(locale.code);
      engine::ui::Canvas::forceUpdateCanvases(driver.engine());
      check(*screen,
            locale.code + " " + std::to_string(size.width) + "x" + std::to_string(size.height));
    }
    // The locale is chosen through a static call that takes no engine, so it is put back to "en"
    // rather than left at the last language for the next driver or test.
    tavo::base::locale::Locale::setSelectedLocale("en");
  }
}

TEST(GameScreenTest, ThePictureDialogsTitlesTakeOneLineBesideTheCloseButtonInEveryLanguage) {
  forEveryLanguageAndSize([](game::ScreenGame& screen, const std::string& size) {
    for (auto* dialog : {screen.dialogSwap.get(), screen.dialogComplete.get()}) {
      const std::string where = dialog->gameObject().name() + " " + size;
      engine::GameObject* title = dialog->gameObject().find("ImageBack/Head/TextTitle");
      engine::GameObject* close = dialog->gameObject().find("ImageBack/Head/ButtonClose");
      ASSERT_TRUE(title && close) << where;
      const auto* text = title->getComponent<engine::ui::Text>();
      EXPECT_FALSE(text->text().empty()) << where;
      // A title too long for its box would wrap, which shows as a second line in the layout.
      EXPECT_EQ(text->layout().lines.size(), 1u) << where << ": \"" << text->text() << "\"";
      // Corner 2 supplies the right edge and corner 0 the left one. World corners are used because
      // the two rectangles' own coordinates are not comparable. The comparison is strict, so boxes
      // that merely touch fail as well.
      const auto titleRight = title->getComponent<engine::ui::RectTransform>()->worldCorners()[2].x;
      const auto closeLeft = close->getComponent<engine::ui::RectTransform>()->worldCorners()[0].x;
      EXPECT_LT(titleRight, closeLeft) << where;
    }
  });
}

TEST(GameScreenTest, TheDialogsLabelsFitTheirBoxesInEveryLanguage) {
  forEveryLanguageAndSize([](game::ScreenGame& screen, const std::string& size) {
    engine::GameObject* wait = screen.dialogPleaseWait->gameObject().find("ImageBack/TextTitle");
    ASSERT_TRUE(wait);
    const auto* waitTitle = wait->getComponent<engine::ui::Text>();
    EXPECT_EQ(waitTitle->layout().lines.size(), 1u) << size;
    // One line can still be wider than its box, so the width is checked besides the line count.
    EXPECT_LE(waitTitle->layout().width,
              wait->getComponent<engine::ui::RectTransform>()->rect().width)
        << size << ": \"" << waitTitle->text() << "\"";
    for (auto* dialog : {screen.dialogSwap.get(), screen.dialogComplete.get()}) {
      // The message is optional: a dialog without one skips this check, while the three tiles
      // below are required in both dialogs.
      if (engine::GameObject* message = dialog->gameObject().find("ImageBack/Body/TextMessage")) {
        const auto* text = message->getComponent<engine::ui::Text>();
        EXPECT_LE(text->layout().height,
                  message->getComponent<engine::ui::RectTransform>()->rect().height)
            << size << ": the message";
      }
      for (const char* tile : {"ButtonDownload", "ButtonClipboard", "ButtonShare"}) {
        const std::string where = dialog->gameObject().name() + " " + tile + " " + size;
        engine::GameObject* button =
            dialog->gameObject().find(std::string("ImageBack/Body/Buttons/") + tile);
        ASSERT_TRUE(button) << where;
        engine::GameObject* caption = button->find("Text");
        ASSERT_TRUE(caption) << where;
        const auto* text = caption->getComponent<engine::ui::Text>();
        // The label's box lies in its tile, and its text in the box.
        const auto edges = button->getComponent<engine::ui::RectTransform>()->worldCorners();
        // Only the horizontal edges are compared, in world coordinates. The text's width is then
        // held against the box's own rect, the space it is laid out in.
        const auto box = caption->getComponent<engine::ui::RectTransform>()->worldCorners();
        EXPECT_GE(box[0].x, edges[0].x) << where;
        EXPECT_LE(box[2].x, edges[2].x) << where;
        EXPECT_FALSE(text->text().empty()) << where;
        EXPECT_LE(text->layout().width,
                  caption->getComponent<engine::ui::RectTransform>()->rect().width)
            << where << ": \"" << text->text() << "\"";
      }
    }
  });
}

}  // namespace
