// A region polygon: its outline from the region's curves, its meshes, its looks and its fill.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "canvas/poligon_fixture.hpp"
#include "coloring/bezier.hpp"
#include "common/log_recorder.hpp"

namespace {

using quorvel::testing::LogRecorder;
using quorvel::testing::outlinedPage;
using quorvel::testing::PoligonTest;
using tavo::game::coloring::quorvel::Bezier;
using tavo::game::coloring::quorvel::borderBand;
using tavo::game::coloring::quorvel::ColoringPoligon;

engine::Vector3 positionOf(const ColoringPoligon& p) {
  return p.gameObject().transform().localPosition();
}
// These points are relative to the polygon's own position, so a place in the picture is a point
// plus positionOf.
const std::vector<Vector2>& pointsOf(ColoringPoligon& p) { return p.polygonCollider2D->points(); }

TEST_F(PoligonTest, TheOutlineTakesTwoPointsACurveAndOnePointAtThePicturesEdge) {
  // Two segments: the first ends inside the picture, the second on its edge.
  const std::vector<Vector2> curves = {{0, 0}, {1, 0}, {2, 1}, {3, 3}, {4, 5}, {5, 0}, {6, 0}};
  // Each segment runs over four points and shares its end with the next one's start, so 7 points
  // make two segments, ending at indices 3 and 6. Index 0 is flagged as well, yet the first
  // segment still gets its middle point: a flagged start alone does not drop it.
  const std::vector<bool> onEdge = {true, false, false, false, false, false, true};
  const Vector2 mid = Bezier::getPoint(curves[0], curves[1], curves[2], curves[3], 0.5f);
  // The first segment gives its start and its point at 0.5; the second gives only its start, (3,
  // 3).
  const std::vector<Vector2> outline = {curves[0], mid, curves[3]};
  auto& polygon = *engine().instantiate(*regionTemplate, view).getComponent<ColoringPoligon>();
  // The odd starting position shows that x and y are replaced by the outline's centre and not
  // added to.
  polygon.gameObject().transform().setLocalPosition({9, 9, -0.5f});
  polygon.SetPointsCurve(curves, onEdge, 2);

  const Vector2 centre{(0 + 3) / 2.0f, (0 + 3) / 2.0f};  // the outline's box is 0..3 x 0..3
  EXPECT_EQ(positionOf(polygon), (engine::Vector3{centre.x, centre.y, -0.5f})) << "z is kept";
  ASSERT_EQ(pointsOf(polygon).size(), outline.size());
  for (size_t i = 0; i < outline.size(); ++i)
    EXPECT_EQ(pointsOf(polygon)[i], (Vector2{outline[i].x - centre.x, outline[i].y - centre.y}))
        << i;

  polygon.SetPointsCurve(curves, onEdge, 1);
  EXPECT_EQ(pointsOf(polygon).size(), 2u) << "one point a segment: the segments' starts";
  // Short input after a good outline has to clear what the earlier calls left: points, position
  // and triangles. Only z survives.
  polygon.SetPointsCurve({{1, 1}, {2, 2}, {3, 3}}, {false, false, false}, 2);
  EXPECT_TRUE(pointsOf(polygon).empty()) << "fewer than 4 points: no outline";
  EXPECT_EQ(positionOf(polygon), (engine::Vector3{0, 0, -0.5f}));
  EXPECT_TRUE(polygon.meshFilter->mesh->triangles().empty());
}

TEST_F(PoligonTest, TheInteriorSpansThePictureAsOneRepeatOfThePhoto) {
  auto page = outlinedPage({"aabb", "aabb", "aabb"});
  ASSERT_EQ(page->groups.size(), 2u);
  ColoringPoligon& left = polygonOf(*page, *page->groups[0]);
  ColoringPoligon& right = polygonOf(*page, *page->groups[1]);
  for (ColoringPoligon* polygon : {&left, &right}) {
    const engine::Mesh& mesh = *polygon->meshFilter->mesh;
    const engine::Vector3 at = positionOf(*polygon);
    ASSERT_EQ(mesh.vertices().size(), mesh.uv().size());
    // Cutting n vertices fully takes n - 2 triangles of three indices each: 10 vertices give 8
    // triangles and 24 indices. A smaller count would mean the triangulation gave up early.
    EXPECT_EQ(mesh.triangles().size(), 3 * (mesh.vertices().size() - 2))
        << "a simple outline is fully cut";
    // Vertices are relative to the polygon's centre. Adding its position makes them relative to
    // the picture's centre, and adding half of the 4 x 3 picture makes them count from its corner.
    // The left edge is then pixel 0 with u = -1, the middle is 2 with -0.5, and the right edge is
    // 4 with 0.
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
      // Picture pixels over the picture size, one repeat lower: -1..0.
      const Vector2 pixel{mesh.vertices()[i].x + at.x + 2.0f, mesh.vertices()[i].y + at.y + 1.5f};
      EXPECT_NEAR(mesh.uv()[i].x, pixel.x / 4.0f - 1.0f, 1e-6f);
      EXPECT_NEAR(mesh.uv()[i].y, pixel.y / 3.0f - 1.0f, 1e-6f);
      EXPECT_TRUE(mesh.uv()[i].x >= -1.0f && mesh.uv()[i].x <= 0.0f);
    }
  }
  // Unfilled regions share the engine's white copy of the plain material; each colour has one.
  EXPECT_EQ(left.meshRenderer->sharedMaterial(), right.meshRenderer->sharedMaterial());
  auto& cache = ColoringPoligon::materialsColors(engine());
  // Both regions show white, but polygonOf has also called SetColor with each group's own colour,
  // which accounts for the other two entries.
  EXPECT_EQ(cache.size(), 3u) << "white and the two region colours";
  EXPECT_EQ(left.meshRenderer->sharedMaterial()->color, engine::Color::white());
  EXPECT_NE(left.meshRenderer->sharedMaterial(), assets.normal) << "a copy, not the template's";
  // The template's own collider keeps no points: the clone found its own parts.
  EXPECT_TRUE(regionTemplate->getComponent<engine::PolygonCollider2D>()->points().empty());
}

