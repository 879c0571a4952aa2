// The conversion driver: one staged routine runs the stages of the table below, from the first
// stage of the entry point's form to the last, and waits 0.1 s after each.
#include <fmt/format.h>

#include <array>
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
using tavo::base::color::KMeanspp;
using tavo::base::color::Observations;
using tavo::base::log::Loger;

namespace {

constexpr float kStageWait = 0.1f;
// Caps the two searched forms only; the fixed-palette call takes no iteration limit.
constexpr int kMaximumIterations = 10;
// The limit is squared because the search measures with the squared CIE 1976 metric: 2.3 * 2.3 =
// 5.29.
constexpr float kConvergedDelta = 5.29f;  // centroids moved by at most 2.3 CIE 1976 units

// The callback may be empty. slice wraps even an empty one in a callable function, which ends up
// here again and does nothing.
void report(const Coloring::OnProgress& onProgress, float value) {
  if (onProgress) onProgress(value);
}

// Progress of a nested stage, mapped onto [offset, offset + scale].
Coloring::OnProgress slice(Coloring::OnProgress onProgress, float offset, float scale) {
  // The callback is captured by value, so the result can outlive the argument. With offset 0.7 and
  // scale 0.3, a nested 0.4 is reported as 0.7 + 0.3 * 0.4 = 0.82.
  return [onProgress = std::move(onProgress), offset, scale](float p) {
    report(onProgress, offset + scale * p);
  };
}

// An unlisted name, the empty one included, is no error: it selects CIE 1976 squared.
Coloring::DeltaE metricNamed(const std::string& name) {
  if (name == "LabCustomV3") return std::make_shared<CallDistanceLabCustomV3>();
  if (name == "CIEdE2000") return std::make_shared<CallDistanceCIEdE2000>();
  if (name == "CIEdE76") return std::make_shared<CallDistanceCIEdE76>();
  return std::make_shared<CallDistanceCIEdE76Sqr>();
}

using Form = ConversionRequest::Form;

// What the stages of one conversion share.
struct Conversion {
  // Held by reference across all the waits, so the page must outlive the routine.
  Coloring& page;
  ConversionRequest request;
  Coloring::OnProgress onProgress;
  Coloring::OnProgress onRegionProgress;  // the region-building pass's share of onProgress
  // Comes from the caller in the RegionsOnly form and from makeObservations in the others;
  // cleanGroups dereferences it either way.
  Coloring::DeltaE metric;
  // Set by makeObservations and dropped in quantize once the model exists; stays null in the
  // RegionsOnly form.
  std::shared_ptr<const Observations> observations;
};

// How each form of the conversion runs the stages before the region-building pass: the first
// stage it runs, the progress once the pixels are posterised and once they are written back (where
// the region pass starts), and the share of the whole that the region pass takes.
struct FrontEnd {
  ConversionStage first;
  float posterised;
  float written;
  float regionScale;
};

// The rows are static, so convert can keep the returned reference across its waits. In each row
// written + regionScale is 1 (0.5 + 0.5, 0.7 + 0.3, 0 + 1), which makes the last region stage
// report exactly 1.
const FrontEnd& frontEndOf(Form form) {
  static constexpr FrontEnd kPalette{ConversionStage::Observations, 0.4f, 0.5f, 0.5f};
  static constexpr FrontEnd kSearch{ConversionStage::Picture, 0.6f, 0.7f, 0.3f};
  static constexpr FrontEnd kRegionsOnly{ConversionStage::Groups, 0.0f, 0.0f, 1.0f};
  switch (form) {
    case Form::Palette:
      return kPalette;
    case Form::Range:
    case Form::Count:
      return kSearch;
    case Form::RegionsOnly:
      break;
  }
  return kRegionsOnly;
}

// Only reports: convert has already stored the picture on the page before the first stage runs.
void takePicture(Conversion& c) { report(c.onProgress, 0.1f); }

// The fixed palette keeps the metric the page names; a searched palette is always found under
// CIE 1976 squared.
void makeObservations(Conversion& c) {
  Coloring& page = c.page;
  c.metric = c.request.form == Form::Palette ? metricNamed(page.deltaE)
                                             : std::make_shared<CallDistanceCIEdE76Sqr>();
  // Writes back the id of the metric really used, so a searched form or an unlisted name changes
  // the page's setting.
  page.deltaE = c.metric->GetId();
  c.observations =
      std::make_shared<const Observations>(Observations::fromPixels(*page.bitmap.pixels));
  report(c.onProgress, 0.1f);
}

DataModel quantizeColours(const Conversion& c) {
  const ConversionRequest& q = c.request;
  if (q.form == Form::Palette) {
    // Reached when the page's own palette is unset; the check comes here, after the observations
    // have been made, and not when the conversion is requested.
    if (!q.palette) throw std::invalid_argument("the page has no palette to convert with");
    return KMeanspp::quantize(c.observations, *q.palette, *c.metric,
                              slice(c.onProgress, 0.0f, 0.5f));
  }
  // Shares the metric used for the search, which keeps kConvergedDelta in the same squared units.
  ConvergedCentroidDelta converged(kConvergedDelta, c.metric);
  // The searched forms report nothing from inside the search: progress rests at 0.1 until quantize
  // reports 0.6.
  const auto ignore = [](float) {};
  // For Count, minColor and maxColor hold the same number, so one is enough. Mind the argument
  // order: the count precedes the distance here, while the Range call puts the distance first.
  if (q.form == Form::Count)
    return KMeanspp::quantize(c.observations, q.minColor, q.distance, kMaximumIterations, *c.metric,
                              converged, ignore);
  return KMeanspp::quantize(c.observations, q.distance, q.minColor, q.maxColor, kMaximumIterations,
                            *c.metric, converged, ignore);
}

// Overwrites every pixel with its centroid's 8-bit colour and keeps the centroids as the palette.
void posterise(Coloring& page, const std::vector<std::array<float, 3>>& centroids,
               const std::vector<int32_t>& assignments) {
  // One colour per centroid: every pixel of a cluster gets the same conversion result.
  std::vector<tavo::base::Color> colorOf;
  colorOf.reserve(centroids.size());
  for (const auto& c : centroids)
    colorOf.push_back(ExtColor::fromIntARGB({}, ColorLAB::lab2rgb(ColorLAB(c[0], c[1], c[2]))));
  std::vector<tavo::base::Color>& px = *page.bitmap.pixels;
  // Checked before the first write, so a mismatch leaves both the pixels and the palette as they
  // were.
  if (assignments.size() != px.size())
    throw std::logic_error("the quantiser assigned a different pixel count");
  // A negative assignment turns into a huge size_t, so at() throws for it just as for one past the
  // last centroid.
  for (size_t i = 0; i < px.size(); ++i) px[i] = colorOf.at(size_t(assignments[i]));
  // A later CreateColoring without a palette argument converts with these centroids.
  page.palette = centroids;
}

void quantize(Conversion& c) {
  const FrontEnd& front = frontEndOf(c.request.form);
  Coloring& page = c.page;
  {
    // The block frees the model, with its assignment per pixel, before the bitmap is updated.
    const DataModel model = quantizeColours(c);
    c.observations.reset();
    posterise(page, model.centroids, model.assignments);
  }
  report(c.onProgress, front.posterised);
  // posterise wrote through the shared pixel pointer, so the bitmap is handed its own, already
  // changed pixels.
  page.bitmap.SetPixels(page.bitmap.pixels);
  report(c.onProgress, front.written);
}

// The region-building pass; each stage logs under the page's tag.
void debug(const std::string& line) { Loger::get().d(Coloring::TAG, line); }

void createGroups(Conversion& c) {
  debug("Create coloing groups");
  c.page.CreateGroups();
  // Fractions from here on are of the region pass alone: in the Palette form 0.1 arrives as 0.5 +
  // 0.5 * 0.1 = 0.55.
  report(c.onRegionProgress, 0.1f);
  debug(fmt::format("Create coloring groups: {0}", c.page.groups.size()));
}

void cleanGroups(Conversion& c) {
  Coloring& page = c.page;
  page.CleanGroupMini(page.cleanGroupMini, static_cast<float>(page.cleanGroupDist), *c.metric);
  report(c.onRegionProgress, 0.2f);
  debug(fmt::format("Clean coloring groups: {0}", page.groups.size()));
}

void joinGroups(Conversion& c) {
  c.page.JoinGroup();
  report(c.onRegionProgress, 0.4f);
  debug(fmt::format("Join coloring groups: {0}", c.page.groups.size()));
}

void createPoints(Conversion& c) {
  // Needs the final regions, since each outline vertex stores pointers to the regions around its
  // corner.
  c.page.CreatePoints();
  report(c.onRegionProgress, 0.6f);
  debug("Create points");
}

void cleanPoints(Conversion& c) {
  // Must precede interpolatePaths, whose GetPointsSample copies the outline once and keeps it;
  // vertices thinned later would still shape the curves.
  c.page.CleanPointsDense(static_cast<float>(c.page.cleanPointDense));
  report(c.onRegionProgress, 0.8f);
  debug("Clean points");
}

void interpolatePaths(Conversion& c) {
  c.page.InterpolatePaths(c.page.interpolatePath);
  report(c.onRegionProgress, 1.0f);
  debug("Interpolate curve paths");
}

struct Stage {
  ConversionStage id;
  std::string_view label;
  void (*run)(Conversion&);
};

// Every stage in the order the conversion runs them, listed in the order of ConversionStage.
constexpr std::array kStages{
    Stage{ConversionStage::Picture, "picture", takePicture},
    Stage{ConversionStage::Observations, "observations", makeObservations},
    Stage{ConversionStage::Quantize, "quantize", quantize},
    Stage{ConversionStage::Groups, "groups", createGroups},
    Stage{ConversionStage::CleanGroups, "clean_groups", cleanGroups},
    Stage{ConversionStage::JoinGroups, "join_groups", joinGroups},
    Stage{ConversionStage::Points, "points", createPoints},
    Stage{ConversionStage::CleanPoints, "clean_points", cleanPoints},
    Stage{ConversionStage::Curves, "curves", interpolatePaths},
};

// Guards the two places that turn a ConversionStage into an index, stageLabel and the loop in
// convert. Groups, for example, must stay at index 3, or the RegionsOnly form would start at
// another stage.
constexpr bool listedInOrder() {
  for (size_t k = 0; k < kStages.size(); ++k)
    if (static_cast<size_t>(kStages[k].id) != k) return false;
  return true;
}
static_assert(listedInOrder(), "a stage's place in the table is its ConversionStage");

}  // namespace

