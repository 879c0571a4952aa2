// The colouring page's way of drawing: hundreds of small region meshes, each with a material of
// its own, into one multisampled target, then read back (which also waits for the GPU). Runs
// headless on whatever GL the machine has (llvmpipe in CI).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/platform/window.hpp"
#include "engine/render/graphics.hpp"

namespace {

// A regular polygon of `sides` around (x, y): a region-sized fan.
std::shared_ptr<engine::Mesh> polygon(float x, float y, float radius, int sides) {
  std::vector<engine::Vector3> vertices{{x, y, 0}};
  std::vector<engine::Vector2> uv{{0.5f, 0.5f}};
  std::vector<uint32_t> triangles;
  for (int i = 0; i < sides; ++i) {
    const float a = 6.2831853f * float(i) / float(sides);
    vertices.push_back({x + radius * std::cos(a), y + radius * std::sin(a), 0});
    uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    triangles.insert(triangles.end(), {0u, uint32_t(1 + i), uint32_t(1 + (i + 1) % sides)});
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->setVertices(std::move(vertices));
  mesh->setUV(std::move(uv));
  mesh->setTriangles(std::move(triangles));
  return mesh;
}

void BM_PageRenderAndReadBack(benchmark::State& state) {
  const int side = int(state.range(0));
  constexpr int kRegionsPerRow = 20;  // 400 regions
  auto window = engine::Window::open({.width = 64, .height = 64, .headless = true});
  if (!window) {
    state.SkipWithError("no GL context");
    return;
  }
  auto target = std::make_shared<engine::RenderTarget>(side, side, 32, 8);
  auto photo = std::make_shared<engine::Texture2D>(side / 4, side / 4);
  photo->setFilterMode(engine::FilterMode::Trilinear);
  std::vector<std::pair<std::shared_ptr<engine::Mesh>, std::shared_ptr<engine::Material>>> regions;
  for (int row = 0; row < kRegionsPerRow; ++row)
    for (int col = 0; col < kRegionsPerRow; ++col) {
      const float step = 2.0f / kRegionsPerRow;
      auto material = std::make_shared<engine::Material>();
      material->mainTexture = photo;
      material->color = {float(row) / kRegionsPerRow, float(col) / kRegionsPerRow, 1, 1};
      regions.emplace_back(polygon(-1 + step * (col + 0.5f), -1 + step * (row + 0.5f), step * 0.6f, 48), material);
    }
  engine::CommandList list;
  list.setRenderTarget(target);
  list.clearRenderTarget(true, true, engine::Color::clear());
  for (const auto& [mesh, material] : regions) list.drawMesh(mesh, engine::Matrix4x4::identity(), material);
  // The first run uploads the meshes and compiles llvmpipe's shader variants.
  window->graphics().execute(list);
  window->graphics().readBack(target);
  for (auto _ : state) {
    window->graphics().execute(list);
    benchmark::DoNotOptimize(window->graphics().readBack(target));
  }
  state.counters["samples"] = target->samples();
}
BENCHMARK(BM_PageRenderAndReadBack)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
