// The game binary's gallery through the probe, against the local photo-API server: the state
// file's "gallery" member lists the fixture collections and follows a tap on a page button.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/quorvel_process.hpp"
#include "engine/json/value.hpp"
#include "photo_api_server.hpp"

namespace {

namespace fs = std::filesystem;
using engine::json::Value;

TEST(GalleryProbeTest, TheStateTellsTheGalleryAndFollowsAPageTap) {
  quorvel::testing::PhotoApiServer server;
  ASSERT_TRUE(server.start());
  const fs::path folder =
      fs::temp_directory_path() / ("quorvel_gallery_" + std::to_string(getpid()));
  fs::create_directories(folder / "home");
  setenv("QUORVEL_HOME", (folder / "home").c_str(), 1);
  setenv("QUORVEL_PHOTO_API_BASE", server.baseUrl().c_str(), 1);
  // No advertisement fills: the first start's interstitial would otherwise come 3 s of game time
  // after the gallery opens and take the page tap, if the listing were slower than that.
  setenv("QUORVEL_ADS_FILL", "never", 1);
  const fs::path first = folder / "first.json", second = folder / "second.json";
  std::ofstream(folder / "script.txt") << "wait-until Colorings/Content/CardColoring0 10\n"
                                       << "state " << first.string() << "\n"
                                       << "click Pages/Content/CardPage1\n"
                                       << "wait-state gallery.page 2 10\n"
                                       << "state " << second.string() << "\n";
  const int status =
      quorvel::testing::runQuorvel({"--headless", "--size", "360x640", "--frame-ms", "50",
                                    "--script", (folder / "script.txt").string()},
                                   folder / "log.txt");
  ASSERT_EQ(status, 0) << quorvel::testing::textOf(folder / "log.txt");

  const Value before = engine::json::parse(quorvel::testing::textOf(first)).value;
  EXPECT_EQ(before.find("screen")->text(), "ScreenSelect");
  const Value* gallery = before.find("gallery");
  ASSERT_TRUE(gallery && gallery->isObject());
  std::vector<std::string> ids;
  for (const Value& id : gallery->find("collections")->items()) ids.push_back(id.text());
  EXPECT_EQ(ids,
            (std::vector<std::string>{"saved", "samples", "space", "animals", "empty", "food"}));
  EXPECT_EQ(gallery->find("collection")->text(), "space");
  EXPECT_EQ(gallery->find("page")->text(), "1");
  const int cards = std::stoi(gallery->find("cards")->text());
  const int pages = std::stoi(gallery->find("pages")->text());
  EXPECT_GT(cards, 0);
  EXPECT_EQ(pages, (25 + cards - 1) / cards);  // a full first page: cards is the page size

  const Value after = engine::json::parse(quorvel::testing::textOf(second)).value;
  EXPECT_EQ(after.find("gallery")->find("page")->text(), "2");
  EXPECT_EQ(std::stoi(after.find("gallery")->find("cards")->text()), std::min(cards, 25 - cards));
  unsetenv("QUORVEL_ADS_FILL");
  unsetenv("QUORVEL_PHOTO_API_BASE");
  unsetenv("QUORVEL_HOME");
  fs::remove_all(folder);
}

}  // namespace
