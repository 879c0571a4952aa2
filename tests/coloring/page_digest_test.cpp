// The same page on every machine: a saved colouring is restored by converting its picture again
// and re-applying one fill bit per region, so the page of a photo must come out bit for bit the
// same wherever the game runs. This test prints a digest of the pages of the sample photos and
// compares it with the one recorded in tests/data/page_digests.txt; CI runs it on x86-64, on
// x86-64 built for newer CPUs (x86-64-v3) and on ARM64.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "coloring/coloring.hpp"
#include "coloring/sample_photos.hpp"

namespace {

using tavo::game::coloring::quorvel::Coloring;

// FNV-1a over the bytes of every value fed in, in order.
class Digest {
 public:
  template <class T>
  void add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 0x100000001b3ull;
  }
  std::string hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
  }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

// What makes a page: the palette, the posterised pixels, and per region its colour, cells,
// outline vertices and curve points. Each part has a digest of its own, so a mismatch says where.
struct PageDigest {
  Digest palette, pixels, regions, vertices, curves;
  std::string line() const {
    return palette.hex() + " " + pixels.hex() + " " + regions.hex() + " " + vertices.hex() + " " +
           curves.hex();
  }
};

PageDigest digestOf(Coloring& page) {
  PageDigest d;
  for (const auto& lab : *page.palette)
    for (float v : lab) d.palette.add(v);
  for (const auto& c : *page.bitmap.pixels) d.pixels.add(c);
  for (auto* g : page.groups) {
    d.regions.add(g->colorRgb);
    d.regions.add(uint64_t(g->getPixels().size()));
    d.regions.add(g->getPixels().front().getIndex());
    d.vertices.add(uint64_t(g->points.size()));
    for (const auto& p : g->points) d.vertices.add(p.vector());
    d.curves.add(uint64_t(g->pointsCurves.size()));
    for (const auto& p : g->pointsCurves) d.curves.add(p);
  }
  return d;
}

// "name palette pixels regions vertices curves" lines; '#' starts a comment.
std::map<std::string, std::string> recordedDigests() {
  std::ifstream in(std::string(QUORVEL_TEST_DATA) + "/page_digests.txt");
  std::map<std::string, std::string> recorded;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    recorded[line.substr(0, space)] = line.substr(space + 1);
  }
  return recorded;
}

TEST(PageDigest, SamplePhotosGiveTheRecordedPages) {
  const auto recorded = recordedDigests();
  for (const char* name : {"astronaut_640.png", "chelsea_640.png", "coffee_640.png", "rocket_640.jpg",
                           "chelsea_1280.png", "rocket_1280.jpg"}) {
    Coloring page;
    ASSERT_TRUE(quorvel::testing::convertSample(page, name)) << name;
    const std::string line = digestOf(page).line();
    std::printf("page digest %s %s\n", name, line.c_str());
    const auto it = recorded.find(name);
    EXPECT_EQ(line, it == recorded.end() ? "(none recorded)" : it->second)
        << name << ": palette, pixels, regions, vertices, curves";
  }
}

}  // namespace