// Throws std::out_of_range for a value outside the table.
std::string_view stageLabel(ConversionStage stage) {
  return kStages.at(static_cast<size_t>(stage)).label;
}

// Copies the page's palette into the request now, so later changes to the member don't affect this
// conversion.
engine::Routine Coloring::CreateColoring(Bitmap bitmap, OnProgress onProgress) {
  return convert(std::move(bitmap), ConversionRequest{Form::Palette, palette}, nullptr,
                 std::move(onProgress));
}

engine::Routine Coloring::CreateColoring(Bitmap bitmap, PaletteLab paletteLab,
                                         OnProgress onProgress) {
  return convert(std::move(bitmap), ConversionRequest{Form::Palette, std::move(paletteLab)},
                 nullptr, std::move(onProgress));
}

// The wanted count fills both the minimum and the maximum of the request.
engine::Routine Coloring::CreateColoring(Bitmap bitmap, int32_t countColor, float distance,
                                         OnProgress onProgress) {
  return convert(std::move(bitmap),
                 ConversionRequest{Form::Count, std::nullopt, countColor, countColor, distance},
                 nullptr, std::move(onProgress));
}

engine::Routine Coloring::CreateColoring(Bitmap bitmap, int32_t minColor, int32_t maxColor,
                                         float distance, OnProgress onProgress) {
  return convert(std::move(bitmap),
                 ConversionRequest{Form::Range, std::nullopt, minColor, maxColor, distance},
                 nullptr, std::move(onProgress));
}

