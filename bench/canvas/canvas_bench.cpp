// The colouring canvas's work on the sample photos' pages: building every region polygon of a
// page as the canvas does (objects, outlines, interior meshes, bands), the triangulation alone in
// the game's form and in the plain form, and the trigger step over a page of 3000 regions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "canvas/page_polygons.hpp"
#include "canvas/plain_triangulator.hpp"
#include "canvas/poligon_template.hpp"
#include "canvas/sample_pages.hpp"
#include "canvas/triangulator.hpp"
#include "engine/memory_policy.hpp"
#include "engine/physics2d/physics_2d.hpp"
#include "engine/platform_log.hpp"

namespace {

using quorvel::testing::Coloring;
using tavo::game::coloring::quorvel::ColoringPoligon;

template <class F>
double secondsOf(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every polygon of the page, made as the canvas makes them, in a fresh engine each time.
void BM_BuildPagePolygons(benchmark::State& state, const std::string& photo) {
  const Coloring& page = quorvel::testing::samplePage(photo);
  size_t triangles = 0;
  for (auto _ : state) {
    engine::Engine engine;
    engine::GameObject& view = engine.createObject("View");
    engine::GameObject& regionTemplate =
        tavo::game::coloring::quorvel::createPoligonTemplate(engine, "Poligon", {}, &view);
    std::vector<ColoringPoligon*> polygons;
    state.SetIterationTime(secondsOf([&] {
      polygons = quorvel::testing::makePagePolygons(engine, page, regionTemplate, view);
    }));
    triangles = 0;
    for (ColoringPoligon* p : polygons) triangles += p->meshFilter->mesh->triangles().size() / 3;
  }
  state.counters["regions"] = double(page.groups.size());
  state.counters["triangles"] = double(triangles);
}

// The interiors' triangulation alone: the game's form, and the plain one beside it.
template <class Form>
void BM_TriangulatePage(benchmark::State& state, const std::string& photo) {
  const Coloring& page = quorvel::testing::samplePage(photo);
  std::vector<std::vector<Vector2>> outlines;
  size_t largest = 0;
  for (const auto* group : page.groups) {
    outlines.push_back(quorvel::testing::regionOutline(page, *group));
    largest = std::max(largest, outlines.back().size());
  }
  for (auto _ : state)
    for (const auto& outline : outlines) benchmark::DoNotOptimize(Form(outline).Triangulate());
  state.counters["largest"] = double(largest);
}

// A page of 3000 regions (the 1280 px photos' regions side by side) with one region in
// `highlightEvery` switched on (1: every region highlighted at once; a palette colour holds about
// one region in 20), and the two brush circles placed at a random point in each step: the trigger
// step of a tap's frame. With `brushOn` false, the step of every other frame.
void BM_TriggerStep(benchmark::State& state, size_t highlightEvery, bool brushOn) {
  constexpr size_t kRegions = 3000;
  engine::Engine engine;
  engine::Physics2D& physics = engine::Physics2D::of(engine);
  tavo::game::coloring::quorvel::setUpColoringLayers(physics);
  engine::GameObject& view = engine.createObject("View");
  size_t made = 0;
  float left = 0.0f;
  for (const char* photo : quorvel::testing::kSamplePhotos1280) {
    const Coloring& page = quorvel::testing::samplePage(photo);
    for (size_t i = 0; i < page.groups.size() && made < kRegions; ++i, ++made) {
      engine::GameObject& region = engine.createObject("Poligon" + std::to_string(made), &view);
      region.transform().setLocalScale({1, 1, 0});
      region.transform().setLocalPosition({left, 0, -float(made + 1) / 1000.0f});
      auto& collider = region.addComponent<engine::PolygonCollider2D>();
      collider.layer = tavo::game::coloring::quorvel::kLayerRegions;
      collider.enabled = made % highlightEvery == 0;
      collider.setPoints(quorvel::testing::regionOutline(page, *page.groups[i]));
    }
    left += float(page.bitmap.width);
    if (made == kRegions) break;
  }
  std::vector<engine::CircleCollider2D*> brush;
  for (float radius : {2.0f, 8.0f}) {
    auto& circle = engine.createObject("Brush").addComponent<engine::CircleCollider2D>();
    circle.layer = tavo::game::coloring::quorvel::kLayerBrush;
    circle.setRadius(radius);
    circle.enabled = brushOn;
    brush.push_back(&circle);
  }
  std::mt19937 random(3);
  std::uniform_real_distribution<float> x(-640.0f, left - 640.0f), y(-640.0f, 640.0f);
  physics.step();  // the regions' grid is built once, on the first step that needs it
  for (auto _ : state) {
    const engine::Vector3 at{x(random), y(random), 0};
    for (auto* circle : brush) circle->transform().setLocalPosition(at);
    physics.step();
  }
  state.counters["regions"] = double(made);
}

void registerAll() {
  for (const auto* photos :
       {&quorvel::testing::kSamplePhotos640, &quorvel::testing::kSamplePhotos1280})
    for (const char* photo : *photos) {
      const std::string name(photo);
      benchmark::RegisterBenchmark(("BuildPagePolygons/" + name).c_str(), BM_BuildPagePolygons,
                                   name)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("Triangulate/game/" + name).c_str(),
                                   BM_TriangulatePage<tavo::game::coloring::quorvel::Triangulator>,
                                   name)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("Triangulate/plain/" + name).c_str(),
                                   BM_TriangulatePage<quorvel::testing::PlainTriangulator>, name)
          ->Unit(benchmark::kMillisecond);
    }
  benchmark::RegisterBenchmark("TriggerStep/3000/tap/all highlighted", BM_TriggerStep, 1, true)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("TriggerStep/3000/tap/one colour", BM_TriggerStep, 20, true)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("TriggerStep/3000/brush off", BM_TriggerStep, 20, false)
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  engine::PlatformLog::setSink([](engine::LogSeverity, std::string_view) {});
  engine::MemoryPolicy::keepFreedMemory();
  registerAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