TEST_F(PoligonTest, MissingPartsAreReportedByName) {
  // The three flags say which components the object gets, while interior and outline say what the
  // polygon is asked to draw. The errors must match in number, order and text.
  struct Case {
    const char* what;
    bool filter, renderer, line;
    ColoringPoligon::Interior interior;
    ColoringPoligon::Outline outline;
    std::vector<std::string> errors;
  };
  // A missing part is an error only if the requested look needs it, so cases with a part absent
  // are paired with ones where that part is not asked for.
  const Case cases[] = {
      {"no mesh filter",
       false,
       true,
       true,
       ColoringPoligon::Interior::Filled,
       ColoringPoligon::Outline::Closed,
       {"ColoringPoligon Bare has null meshFilter"}},
      {"no mesh renderer",
       true,
       false,
       true,
       ColoringPoligon::Interior::Filled,
       ColoringPoligon::Outline::Closed,
       {"ColoringPoligon Bare has null meshRenderer"}},
      {"no interior asked for",
       false,
       false,
       true,
       ColoringPoligon::Interior::None,
       ColoringPoligon::Outline::Closed,
       {}},
      {"no line",
       true,
       true,
       false,
       ColoringPoligon::Interior::Filled,
       ColoringPoligon::Outline::Open,
       {"ColoringPoligon Bare has null lineRenderer"}},
      {"no line asked for",
       true,
       true,
       false,
       ColoringPoligon::Interior::Filled,
       ColoringPoligon::Outline::None,
       {}},
  };
  for (const Case& c : cases) {
    // Built by hand because the template comes with its parts. The name appears in the expected
    // messages, so the two must change together.
    engine::GameObject& bare = engine().createObject("Bare");
    bare.addComponent<engine::PolygonCollider2D>();
    if (c.filter) bare.addComponent<engine::MeshFilter>();
    if (c.renderer) bare.addComponent<engine::MeshRenderer>();
    if (c.line) bare.addComponent<engine::LineRenderer>();
    // The polygon joins after its sibling parts, and its interior and outline are set before
    // SetPoints, so that call already sees the finished set-up.
    auto& polygon = bare.addComponent<ColoringPoligon>();
    polygon.interior = c.interior;
    polygon.outline = c.outline;
    // Starts after the set-up, so that the errors compared come from SetPoints.
    LogRecorder log;
    polygon.SetPoints({{0, 0}, {1, 0}, {0, 1}});
    std::vector<std::string> errors;
    for (const auto& line : log.lines)
      if (line.severity == engine::LogSeverity::Error) errors.push_back(line.text);
    EXPECT_EQ(errors, c.errors) << c.what;
    // Removes the object before the next case makes another of the same name.
    bare.destroy();
  }
}