// Passes an empty bitmap that convert ignores; the regions are built from the picture the page
// already holds.
engine::Routine Coloring::CreateColoring(DeltaE metric, OnProgress onProgress) {
  return convert({}, ConversionRequest{Form::RegionsOnly, std::nullopt}, std::move(metric),
                 std::move(onProgress));
}

// A coroutine, so its parameters are taken by value: they live in its frame and stay valid over
// the waits.
engine::Routine Coloring::convert(Bitmap source, ConversionRequest request, DeltaE metric,
                                  OnProgress onProgress) {
  const FrontEnd& front = frontEndOf(request.form);
  if (request.form == Form::RegionsOnly) {
    if (!metric) throw std::invalid_argument("the region pass needs a colour-difference metric");
  } else {
    bitmap = std::move(source);
  }
  // Takes a copy of onProgress and therefore has to come before the move into the Conversion
  // below.
  OnProgress onRegionProgress = slice(onProgress, front.written, front.regionScale);
  Conversion c{*this,
               std::move(request),
               std::move(onProgress),
               std::move(onRegionProgress),
               std::move(metric),
               nullptr};
  // The form only sets the starting point; all later stages run. Palette starts at index 1 and
  // runs eight of the nine, RegionsOnly starts at 3 and runs six.
  for (size_t k = static_cast<size_t>(front.first); k < kStages.size(); ++k) {
    // Set before the stage runs, so during the wait, or after a throw, it names the stage last
    // entered.
    stage_ = kStages[k].id;
    kStages[k].run(c);
    co_await WaitForSeconds{kStageWait};
  }
}

}  // namespace tavo::game::coloring::quorvel
