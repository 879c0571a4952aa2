// The gallery headless against the local photo-API server: the strip lists "saved", "samples"
// and the fixture collections in order and opens the first; a card's ring only while it loads;
// switching collection and page; the restored place used once; the delete dialog; a tap that
// opens the colouring screen with the picture's addresses; and an offline start on the samples
// with the friendly line and a retry that then lists the service.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/frame/screen_base.hpp"
#include "common/engine_fixture.hpp"
#include "engine/http/http_client.hpp"
#include "engine/image.hpp"
#include "engine/picture_codec.hpp"
#include "engine/ui/canvas.hpp"
#include "io/fresh_app_folder.hpp"
#include "io/storage.hpp"
#include "photo_api_server.hpp"
#include "screens/select/card_coloring.hpp"
#include "screens/select/scene_select.hpp"
#include "screens/select/screen_select.hpp"
#include "ui/progress.hpp"

namespace {

namespace fs = std::filesystem;
using tavo::base::app::Bundle;
using tavo::base::app::Intent;
using tavo::base::app::ScreenClass;
using tavo::game::coloring::quorvel::screen::ScreenSelect;

// Stands for the colouring screen: it only keeps the intent it was opened with.
class ScreenGame : public tavo::base::app::ScreenBase {};

class GalleryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = new quorvel::testing::PhotoApiServer();
    ASSERT_TRUE(server->start());
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  GalleryTest() {
    setenv("QUORVEL_PHOTO_API_BASE", server->baseUrl().c_str(), 1);
    // Landscape: the strip shows the first four collections.
    driver.platform().metrics.width = 1280;
    driver.platform().metrics.height = 720;
    tavo::base::io::Storage::resetInstance();
    tavo::base::io::Storage::Get().init({"preview"}, {"save"});
    engine().registerScene(tavo::game::coloring::quorvel::screen::kSceneSelect,
                           tavo::game::coloring::quorvel::screen::buildSceneSelect);
    engine().registerScene("SceneGame", [](engine::Scene& scene) {
      scene.createObject("ScreenGame").addComponent<ScreenGame>();
    });
  }
  ~GalleryTest() override {
    unsetenv("QUORVEL_PHOTO_API_BASE");
    tavo::base::io::Storage::resetInstance();
  }

  engine::Engine& engine() { return driver.engine(); }

  // Opens the gallery as the first screen, or with a saved state as the way back gives it.
  ScreenSelect& open(const Bundle* restored = nullptr) {
    auto intent = std::make_shared<Intent>(ScreenClass::of<ScreenSelect>());
    if (restored) intent->saveState = *restored;
    EXPECT_TRUE(tavo::base::app::openScreen(engine(), intent));
    driver.step(2);  // loaded, then its first frame
    ScreenSelect* screen = ScreenSelect::shown(engine());
    EXPECT_TRUE(screen);
    return *screen;
  }

  bool stepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine::http::HttpClient::shared().wait(5);
      driver.step();
    }
    return done();
  }
  // Until page `page` of `collection` shows `cards` cards.
  bool shows(ScreenSelect& screen, const std::string& collection, int cards, int page = 1) {
    return stepUntil([&] {
      return screen.collectionId == collection && screen.page == page &&
             screen.GetCountCards() == cards;
    });
  }

  engine::GameObject* element(const std::string& path) {
    for (engine::GameObject* root : engine().activeScene().rootObjects())
      if (engine::GameObject* found = root->find(path)) return found;
    return nullptr;
  }
  // A finger down and up over the element's centre.
  void tap(const std::string& path) {
    engine::ui::Canvas::forceUpdateCanvases(engine());
    engine::GameObject* object = element(path);
    ASSERT_TRUE(object && object->activeInHierarchy()) << path;
    const auto corners = object->getComponent<engine::ui::RectTransform>()->worldCorners();
    const engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    driver.input().injectTouchDown(0, at);
    driver.step();
    driver.input().injectTouchUp(0, at);
    driver.step(2);
  }
  static int pagesFor(int photos, int perPage) {
    return std::min(15, (photos + perPage - 1) / perPage);
  }

  // A saved colouring: a small JPEG followed by its record, `minutes` old.
  void writeSaved(const std::string& name, int minutes, const std::string& fill = "") {
    const engine::Image picture{8, 8, std::vector<uint8_t>(8 * 8 * 4, 180)};
    const auto jpeg = engine::PictureCodec::encodeJpeg(picture, 100).bytes;
    const std::string path = home.file("save/" + name);
    std::ofstream(path, std::ios::binary)
        << std::string(jpeg.begin(), jpeg.end())
        << R"({"urlImage":"file:///nowhere.jpg","timeSave":1)" << fill << "}";
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutes));
  }

  inline static quorvel::testing::PhotoApiServer* server = nullptr;
  quorvel::testing::FreshAppFolder home;
  quorvel::testing::EngineDriver driver;
};