TEST_F(PoligonTest, TheLineFollowsTheOutlineUntilABandReplacesIt) {
  auto page = outlinedPage({"aabb", "aabb"});
  ColoringPoligon& polygon = polygonOf(*page, *page->groups[0]);
  engine::LineRenderer& line = *polygon.lineRenderer.get();
  // Taken once as the yardstick for the line and the band: the calls below change how the outline
  // is drawn and not its points.
  const size_t n = pointsOf(polygon).size();
  EXPECT_TRUE(line.enabled);
  ASSERT_EQ(line.positionCount(), int(n + 1)) << "closed: the first point again at the end";
  EXPECT_EQ(line.positions().front(), line.positions().back());
  // The new kind is applied by building the line again. An open line leaves out the repeated first
  // point, hence n positions and not n + 1.
  polygon.outline = ColoringPoligon::Outline::Open;
  polygon.CreateLine();
  EXPECT_EQ(line.positionCount(), int(n));

  // A width of 0 still switches the line off, so the region is left with neither line nor band.
  polygon.SetBorder(0);
  EXPECT_FALSE(line.enabled);
  EXPECT_FALSE(polygon.goBorder->getComponent<engine::MeshFilter>()->mesh)
      << "no band for a width of 0";

  polygon.SetBorder(0.02f);
  EXPECT_FALSE(line.enabled);
  // The line takes the width and colour even though it is hidden.
  EXPECT_EQ(line.startWidth(), 0.02f);
  EXPECT_EQ(line.material->color, engine::Color::black());
  const engine::Mesh& band = *polygon.goBorder->getComponent<engine::MeshFilter>()->mesh;
  // Each outline point gives two vertices, and each step between points, the closing one included,
  // gives two triangles. An outline of 8 points has 16 vertices and 48 indices.
  EXPECT_EQ(band.vertices().size(), 2 * n);
  EXPECT_EQ(band.triangles().size(), 6 * n);
  EXPECT_EQ(band.uv().size(), 2 * n);
  const auto& bandMaterial =
      polygon.goBorder->getComponent<engine::MeshRenderer>()->sharedMaterial();
  EXPECT_EQ(bandMaterial->color, engine::Color::black());
  EXPECT_NE(bandMaterial, assets.conture) << "the band's material is the polygon's own";
}

