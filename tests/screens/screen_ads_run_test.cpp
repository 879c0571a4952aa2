// The game binary's screens with the stand-in network, in both orientations: the state file's
// "ads" section tells one shown banner of the orientation's size at its gravity, and the screen's
// content is moved aside by it: the banner covers none of the screen's elements.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/quorvel_process.hpp"
#include "engine/json/value.hpp"
#include "photo_api_server.hpp"

namespace {

namespace fs = std::filesystem;
using engine::json::Value;

struct Rect {
  double x, y, width, height;
};

Rect rectOf(const Value& element) {
  const auto& r = element.find("rect")->items();
  return {std::stod(r[0].text()), std::stod(r[1].text()), std::stod(r[2].text()),
          std::stod(r[3].text())};
}

Rect intersection(const Rect& a, const Rect& b) {
  const double left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  return {left, top, std::min(a.x + a.width, b.x + b.width) - left,
          std::min(a.y + a.height, b.y + b.height) - top};
}

// More than a hairline of overlap.
bool overlaps(const Rect& a, const Rect& b) {
  const Rect both = intersection(a, b);
  return both.width > 1 && both.height > 1;
}

class ScreenAdsRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    folder = fs::temp_directory_path() / ("quorvel_screen_ads_" + std::to_string(getpid()));
    fs::create_directories(folder / "home");
    setenv("QUORVEL_HOME", (folder / "home").c_str(), 1);
    setenv("QUORVEL_PHOTO_API_BASE", server.baseUrl().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("QUORVEL_PHOTO_API_BASE");
    unsetenv("QUORVEL_HOME");
    fs::remove_all(folder);
  }
  // Two seconds of the screen, past the banner's re-show after the first frame's orientation
  // event (500 ms) and its load; then its state.
  Value run(const std::string& size, std::vector<std::string> scene) {
    std::ofstream(folder / "script.txt")
        << "wait 40\nstate " << (folder / "state.json").string() << "\n";
    std::vector<std::string> args = std::move(scene);
    for (std::string arg : {"--headless", "--frame-ms", "50", "--size"}) args.push_back(arg);
    args.push_back(size);
    args.push_back("--script");
    args.push_back((folder / "script.txt").string());
    const int status = quorvel::testing::runQuorvel(args, folder / "log.txt");
    EXPECT_EQ(status, 0) << quorvel::testing::textOf(folder / "log.txt");
    return engine::json::parse(quorvel::testing::textOf(folder / "state.json")).value;
  }

  quorvel::testing::PhotoApiServer server;
  fs::path folder;
};

TEST_F(ScreenAdsRunTest, EachScreenShowsTheBannerOfItsOrientationBesideItsContent) {
  const std::vector<std::string> gallery;
  const std::vector<std::string> colouring = {
      "--scene", "canvas", "--photo", std::string(QUORVEL_SAMPLES) + "/scaled/rocket_640.jpg"};
  // 96 dpi: a dp is 0.6 pixels, so the screen is 1200 dp across its long side.
  const struct {
    const char* name;
    const std::vector<std::string>& scene;
    const char* size;
    const char* position;
    const char* width;
    const char* height;
    const char* side;
    const char* pixels;
  } cases[] = {
      {"gallery portrait", gallery, "720x1280", "1", "1200", "120", "top", "72"},
      {"gallery landscape", gallery, "1280x720", "3", "160", "1200", "left", "96"},
      {"colouring portrait", colouring, "720x1280", "1", "1200", "120", "top", "72"},
      {"colouring landscape", colouring, "1280x720", "3", "160", "1200", "left", "96"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Value state = run(c.size, c.scene);
    const Value* ads = state.find("ads");
    ASSERT_TRUE(ads);
    const auto& banners = ads->find("banners")->items();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].find("position")->text(), c.position);
    EXPECT_EQ(banners[0].find("width")->text(), c.width);
    EXPECT_EQ(banners[0].find("height")->text(), c.height);
    EXPECT_TRUE(banners[0].find("shown")->asBool());
    for (const char* side : {"left", "right", "top", "bottom"})
      EXPECT_EQ(ads->find("offsets")->find(side)->text(),
                side == std::string(c.side) ? c.pixels : "0")
          << side;

    // Each visible element of the screen's content as far as its ancestors show it (the cards'
    // pictures are cut by their card and the grid's viewport).
    std::map<std::string, Rect> rects;
    std::vector<std::string> content;
    for (const Value& e : state.find("elements")->items()) {
      const std::string path = e.find("path")->text();
      rects[path] = rectOf(e);
      if (path.starts_with("Canvas/LayoutMain/") && e.find("visible")->asBool())
        content.push_back(path);
    }
    ASSERT_TRUE(rects.contains("AdsStandIn/Banner"));
    EXPECT_GT(content.size(), 3u);
    for (const std::string& path : content) {
      Rect shown = rects[path];
      for (size_t cut = path.find('/'); cut != std::string::npos; cut = path.find('/', cut + 1))
        if (const auto above = rects.find(path.substr(0, cut)); above != rects.end())
          shown = intersection(shown, above->second);
      EXPECT_FALSE(overlaps(rects["AdsStandIn/Banner"], shown)) << path;
    }
  }
}

}  // namespace