TEST_F(GalleryTest, ListsSavedSamplesAndTheServiceByOrderAndOpensTheFirst) {
  ScreenSelect& screen = open();
  ASSERT_TRUE(shows(screen, "space", std::min(25, screen.PER_PEGE)));
  EXPECT_EQ(screen.GetCollectionIds(),
            (std::vector<std::string>{"saved", "samples", "space", "animals", "empty", "food"}));
  EXPECT_EQ(screen.page, 1);
  EXPECT_EQ(screen.GetCountPages(), pagesFor(25, screen.PER_PEGE));
  EXPECT_FALSE(screen.IsOffline());
}

TEST_F(GalleryTest, ACardShowsItsRingWhileItLoadsAndNotOverItsPicture) {
  ScreenSelect& screen = open();
  ASSERT_TRUE(shows(screen, "space", std::min(25, screen.PER_PEGE)));
  const auto cards = [&] {
    std::vector<tavo::game::coloring::quorvel::screen::CardColoring*> found;
    for (int i = 0; i < screen.GetCountCards(); ++i)
      if (engine::GameObject* card =
              element("LayoutMain/Body/Colorings/Content/CardColoring" + std::to_string(i)))
        found.push_back(card->getComponent<tavo::game::coloring::quorvel::screen::CardColoring>());
    return found;
  };
  ASSERT_EQ(int(cards().size()), screen.GetCountCards());
  int loadingSeen = 0;
  // Every frame until all are loaded: a card's ring shows exactly while its picture is missing.
  const bool allLoaded = stepUntil([&] {
    bool all = true;
    for (auto* card : cards()) {
      const bool loaded = card->GetImageLoad()->IsLoad();
      const bool ring = card->GetImageLoad()->GetProgress()->gameObject().activeSelf();
      EXPECT_NE(loaded, ring) << card->gameObject().name();
      loadingSeen += loaded ? 0 : 1;
      all = all && loaded;
    }
    return all;
  });
  EXPECT_TRUE(allLoaded);
  EXPECT_GT(loadingSeen, 0);  // some card was seen loading, with its ring
}

TEST_F(GalleryTest, SwitchesCollectionAndPage) {
  ScreenSelect& screen = open();
  ASSERT_TRUE(shows(screen, "space", std::min(25, screen.PER_PEGE)));
  ASSERT_LT(screen.PER_PEGE, 25) << "the fixture's 25 photos take more than one page";
  tap("LayoutMain/Body/Collections/Content/CardCollection3");  // animals
  ASSERT_TRUE(shows(screen, "animals", 5));
  EXPECT_EQ(screen.GetCountPages(), 1);
  tap("LayoutMain/Body/Collections/Content/CardCollection2");  // space
  ASSERT_TRUE(shows(screen, "space", screen.PER_PEGE));
  tap("LayoutMain/Body/Pages/Content/CardPage1");  // page 2
  ASSERT_TRUE(shows(screen, "space", std::min(screen.PER_PEGE, 25 - screen.PER_PEGE), 2));
  EXPECT_EQ(screen.GetCountPages(), pagesFor(25, screen.PER_PEGE));
  tap("LayoutMain/Body/Collections/Content/CardCollection1");  // samples
  ASSERT_TRUE(shows(screen, "samples", 4));
  EXPECT_EQ(screen.GetCountPages(), 1);
}

