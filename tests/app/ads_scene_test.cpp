// The ads scene run by the game binary in both orientations: the state file's "ads" and
// "consent" sections tell the banner of the orientation, the room it takes, and the consent the
// ads were given; with consent required the form is on the screen.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/json/value.hpp"
#include "quorvel_process.hpp"

namespace {

namespace fs = std::filesystem;
using engine::json::Value;

class AdsSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("quorvel_ads_" + std::to_string(getpid()));
    fs::create_directories(folder / "home");
    setenv("QUORVEL_HOME", (folder / "home").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("QUORVEL_HOME");
    unsetenv("QUORVEL_CONSENT_STATUS");
    fs::remove_all(folder);
  }
  // Runs the scene for a second on a small window and reads its state.
  Value run(const std::string& size) {
    std::ofstream(folder / "script.txt")
        << "wait 20\nstate " << (folder / "state.json").string() << "\n";
    const int status =
        quorvel::testing::runQuorvel({"--headless", "--size", size, "--frame-ms", "50", "--scene",
                                      "ads", "--script", (folder / "script.txt").string()},
                                     folder / "log.txt");
    EXPECT_EQ(status, 0) << quorvel::testing::textOf(folder / "log.txt");
    return engine::json::parse(quorvel::testing::textOf(folder / "state.json")).value;
  }
  static std::string number(const Value& object, const char* a, const char* b) {
    const Value* v = object.find(a);
    v = v ? v->find(b) : nullptr;
    return v ? v->text() : "";
  }

  fs::path folder;
};

TEST_F(AdsSceneTest, TheBannerOfEachOrientationTakesItsSideAndConsentIsPassedOn) {
  const struct {
    const char* size;
    const char* position;
    const char* side;
  } cases[] = {{"360x640", "1", "top"}, {"640x360", "3", "left"}};
  for (const auto& c : cases) {
    const Value state = run(c.size);
    const Value* ads = state.find("ads");
    ASSERT_TRUE(ads) << c.size;
    const auto& banners = ads->find("banners")->items();
    ASSERT_EQ(banners.size(), 1u) << c.size;
    EXPECT_EQ(banners[0].find("position")->text(), c.position);
    EXPECT_TRUE(banners[0].find("shown")->asBool());
    EXPECT_NE(number(*ads, "offsets", c.side), "0") << c.size;
    EXPECT_EQ(number(state, "consent", "status"), "1");
    EXPECT_EQ(state.find("consent")->find("state")->text(), "AdsPersonalized");
  }
}

TEST_F(AdsSceneTest, WithConsentRequiredTheFormIsUpAndNothingIsPassedYet) {
  setenv("QUORVEL_CONSENT_STATUS", "required", 1);
  const Value state = run("360x640");
  EXPECT_EQ(number(state, "consent", "status"), "2");
  EXPECT_TRUE(state.find("consent")->find("state")->isNull());
  bool formShown = false;
  for (const Value& e : state.find("elements")->items())
    formShown = formShown || e.find("path")->text().ends_with("PageConsent/ButtonAcceptAll");
  EXPECT_TRUE(formShown);
}

}  // namespace
