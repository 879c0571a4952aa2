// The outline stages against their plain form: tracing with the page's neighbour getters and one
// vertex object per corner, thinning with the vertex's own rules (whole-outline scans, erasing
// from the lists), smoothing by appending and rotating. Both must give the same vertices, saved
// flags, vertex regions and control points, on varied small pictures and on the sample photos.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "coloring/page_fixture.hpp"
#include "coloring/sample_photos.hpp"
#include "common/log_recorder.hpp"
#include "engine/routine.hpp"
#include "quant/call_distance.hpp"

namespace {

using quorvel::testing::colorOfCode;
using tavo::base::Bitmap;
using tavo::base::Color;
using tavo::base::color::CallDistanceCIEdE76Sqr;
using tavo::game::coloring::quorvel::Coloring;
using tavo::game::coloring::quorvel::ColoringGroup;
using tavo::game::coloring::quorvel::ColoringPixel;
using tavo::game::coloring::quorvel::ColoringPoint;

// --- the plain form ---------------------------------------------------------------------------

ColoringPixel neighbour(const ColoringPixel& c, int d) {
  // Directions run clockwise from the top left, so the opposite of d is (d + 4) % 8. The tracing
  // relies on this to look back after a step.
  switch (d) {
    case 0:
      return c.getPixelLT();
    case 1:
      return c.getPixelT();
    case 2:
      return c.getPixelRT();
    case 3:
      return c.getPixelR();
    case 4:
      return c.getPixelRB();
    case 5:
      return c.getPixelB();
    case 6:
      return c.getPixelLB();
    default:
      return c.getPixelL();
  }
}

// Traces each outline clockwise by turning through the eight directions around a cell. A neighbour
// in the region moves the walk there, and any other neighbour adds the cell corner on that side. A
// lone cell turns once through 0 to 7 and gives its four corners, as (0, 0), (1, 0), (1, 1), (0,
// 1) for the cell at the origin.
void plainCreatePoints(Coloring& page) {
  // Each corner belongs to two directions in a row, for example top right to 2 and 3. The second
  // of the pair repeats the last vertex, and addPoint skips it.
  static constexpr int cornerX[8] = {0, 0, 1, 1, 1, 1, 0, 0};
  static constexpr int cornerY[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  for (ColoringGroup* g : page.groups) {
    const ColoringPixel start = g->getPixels()[0];
    ColoringPixel c = start;
    int d = 0;
    do {
      const ColoringPixel n = neighbour(c, d);
      if (n.getGroup() == g) {
        c = n;
        // Turn to face the cell just left. The increment at the end of the loop then moves to the
        // next direction clockwise, so the walk keeps hugging the border.
        d = (d + 4) % 8;
      } else {
        g->addPoint(
            ColoringPoint(page, float(c.getCol() + cornerX[d]), float(c.getRow() + cornerY[d])));
      }
      std::vector<ColoringPoint>& pts = g->points;
      if (pts.size() >= 3) {
        const ColoringPoint &a = pts[pts.size() - 3], &b = pts[pts.size() - 2],
                            &e = pts[pts.size() - 1];
        // Drops the middle of three vertices on one horizontal or vertical line, so (0, 0), (1,
        // 0), (2, 0) becomes (0, 0), (2, 0). A vertex whose region count is not 1 stays, even
        // within a straight run.
        if (b.GetCountGroups() == 1 && ((a.x == b.x && b.x == e.x) || (a.y == b.y && b.y == e.y)))
          pts.erase(pts.end() - 2);
      }
      // Being on the start cell is not enough to stop, since an outline can pass through it
      // several times, as at a one-cell neck. The round is complete only when the direction is
      // back at 0 too.
      d = (d + 1) % 8;
    } while (!(c == start && d == 0));
  }
}

void plainCleanPointsDense(Coloring& page, float sqrDistance) {
  for (ColoringGroup* g : page.groups) {
    // Outlines of 15 vertices or fewer are skipped entirely, so their vertices are neither removed
    // nor marked as saved by this loop.
    if (g->points.size() <= 15) continue;
    // Starting at 1 means vertex 0 is only ever compared against in its own outline's pass.
    size_t b = 1;
    while (b < g->points.size()) {
      // Both references are taken afresh in every round because a removal erases from the list and
      // would leave old ones dangling.
      ColoringPoint& prev = g->points[b - 1];
      ColoringPoint& v = g->points[b];
      // After a removal b stays put, so the next vertex moves into its place and is measured from
      // the same kept vertex. The limit is a squared distance and is inclusive: with 5, an offset
      // of (2, 1) gives 5 and is removed, while (3, 0) gives 9 and is kept.
      if (v.IsCanRemove() && v.getSqrDistance(prev) <= sqrDistance) {
        v.Remove();
      } else {
        v.Save();
        ++b;
      }
    }
  }
}

Vector2 sub(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
Vector2 add(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
Vector2 mul(Vector2 a, float s) { return {a.x * s, a.y * s}; }
float magnitude(Vector2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }

void plainInterpolatePaths(Coloring& page, float scale) {
  for (ColoringGroup* g : page.groups) {
    // The outline must have at least one vertex, because the closing step reads the first two
    // entries of the list.
    const std::vector<Vector2> P = g->GetPointsSample();
    const size_t n = P.size();
    std::vector<Vector2> list;
    for (size_t i = 0; i < n; ++i) {
      // The outline is closed, so the first vertex has the last as its predecessor and the last
      // has the first as its successor.
      const Vector2 prev = P[i == 0 ? n - 1 : i - 1], next = P[i == n - 1 ? 0 : i + 1];
      const Vector2 u = sub(next, prev);
      const float len = magnitude(u);
      // When both neighbours coincide there is no direction to normalise. A zero vector avoids the
      // division and puts both handles on the vertex itself.
      const Vector2 t = len > 1e-5f ? Vector2{u.x / len, u.y / len} : Vector2{0, 0};
      // Each vertex adds three entries: the handle before it, the vertex, and the handle after it.
      // Both handles lie along the line from prev to next, and each is as long as scale times the
      // distance to the neighbour on its side. Regrouping these products could change the
      // rounding, and the results are compared with ==.
      list.push_back(sub(P[i], mul(mul(t, magnitude(sub(P[i], prev))), scale)));
      list.push_back(P[i]);
      list.push_back(add(P[i], mul(mul(t, magnitude(sub(next, P[i]))), scale)));
    }
    // Rotates the list so that it starts at vertex 0 and ends with the handle before vertex 0 and
    // vertex 0 again. Two entries are added and one dropped, so n vertices give 3n + 1 entries, or
    // 13 for n = 4.
    list.push_back(list[0]);
    list.push_back(list[1]);
    list.erase(list.begin());
    g->SetPointsCurves(list);
  }
}

// --- comparison -------------------------------------------------------------------------------

std::map<const ColoringGroup*, size_t> positions(const Coloring& page) {
  // The two pages own different region objects, so their pointers cannot be compared. A region's
  // position in its page's list is the common name for both.
  std::map<const ColoringGroup*, size_t> pos;
  for (size_t k = 0; k < page.groups.size(); ++k) pos[page.groups[k]] = k;
  return pos;
}

void expectSameOutlines(const Coloring& fast, const Coloring& plain, const std::string& where) {
  ASSERT_EQ(fast.groups.size(), plain.groups.size()) << where;
  const auto fastPos = positions(fast), plainPos = positions(plain);
  for (size_t k = 0; k < fast.groups.size(); ++k) {
    const ColoringGroup &f = *fast.groups[k], &p = *plain.groups[k];
    // Sizes are checked before the loop, since the loop indexes both lists with the same counter.
    ASSERT_EQ(f.points.size(), p.points.size()) << where << " region " << k;
    for (size_t i = 0; i < f.points.size(); ++i) {
      const ColoringPoint &a = f.points[i], &b = p.points[i];
      ASSERT_TRUE(a.x == b.x && a.y == b.y && a.saved == b.saved)
          << where << " region " << k << " vertex " << i << ": " << a.ToString() << " / "
          << b.ToString();
      ASSERT_EQ(a.GetCountGroups(), b.GetCountGroups())
          << where << " region " << k << " vertex " << i;
      // A lookup with at() throws if a vertex refers to a region that is not in its page's list,
      // so such a stale reference also fails the test.
      for (size_t j = 0; j < a.groups.size(); ++j)
        ASSERT_EQ(fastPos.at(a.groups[j]), plainPos.at(b.groups[j]))
            << where << " region " << k << " vertex " << i;
    }
    ASSERT_EQ(f.pointsCurves, p.pointsCurves) << where << " region " << k;
  }
}

// Runs the three stages in both forms on two pages segmented alike.
void compareStages(Coloring& fast, Coloring& plain, float sqrDistance, float scale,
                   const std::string& where) {
  // The comparison after each stage names the stage where the two forms first part. Without it, a
  // tracing difference would only show up in the final curves.
  fast.CreatePoints();
  plainCreatePoints(plain);
  expectSameOutlines(fast, plain, where + " CreatePoints");
  fast.CleanPointsDense(sqrDistance);
  plainCleanPointsDense(plain, sqrDistance);
  expectSameOutlines(fast, plain, where + " CleanPointsDense");
  fast.InterpolatePaths(scale);
  plainInterpolatePaths(plain, scale);
  expectSameOutlines(fast, plain, where + " InterpolatePaths");
  // Checks the curve length against the outline itself, which the comparison of the two forms
  // would miss if both were wrong alike.
  for (const ColoringGroup* g : fast.groups)
    ASSERT_EQ(g->pointsCurves.size(), 3 * g->points.size() + 1) << where;
}

// Both pages must get the same picture and the same calls, because the comparison matches regions
// by their position in the list. A negative mini stops after plain segmentation, leaving even
// one-cell regions in place.
void segmentAlike(Coloring& page, int width, int height, const std::vector<Color>& px, int mini) {
  page.bitmap = Bitmap(width, height, Bitmap::Config::ARGB_8888);
  *page.bitmap.pixels = px;
  page.CreateGroups();
  if (mini < 0) return;
  CallDistanceCIEdE76Sqr metric;
  page.CleanGroupMini(mini, -1.0f, metric);
  page.JoinGroup();
}

// --- pictures ---------------------------------------------------------------------------------

std::vector<Color> noise(std::mt19937& rng, int width, int height, int colours) {
  std::vector<Color> px(size_t(width) * size_t(height));
  // Scattered single cells give many tiny regions and junctions. With the four colours used at
  // most here, the letters run from 'a' to 'd'.
  for (Color& c : px) c = colorOfCode(char('a' + rng() % unsigned(colours)));
  return px;
}

// Overlapping discs and bars on a background: long borders, holes, junctions, diagonal contacts.
std::vector<Color> blobs(std::mt19937& rng, int width, int height, int colours) {
  std::vector<int> code(size_t(width) * size_t(height), 0);
  // Between 2 and 9 shapes are drawn.
  const int shapes = 2 + int(rng() % 8);
  for (int s = 0; s < shapes; ++s) {
    const int cx = int(rng() % unsigned(width)), cy = int(rng() % unsigned(height));
    // The radius runs from 1 to half the longer side plus 1, so a shape may reach beyond the
    // picture. Its centre is always inside, so it covers at least one cell.
    const int r = 1 + int(rng() % unsigned(std::max(width, height) / 2 + 1));
    const int c = int(rng() % unsigned(colours));
    const bool disc = rng() % 2 == 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const int dx = x - cx, dy = y - cy;
        // Bars are wide and flat: r cells to each side but only r / 3 up and down, which is a
        // single row for r below 3. Later shapes paint over earlier ones, and one in the colour
        // beneath it leaves no trace.
        if (disc ? dx * dx + dy * dy <= r * r : (std::abs(dx) <= r && std::abs(dy) <= r / 3))
          code[size_t(y * width + x)] = c;
      }
  }
  std::vector<Color> px(code.size());
  for (size_t i = 0; i < px.size(); ++i) px[i] = colorOfCode(char('a' + code[i]));
  return px;
}

TEST(OutlineOracle, FastStagesMatchThePlainFormOnVariedPictures) {
  // The generator's sequence for a given seed is fixed by the standard, and values are taken by
  // remainder instead of through a library distribution, so a failing round can be repeated.
  std::mt19937 rng(20261222);
  const float sqrDistances[] = {5.0f, 1.0f, 2.0f, 8.0f, 13.0f, 0.0f};
  const float scales[] = {0.25f, 0.5f, 0.1f, 1.0f};
  // Odd rounds use pictures of up to 64 x 48 cells and even ones up to 20 x 16. Every third round
  // is noise and the others are shapes.
  for (int round = 0; round < 500; ++round) {
    const bool large = round % 2 == 1;
    const int width = 1 + int(rng() % (large ? 64u : 20u)),
              height = 1 + int(rng() % (large ? 48u : 16u));
    const int colours = 1 + int(rng() % 4);
    const std::vector<Color> px =
        round % 3 == 0 ? noise(rng, width, height, colours) : blobs(rng, width, height, colours);
    // About half the rounds keep the raw segmentation. The others clean small regions with a limit
    // from 0 to 15.
    const int mini = rng() % 2 == 0 ? -1 : int(rng() % 16);
    // The first 100 rounds hold the thinning distance and the scale at 5 and 0.25, and later ones
    // draw from the tables. The remainders 6 and 4 must match the table lengths.
    const float sqrDistance = round < 100 ? 5.0f : sqrDistances[rng() % 6];
    const float scale = round < 100 ? 0.25f : scales[rng() % 4];
    Coloring fast, plain;
    segmentAlike(fast, width, height, px, mini);
    segmentAlike(plain, width, height, px, mini);
    compareStages(fast, plain, sqrDistance, scale,
                  "round " + std::to_string(round) + " (" + std::to_string(width) + "x" +
                      std::to_string(height) + ")");
    // A failed ASSERT only leaves the helper it is in, so the test has to stop itself here or it
    // would run on through the remaining rounds.
    if (HasFatalFailure()) return;
  }
}

// Every picture of a few cells in a few colours: all the ways cells meet at a corner (diagonal
// contacts of one region and of two, holes, one-cell necks), at the picture's edge and inside.
TEST(OutlineOracle, FastStagesMatchThePlainFormOnEveryTinyPicture) {
  struct Size {
    int width;
    int height;
    int colours;
  };
  // The three sizes give 2^16, 2^15 and 3^9 pictures, 117,987 in all. One more cell would multiply
  // its share by the number of colours.
  for (const Size& size : {Size{4, 4, 2}, Size{5, 3, 2}, Size{3, 3, 3}}) {
    const int cells = size.width * size.height;
    int pictures = 1;
    for (int k = 0; k < cells; ++k) pictures *= size.colours;
    for (int picture = 0; picture < pictures; ++picture) {
      std::vector<Color> px(static_cast<size_t>(cells));
      // The picture number is read as digits in base colours, with the lowest digit for cell 0.
      // With two colours, picture 5 is binary 101, so cells 0 and 2 are 'b' and the rest 'a'.
      for (int k = 0, code = picture; k < cells; ++k, code /= size.colours)
        px[size_t(k)] = colorOfCode(char('a' + code % size.colours));
      Coloring fast, plain;
      segmentAlike(fast, size.width, size.height, px, -1);
      segmentAlike(plain, size.width, size.height, px, -1);
      compareStages(fast, plain, 1.0f, 0.25f,
                    "picture " + std::to_string(picture) + " (" + std::to_string(size.width) + "x" +
                        std::to_string(size.height) + ")");
      if (HasFatalFailure()) return;
    }
  }
}

// A sample photo at the game's download size.
TEST(OutlineOracle, ConvertedSamplePhotosMatchThePlainForm) {
  const quorvel::testing::LogRecorder quiet;  // the conversion's stage lines
  for (const char* name :
       {"astronaut_640.jpg", "chelsea_640.png", "coffee_640.jpg", "rocket_640.png"}) {
    Coloring converted;
    ASSERT_TRUE(quorvel::testing::convertSample(converted, name)) << name;
    // Checks the finished conversion on its own first: every region has an outline, and its curve
    // has the matching length.
    for (const ColoringGroup* g : converted.groups) {
      ASSERT_FALSE(g->points.empty()) << name;
      ASSERT_EQ(g->pointsCurves.size(), 3 * g->points.size() + 1) << name;
    }

    // Both forms from the posterised picture the conversion made.
    const std::vector<Color> posterised = *converted.bitmap.pixels;
    Coloring fast, plain;
    segmentAlike(fast, converted.bitmap.width, converted.bitmap.height, posterised,
                 converted.cleanGroupMini);
    segmentAlike(plain, converted.bitmap.width, converted.bitmap.height, posterised,
                 converted.cleanGroupMini);
    // Segmenting the posterised picture again with the same limit must lead to the same regions,
    // or the comparison by position below would mean nothing.
    ASSERT_EQ(fast.groups.size(), converted.groups.size()) << name;
    compareStages(fast, plain, float(converted.cleanPointDense), converted.interpolatePath, name);
    // The third comparison ties the stages called one by one here to the full conversion, which
    // must have run them with the same settings.
    expectSameOutlines(converted, fast, std::string(name) + " against the driver");
    if (HasFatalFailure()) return;
  }
}

}  // namespace