TEST_F(GalleryTest, TheRestoredPlaceIsUsedOnce) {
  Bundle restored;
  restored.PutExtra(ScreenSelect::EXTRA_ID_COLLECTION, "SPACE");  // any letter case matches
  restored.PutExtra(ScreenSelect::EXTRA_PAGE, int32_t(2));
  restored.PutExtra(ScreenSelect::EXTRA_SCROLL_COLLECTION, 1.0f);
  restored.PutExtra(ScreenSelect::EXTRA_SCROLL_PAGES, 0.0f);
  restored.PutExtra(ScreenSelect::EXTRA_SCROLL_COLORING, 0.0f);
  ScreenSelect& screen = open(&restored);
  ASSERT_TRUE(shows(screen, "space", std::min(screen.PER_PEGE, 25 - screen.PER_PEGE), 2));
  driver.step(3);
  EXPECT_NEAR(screen.objectCollection.get()->normalizedPosition(engine::ui::Axis::Horizontal), 1.0f,
              0.01f);
  EXPECT_EQ(screen.scrollColorings, 1.0f);
  EXPECT_EQ(screen.scrollCollections, 0.0f);
  // Another page starts at the top.
  tap("LayoutMain/Body/Pages/Content/CardPage0");
  ASSERT_TRUE(shows(screen, "space", screen.PER_PEGE));
  driver.step(3);
  EXPECT_NEAR(screen.objectColorings.get()->normalizedPosition(engine::ui::Axis::Vertical), 1.0f,
              0.01f);
  EXPECT_NEAR(screen.objectPages.get()->normalizedPosition(engine::ui::Axis::Horizontal), 0.0f,
              0.01f);
}

TEST_F(GalleryTest, TheCurrentChipIsScrolledIntoTheStripWhole) {
  // Portrait: the strip shows two or three chips, so the last collection starts out of view.
  driver.platform().metrics.width = 720;
  driver.platform().metrics.height = 1280;
  const auto wholeInStrip = [&](int chip) {
    engine::ui::Canvas::forceUpdateCanvases(engine());
    const auto edges = [](engine::GameObject* object) {
      const auto corners = object->getComponent<engine::ui::RectTransform>()->worldCorners();
      return std::pair{corners[0].x, corners[2].x};
    };
    const auto [viewLeft, viewRight] = edges(element("LayoutMain/Body/Collections"));
    const auto [left, right] =
        edges(element("LayoutMain/Body/Collections/Content/CardCollection" + std::to_string(chip)));
    return left >= viewLeft && right <= viewRight;
  };
  Bundle restored;
  restored.PutExtra(ScreenSelect::EXTRA_ID_COLLECTION, "food");  // the last of six
  restored.PutExtra(ScreenSelect::EXTRA_SCROLL_COLLECTION, 0.0f);
  ScreenSelect& screen = open(&restored);
  ASSERT_TRUE(
      stepUntil([&] { return screen.collectionId == "food" && screen.GetCountCards() > 0; }));
  driver.step(3);
  EXPECT_TRUE(wholeInStrip(5));
  EXPECT_FALSE(wholeInStrip(0));  // the strip is too short to show both ends

  // A chip the strip's edge cuts, tapped where it shows: the strip brings it in whole.
  int cut = 5;
  while (cut > 0 && wholeInStrip(cut)) --cut;
  const std::string chip =
      "LayoutMain/Body/Collections/Content/CardCollection" + std::to_string(cut);
  const auto corners = element(chip)->getComponent<engine::ui::RectTransform>()->worldCorners();
  const auto view = element("LayoutMain/Body/Collections")
                        ->getComponent<engine::ui::RectTransform>()
                        ->worldCorners();
  const engine::Vector2 at{(std::max(corners[0].x, view[0].x) + corners[2].x) / 2,
                           (corners[0].y + corners[2].y) / 2};
  driver.input().injectTouchDown(0, at);
  driver.step();
  driver.input().injectTouchUp(0, at);
  ASSERT_TRUE(stepUntil([&] { return screen.collectionId != "food"; }));
  driver.step(3);
  EXPECT_TRUE(wholeInStrip(cut));
}

