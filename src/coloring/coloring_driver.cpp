// The conversion driver: the staged routines that turn a picture into a finished page.
#include <fmt/format.h>

#include <stdexcept>

#include "coloring/coloring.hpp"
#include "quant/call_distance.hpp"
#include "quant/data_model.hpp"
#include "quant/kmeanspp.hpp"
#include "quant/observations.hpp"
#include "support/ext_color.hpp"
#include "support/loger.hpp"

namespace tavo::game::coloring::quorvel {

using engine::WaitForSeconds;
using tavo::base::Bitmap;
using tavo::base::ExtColor;
using tavo::base::color::CallDistanceCIEdE2000;
using tavo::base::color::CallDistanceCIEdE76;
using tavo::base::color::CallDistanceCIEdE76Sqr;
using tavo::base::color::CallDistanceLabCustomV3;
using tavo::base::color::ColorLAB;
using tavo::base::color::ConvergedCentroidDelta;
using tavo::base::color::DataModel;
using tavo::base::color::IDeltaE;
using tavo::base::color::KMeanspp;
using tavo::base::color::Observations;
using tavo::base::log::Loger;

namespace {

constexpr float kStageWait = 0.1f;
constexpr int kMaximumIterations = 10;
constexpr float kConvergedDelta = 5.29f;  // centroids moved by at most 2.3 CIE 1976 units

void report(const Coloring::OnProgress& onProgress, float value) {
  if (onProgress) onProgress(value);
}

// Progress of a nested stage, mapped onto [offset, offset + scale].
Coloring::OnProgress slice(Coloring::OnProgress onProgress, float offset, float scale) {
  return [onProgress = std::move(onProgress), offset, scale](float p) { report(onProgress, offset + scale * p); };
}

Coloring::DeltaE metricNamed(const std::string& name) {
  if (name == "LabCustomV3") return std::make_shared<CallDistanceLabCustomV3>();
  if (name == "CIEdE2000") return std::make_shared<CallDistanceCIEdE2000>();
  if (name == "CIEdE76") return std::make_shared<CallDistanceCIEdE76>();
  return std::make_shared<CallDistanceCIEdE76Sqr>();
}

std::shared_ptr<const Observations> observationsOf(const Bitmap& bitmap) {
  return std::make_shared<const Observations>(Observations::fromPixels(*bitmap.pixels));
}

}  // namespace

void Coloring::posterise(const std::vector<std::array<float, 3>>& centroids, const std::vector<int32_t>& assignments) {
  // One colour per centroid: every pixel of a cluster gets the same conversion result.
  std::vector<tavo::base::Color> colorOf;
  colorOf.reserve(centroids.size());
  for (const auto& c : centroids)
    colorOf.push_back(ExtColor::fromIntARGB({}, ColorLAB::lab2rgb(ColorLAB(c[0], c[1], c[2]))));
  std::vector<tavo::base::Color>& px = *bitmap.pixels;
  if (assignments.size() != px.size()) throw std::logic_error("the quantiser assigned a different pixel count");
  for (size_t i = 0; i < px.size(); ++i) px[i] = colorOf.at(size_t(assignments[i]));
  palette = centroids;
}

engine::Routine Coloring::CreateColoring(Bitmap bitmap, OnProgress onProgress) {
  return convertWithPalette(std::move(bitmap), palette, std::move(onProgress));
}

engine::Routine Coloring::CreateColoring(Bitmap bitmap, PaletteLab paletteLab, OnProgress onProgress) {
  return convertWithPalette(std::move(bitmap), std::move(paletteLab), std::move(onProgress));
}

engine::Routine Coloring::CreateColoring(Bitmap bitmap, int32_t countColor, float distance, OnProgress onProgress) {
  return convertQuantized(std::move(bitmap), QuantizeRequest{true, countColor, countColor, distance},
                          std::move(onProgress));
}

engine::Routine Coloring::CreateColoring(Bitmap bitmap, int32_t minColor, int32_t maxColor, float distance,
                                         OnProgress onProgress) {
  return convertQuantized(std::move(bitmap), QuantizeRequest{false, minColor, maxColor, distance},
                          std::move(onProgress));
}

engine::Routine Coloring::convertWithPalette(Bitmap source, std::optional<PaletteLab> paletteLab,
                                             OnProgress onProgress) {
  bitmap = std::move(source);
  DeltaE metric = metricNamed(deltaE);
  deltaE = metric->GetId();
  {
    auto observations = observationsOf(bitmap);
    report(onProgress, 0.1f);
    co_await WaitForSeconds{kStageWait};

    if (!paletteLab) throw std::invalid_argument("the page has no palette to convert with");
    const DataModel model = KMeanspp::quantize(observations, *paletteLab, *metric, slice(onProgress, 0.0f, 0.5f));
    posterise(model.centroids, model.assignments);
  }
  report(onProgress, 0.4f);
  bitmap.SetPixels(bitmap.pixels);
  report(onProgress, 0.5f);
  co_await WaitForSeconds{kStageWait};

  co_await CreateColoring(metric, slice(onProgress, 0.5f, 0.5f));
}

engine::Routine Coloring::convertQuantized(Bitmap source, QuantizeRequest request, OnProgress onProgress) {
  bitmap = std::move(source);
  report(onProgress, 0.1f);
  co_await WaitForSeconds{kStageWait};

  auto metric = std::make_shared<CallDistanceCIEdE76Sqr>();
  deltaE = metric->GetId();
  {
    ConvergedCentroidDelta converged(kConvergedDelta, metric);
    auto observations = observationsOf(bitmap);
    report(onProgress, 0.1f);
    co_await WaitForSeconds{kStageWait};

    const auto ignore = [](float) {};
    const DataModel model =
        request.exactCount
            ? KMeanspp::quantize(observations, request.minColor, request.distance, kMaximumIterations, *metric,
                                 converged, ignore)
            : KMeanspp::quantize(observations, request.distance, request.minColor, request.maxColor,
                                 kMaximumIterations, *metric, converged, ignore);
    posterise(model.centroids, model.assignments);
  }
  report(onProgress, 0.6f);
  bitmap.SetPixels(bitmap.pixels);
  report(onProgress, 0.7f);
  co_await WaitForSeconds{kStageWait};

  co_await CreateColoring(metric, slice(onProgress, 0.7f, 0.3f));
}

engine::Routine Coloring::CreateColoring(DeltaE metric, OnProgress onProgress) {
  if (!metric) throw std::invalid_argument("the region pass needs a colour-difference metric");
  Loger& log = Loger::get();
  log.d(TAG, "Create coloing groups");
  CreateGroups();
  report(onProgress, 0.1f);
  log.d(TAG, fmt::format("Create coloring groups: {0}", groups.size()));
  co_await WaitForSeconds{kStageWait};

  CleanGroupMini(cleanGroupMini, static_cast<float>(cleanGroupDist), *metric);
  report(onProgress, 0.2f);
  log.d(TAG, fmt::format("Clean coloring groups: {0}", groups.size()));
  co_await WaitForSeconds{kStageWait};

  JoinGroup();
  report(onProgress, 0.4f);
  log.d(TAG, fmt::format("Join coloring groups: {0}", groups.size()));
  co_await WaitForSeconds{kStageWait};

  CreatePoints();
  report(onProgress, 0.6f);
  log.d(TAG, "Create points");
  co_await WaitForSeconds{kStageWait};

  CleanPointsDense(static_cast<float>(cleanPointDense));
  report(onProgress, 0.8f);
  log.d(TAG, "Clean points");
  co_await WaitForSeconds{kStageWait};

  InterpolatePaths(interpolatePath);
  report(onProgress, 1.0f);
  log.d(TAG, "Interpolate curve paths");
  co_await WaitForSeconds{kStageWait};
}

}  // namespace tavo::game::coloring::quorvel