// The vertices come in pairs: for outline point j, index 2j is the point moved sideways and 2j + 1
// is the point itself. Indices 2 and 3 below therefore belong to point 1.
TEST(BorderBand, LiesOnTheLeftOfEveryStepAtTheBandsWidth) {
  // A straight run of three points: the middle one's offset is the width, square to the run.
  const std::vector<Vector2> run = {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}};
  const auto band = borderBand(run, 0.2f);
  EXPECT_FLOAT_EQ(band.vertices[2].x, 1.0f);
  EXPECT_FLOAT_EQ(band.vertices[2].y, 0.2f) << "left of the way east is north";
  EXPECT_EQ(band.vertices[3], (engine::Vector3{1, 0, 0})) << "then the point itself";
  // Either winding: the band keeps left, so it lies inside an anticlockwise square and outside a
  // clockwise one.
  const std::vector<Vector2> square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const std::vector<Vector2> clockwise = {{0, 0}, {0, 4}, {4, 4}, {4, 0}};
  // At corner (0, 0) the anticlockwise square puts the moved vertex at (0.2, 0.2), inside, and the
  // clockwise one at (-0.2, -0.2), outside. Both lie about 0.283 from the corner, so the distance
  // check holds for either winding.
  for (const auto& [outline, inside] : {std::pair{square, true}, std::pair{clockwise, false}}) {
    const auto b = borderBand(outline, 0.2f);
    for (size_t j = 0; j < outline.size(); ++j) {
      const engine::Vector3 o = b.vertices[2 * j];
      const bool within = o.x > 0 && o.x < 4 && o.y > 0 && o.y < 4;
      EXPECT_EQ(within, inside) << "corner " << j;
      // At a right angle the corner moves the width along both sides: w * sqrt 2 diagonally.
      EXPECT_NEAR(std::hypot(o.x - outline[j].x, o.y - outline[j].y), 0.2f * std::sqrt(2.0f),
                  1e-5f);
    }
    EXPECT_EQ(b.triangles.size(), 6 * outline.size());
  }
  // An outline that turns straight back at (3, 0): the band stays finite there.
  const auto hairpin = borderBand({{0, 0}, {3, 0}, {1, 0}, {1, 2}}, 0.2f);
  // Vertex 2 is the moved copy of (3, 0). The ways in and out are opposite there, so a corner
  // length worked out from their angle would divide by zero. The distance expected is the plain
  // band width instead.
  EXPECT_NEAR(std::hypot(hairpin.vertices[2].x - 3.0f, hairpin.vertices[2].y), 0.2f, 1e-6f);
}

TEST_F(PoligonTest, HighlightAndFillChooseTheLookAndTheCollider) {
  auto page = outlinedPage({"aabb", "aabb"});
  ColoringPoligon& polygon = polygonOf(*page, *page->groups[0]);
  // Starts with the collider off, so that finding it on after the selection shows that SetSelect
  // did it.
  polygon.ColaiderEnable(false);
  // Reads the renderer afresh at each call, so every check sees the look of that moment and not
  // the one from the start of the test.
  const auto& material = [&] { return polygon.meshRenderer->sharedMaterial(); };

  polygon.SetSelect(true);
  EXPECT_TRUE(polygon.IsSelect());
  EXPECT_TRUE(polygon.ColaiderEnable());
  EXPECT_NE(material(), assets.select) << "a new copy of the highlight on each selection";
  // For the 4 x 2 picture this is a scale of (1, 0.5): one repeat across and half a repeat up.
  EXPECT_EQ(material()->mainTextureScale, (Vector2{4 * 0.25f, 2 * 0.25f}))
      << "a repeat per 4 picture pixels";

  polygon.SetSelect(false);
  EXPECT_FALSE(polygon.ColaiderEnable());
  EXPECT_EQ(material()->color, engine::Color::white());

  polygon.Fill();
  EXPECT_TRUE(polygon.IsFill());
  // Filling uses the asset's material itself, unlike the highlight, which is a copy.
  EXPECT_EQ(material(), assets.fill);
  EXPECT_FALSE(polygon.lineRenderer->enabled);
  // Asking for a highlight after the fill must change nothing: the flag, the collider and the
  // material are each checked.
  polygon.SetSelect(true);
  EXPECT_FALSE(polygon.IsSelect()) << "a filled region is never highlighted again";
  EXPECT_FALSE(polygon.ColaiderEnable()) << "its collider stays as it was";
  EXPECT_EQ(material(), assets.fill);
}