TEST_F(GalleryTest, TheDeleteDialogRemovesASavedColouring) {
  writeSaved("coloring_2026-01-01_10-00-00.jpg", 20);
  // Regions 0 and 9 of 10 filled (the bytes 0x80 0x40).
  writeSaved("coloring_2026-01-01_10-10-00.jpg", 10, R"(,"countGroup":10,"progress":"gEA=")");
  Bundle restored;
  restored.PutExtra(ScreenSelect::EXTRA_ID_COLLECTION, "Saved");
  ScreenSelect& screen = open(&restored);
  ASSERT_TRUE(shows(screen, "saved", 2));
  EXPECT_EQ(element("LayoutMain/Body/Colorings/Content/CardColoring0/Caption")->activeSelf(),
            false);
  // Each card shows how much of it is filled; a record without fill bits shows none filled.
  const auto filled = [&](const std::string& card) {
    return element("LayoutMain/Body/Colorings/Content/" + card + "/FilledSaved/Progress")
        ->getComponent<tavo::base::component::Progress>()
        ->value;
  };
  EXPECT_FLOAT_EQ(filled("CardColoring0"), 0.2f);
  EXPECT_FLOAT_EQ(filled("CardColoring1"), 0.0f);
  tap("LayoutMain/Body/Colorings/Content/CardColoring0/ButtonRecycle");  // the newest
  ASSERT_TRUE(screen.dialogDelete.get()->IsShown());
  tap("DialogDelete/ImageBack/Buttons/ButtonDelete");
  EXPECT_FALSE(screen.dialogDelete.get()->IsShown());
  EXPECT_FALSE(fs::exists(home.file("save/coloring_2026-01-01_10-10-00.jpg")));
  EXPECT_TRUE(fs::exists(home.file("save/coloring_2026-01-01_10-00-00.jpg")));
  driver.step();
  EXPECT_EQ(screen.GetCountCards(), 1);
  // Cancel keeps the other one.
  tap("LayoutMain/Body/Colorings/Content/CardColoring1/ButtonRecycle");
  tap("DialogDelete/ImageBack/Buttons/ButtonCancel");
  EXPECT_TRUE(fs::exists(home.file("save/coloring_2026-01-01_10-00-00.jpg")));
  EXPECT_EQ(screen.GetCountCards(), 1);
}

TEST_F(GalleryTest, ATapOnAPictureOpensTheColouringScreenAndBackRestoresThePlace) {
  ScreenSelect& screen = open();
  ASSERT_TRUE(shows(screen, "space", std::min(25, screen.PER_PEGE)));
  tap("LayoutMain/Body/Pages/Content/CardPage1");
  ASSERT_TRUE(shows(screen, "space", std::min(screen.PER_PEGE, 25 - screen.PER_PEGE), 2));
  tap("LayoutMain/Body/Colorings/Content/CardColoring0/Picture");
  driver.step(2);
  auto* game = dynamic_cast<ScreenGame*>(tavo::base::app::ScreenBase::current(engine()));
  ASSERT_TRUE(game);
  const std::string image = game->GetIntent()->GetStringExtra(ScreenSelect::EXTRA_URL_IMAGE);
  const std::string large = game->GetIntent()->GetStringExtra(ScreenSelect::EXTRA_URL_IMAGE_LARGE);
  EXPECT_TRUE(image.starts_with(server->baseUrl() + "/pictures/")) << image;
  EXPECT_TRUE(image.ends_with("&sat=70")) << image;
  EXPECT_TRUE(large.ends_with("&sat=70")) << large;
  EXPECT_NE(image, large);
  EXPECT_EQ(
      game->GetIntent()->GetIntentBack()->GetSaveState().GetIntExtra(ScreenSelect::EXTRA_PAGE, 0),
      2);

  game->Back();
  driver.step(2);
  ScreenSelect* again = ScreenSelect::shown(engine());
  ASSERT_TRUE(again);
  ASSERT_TRUE(shows(*again, "space", std::min(again->PER_PEGE, 25 - again->PER_PEGE), 2));
}

TEST_F(GalleryTest, OfflineStartOpensTheSamplesAndARetryListsTheService) {
  // A port with nobody on it, then the service on that very port.
  quorvel::testing::PhotoApiServer later;
  ASSERT_TRUE(later.start());
  const int port = later.port();
  later.stop();
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  setenv("QUORVEL_PHOTO_API_BASE", base.c_str(), 1);

  ScreenSelect& screen = open();
  ASSERT_TRUE(shows(screen, "samples", 4));
  EXPECT_TRUE(stepUntil([&] { return screen.IsOffline(); }));
  EXPECT_EQ(screen.GetCollectionIds(), (std::vector<std::string>{"saved", "samples"}));
  EXPECT_EQ(screen.GetCountPages(), 1);

  quorvel::testing::PhotoApiServer service;
  ASSERT_TRUE(service.start(port));
  tap("LayoutMain/Body/NoticeOffline/ButtonRetry");
  EXPECT_FALSE(screen.IsOffline());
  ASSERT_TRUE(stepUntil([&] { return screen.GetCollectionIds().size() == 6; }));
  EXPECT_EQ(screen.GetCollectionIds()[2], "space");
  EXPECT_EQ(screen.collectionId, "samples");  // the player's place stays
}

}  // namespace
