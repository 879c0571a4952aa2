#pragma once
// Colouring pages of the sample photos, converted as the game converts a downloaded picture
// (16 to 24 colours, threshold 750) once per process, and their regions' outlines as the canvas
// hands them to its polygons.
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "canvas/poligon_geometry.hpp"
#include "coloring/coloring.hpp"
#include "engine/picture_codec.hpp"
#include "engine/routine.hpp"

namespace quorvel::testing {

using tavo::game::coloring::quorvel::Coloring;
using tavo::game::coloring::quorvel::ColoringGroup;

inline const char* const kSamplePhotos640[] = {"astronaut_640.png", "chelsea_640.png",
                                               "coffee_640.png", "rocket_640.jpg"};
inline const char* const kSamplePhotos1280[] = {"astronaut_1280.png", "chelsea_1280.png",
                                                "coffee_1280.png", "rocket_1280.jpg"};

// The converted page of a photo in assets/samples/scaled; the same object on every call.
inline Coloring& samplePage(const std::string& name) {
  static std::map<std::string, std::unique_ptr<Coloring>> pages;
  std::unique_ptr<Coloring>& page = pages[name];
  if (!page) {
    std::ifstream in(std::string(QUORVEL_SAMPLES) + "/scaled/" + name, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    page = std::make_unique<Coloring>();
    engine::Routine routine = page->CreateColoring(
        tavo::base::Bitmap(engine::PictureCodec::decode(bytes).image), 16, 24, 750.0f, nullptr);
    engine::runToEnd(routine);
  }
  return *page;
}

// A region's curve points centred on the picture's centre, with the flags of the points on the
// picture's edge, as the canvas makes them (it shifts the region's own points; this copies).
struct CentredCurves {
  std::vector<Vector2> points;
  std::vector<bool> onEdge;
};
inline CentredCurves centredCurves(const Coloring& page, const ColoringGroup& group) {
  CentredCurves curves{group.pointsCurves, {}};
  tavo::game::coloring::quorvel::centreOnPicture(
      curves.points, {float(page.bitmap.width), float(page.bitmap.height)}, curves.onEdge);
  return curves;
}

// The outline a region's polygon gets (two points a curve segment), in picture units centred
// on the picture, before the polygon moves it to its own centre.
inline std::vector<Vector2> regionOutline(const Coloring& page, const ColoringGroup& group) {
  const CentredCurves curves = centredCurves(page, group);
  return tavo::game::coloring::quorvel::outlineOfCurves(curves.points, curves.onEdge, 2).points();
}

}  // namespace quorvel::testing