TEST_F(PoligonTest, AFilledBandIsDarkerTheLargerTheRegionsShareOfThePicture) {
  auto page = outlinedPage({"aabb", "aabb"});  // the left region has 4 pixels
  // The first number is the picture's area divided by the region's, so the share is its inverse:
  // 20000 is a tiny region and 1 is a region as large as the picture. The last two rows have the
  // same alpha, as the darkest step covers both.
  struct Case {
    float picturePixelsPerRegionPixel;
    float alpha;
  };
  const Case cases[] = {{20000, 0.5f}, {2000, 0.52f}, {200, 0.54f}, {60, 0.56f},
                        {20, 0.58f},   {5, 0.6f},     {1, 0.6f}};
  for (const Case& c : cases) {
    // A new clone for each case, because a filled region does not go back to unfilled.
    ColoringPoligon& polygon = polygonOf(*page, *page->groups[0]);
    polygon.SetBorder(0.02f);
    // Replaces the 4 x 2 size given by polygonOf. With 4 region pixels and a height of 1, a ratio
    // of 20 makes the picture 80 pixels in area, and 80 / 4 is 20 again. It has to come before
    // Fill, which picks the alpha.
    polygon.SetSizeColoring({4 * c.picturePixelsPerRegionPixel, 1});
    polygon.Fill();
    const auto& band = polygon.goBorder->getComponent<engine::MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(band->color, (engine::Color{0, 0, 0, c.alpha}))
        << "1 / " << c.picturePixelsPerRegionPixel;
  }
}

// Records the clips played.
class SoundLog : public tavo::base::audio::ISoundEffects {
 public:
  // Holds a reference, so the vector must stay alive for as long as clips are played through this
  // object.
  explicit SoundLog(std::vector<std::string>& played) : played_(played) {}
  void PlayOneShot(const tavo::base::audio::AudioClip& clip) override {
    played_.push_back(clip.address);
  }

 private:
  // Not a copy: the test reads and clears the same vector between cases while the engine keeps
  // this one log.
  std::vector<std::string>& played_;
};

TEST_F(PoligonTest, ABrushContactFillsOnlyAHighlightedRegionWhileTheBrushIsOn) {
  std::vector<std::string> played;
  tavo::base::audio::SoundEffects::Set(engine(), std::make_shared<SoundLog>(played));
  struct Case {
    bool selected, brushOn, fills;
  };
  // The first case meets both conditions, and each of the others drops exactly one, so a fill
  // there points to the condition that was ignored.
  for (const Case& c :
       {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    auto page = outlinedPage({"aabb", "aabb"});
    ColoringPoligon& polygon = polygonOf(*page, *page->groups[0]);
    std::vector<bool> heard;
    // OnFill reaches the polygon by way of its group: the group tells this listener, and the
    // listener fills the polygon. Without that call the group would be filled and the polygon's
    // own look would not change.
    page->groups[0]->SetOnFillListener([&](bool byUser) {
      heard.push_back(byUser);
      polygon.Fill();
    });
    polygon.SetSelect(c.selected);
    // The brush belongs to the fixture and outlives a case. The first case switches it off and
    // raises its count, so both are set again here, and the played clips are cleared for the same
    // reason.
    brush->enabled = c.brushOn;
    brush->disabled = 0;
    played.clear();

    polygon.OnFill();
    EXPECT_EQ(page->groups[0]->IsFill(), c.fills);
    EXPECT_EQ(polygon.IsFill(), c.fills);
    EXPECT_EQ(heard, c.fills ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_EQ(brush->disabled, c.fills ? 1 : 0) << "one stroke fills one region";
    EXPECT_EQ(played, c.fills ? std::vector<std::string>{"fill.wav"} : std::vector<std::string>{});
    // A fill ends the highlight. When the brush is off the region stays highlighted, still waiting
    // for its fill.
    EXPECT_EQ(polygon.IsSelect(), c.selected && !c.fills);
  }
}

}  // namespace
