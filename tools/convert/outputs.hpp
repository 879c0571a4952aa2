#pragma once
// What the converter writes: the page as JSON, the printable page as SVG, the posterised picture
// as PNG.
#include <string>
#include <string_view>

#include "coloring/coloring.hpp"
#include "conversion.hpp"
#include "engine/picture_codec.hpp"

namespace quorvel::convert {

// `withFill` adds each region's "fill" (true/false), for pages that carry fill bits.
std::string pageJson(tavo::game::coloring::quorvel::Coloring& page, const ConversionResult& timings,
                     bool withFill = false);
// Upright: the picture's first row is its bottom row, SVG's y runs down.
std::string pageSvg(tavo::game::coloring::quorvel::Coloring& page, bool filled);

// The posterised picture, upright, as 8-bit RGBA.
engine::EncodedPicture posterisedPng(const tavo::base::Bitmap& bitmap);

// Writes to a temporary name beside `path` and renames it over, so a failed write leaves
// whatever was there before. Returns an error text, empty on success.
std::string writeFile(const std::string& path, std::string_view bytes);

// Shortest text that reads back to the same 32-bit float.
std::string floatText(float v);

}  // namespace quorvel::convert
