/*
 * Answers ad loads after a delay and hands out the banners and full-screen loaders that show the
 * house ad. A load goes through answerLoad, which reads the delay at once, waits on the banner
 * host's timer and decides about the fill only when the timer fires. Bad settings are logged and
 * replaced by a usable value, so a typing error never stops the ads. The house picture is cached
 * until another house ad is set.
 */
#include "engine/ads/stand_in_ad_network.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/ads/stand_in_banner.hpp"
#include "engine/ads/stand_in_full_screen.hpp"
#include "engine/ads/stand_in_look.hpp"
#include "engine/picture_codec.hpp"
#include "engine/platform_log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/storage/file_system.hpp"
#include "engine/ui/canvas_scaler.hpp"

namespace engine::ads {

namespace {

void logError(const std::string& line) { PlatformLog::write(LogSeverity::Error, line); }

// Accepts a text only if the number uses all of it, so an empty text, "300ms" or a leading space
// fails. A rejected text may still have changed `value`: "300ms" leaves 300 in it.
template <class T>
bool parseWhole(const std::string& text, T& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

StandInAdNetwork::StandInAdNetwork(Engine& engine) : engine_(engine) {}

void StandInAdNetwork::setHouseAd(HouseAd houseAd) {
  houseAd_ = std::move(houseAd);
  // Both the picture and the tried flag are cleared, or the next request would return the old ad's
  // picture.
  housePicture_.reset();
  housePictureTried_ = false;
}

std::shared_ptr<Texture2D> StandInAdNetwork::housePicture() {
  if (housePictureTried_ || houseAd_.picture.empty()) return housePicture_;
  // Set before the attempt, so a file that fails is neither read nor logged again on later calls.
  housePictureTried_ = true;
  try {
    const std::vector<uint8_t> bytes = FileSystem::readFile(houseAd_.picture);
    DecodedPicture decoded = PictureCodec::decode(bytes);
    // Decoding reports failure in its result while reading may throw; both ways end in a log line
    // and a null picture.
    if (decoded.ok())
      housePicture_ = std::make_shared<Texture2D>(std::move(decoded.image));
    else
      logError(fmt::format("Ads stand-in: the house picture {} is not a picture ({})",
                           houseAd_.picture, decoded.error));
  } catch (const std::exception& e) {
    logError(fmt::format("Ads stand-in: the house picture {} cannot be read ({})", houseAd_.picture,
                         e.what()));
  }
  return housePicture_;
}

bool StandInAdNetwork::drawFill() {
  const std::string fill = AppSettings::get(kFill);
  if (fill == "always") return true;
  if (fill == "never") return false;
  double fraction = 0;
  // Written as a negated range test so that "nan", which parses as a double but fails every
  // comparison, is rejected too.
  if (!parseWhole(fill, fraction) || !(fraction >= 0 && fraction <= 1)) {
    logError(
        fmt::format("Ads stand-in: ads_fill \"{}\" is not always, never or a fraction from 0 to 1; "
                    "every load is filled",
                    fill));
    return true;
  }
  // The draw lies in [0, 1), so a fraction of 0 never fills, 1 always does, and 0.25 fills about
  // one load in four. The other outcomes return earlier and leave the generator's sequence
  // untouched.
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < fraction;
}

float StandInAdNetwork::delaySeconds() const {
  const std::string text = AppSettings::get(kDelayMs);
  int64_t ms = 0;
  if (!parseWhole(text, ms) || ms < 0) {
    logError(
        fmt::format("Ads stand-in: ads_delay_ms \"{}\" is not a number of milliseconds; {} is used",
                    text, kDelayMs.defaultValue));
    // Overwrites whatever the failed parse left in `ms`, such as a negative number.
    parseWhole(std::string(kDelayMs.defaultValue), ms);
  }
  return float(ms) / 1000.0f;
}

void StandInAdNetwork::answerLoad(std::function<void(bool filled)> answer) {
  const float delay = delaySeconds();
  // The timer holds the network weakly: if it is gone when the delay ends, `answer` is not called
  // at all.
  bannerHost().after(delay, [self = weak_from_this(), answer = std::move(answer)] {
    if (auto network = self.lock()) answer(network->drawFill());
  });
}

stand_in::StandInHost& StandInAdNetwork::bannerHost() {
  return stand_in::StandInHost::of(engine_, "AdsStandIn", kBannerSortingOrder);
}

stand_in::StandInHost& StandInAdNetwork::fullScreenHost() {
  return stand_in::StandInHost::of(engine_, "AdsStandInFullScreen", kFullScreenSortingOrder);
}

int StandInAdNetwork::pixelsToDp(int pixels) {
  const float dpi = engine_.platform().screen().dpi;
  // An unknown dpi counts as density 1 and returns the pixels unchanged. At density 2, 300 pixels
  // become 150 and 3 become 2, since halves round away from zero.
  const float density = (dpi > 0 ? dpi : ui::CanvasScaler::kDensityIndependentDpi) /
                        ui::CanvasScaler::kDensityIndependentDpi;
  return int(std::lround(float(pixels) / density));
}

std::shared_ptr<BannerView> StandInAdNetwork::createBanner(const std::string& adUnitId,
                                                           const BannerAdSize& size,
                                                           AdPosition position) {
  // shared_from_this needs the network to be owned by a shared_ptr already, so one created on the
  // stack cannot make banners or loaders.
  return std::make_shared<StandInBanner>(shared_from_this(), adUnitId, size, position);
}

std::shared_ptr<FullScreenAdLoader> StandInAdNetwork::createInterstitialLoader() {
  return std::make_shared<StandInFullScreenLoader>(shared_from_this(), false);
}

std::shared_ptr<FullScreenAdLoader> StandInAdNetwork::createRewardedLoader() {
  return std::make_shared<StandInFullScreenLoader>(shared_from_this(), true);
}

}  // namespace engine::ads
