#pragma once
// The colouring screen's picture fetch: an http:// or https:// address is downloaded, a file://
// one (the bundled samples) read from the disk, both through the media downloaders. Bytes that
// do not decode into a picture count as a failed fetch, so a page is never made of the blank
// stand-in picture.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/texture_2d.hpp"

namespace tavo::game::coloring::quorvel::screen {

using OnPicture = std::function<void(std::shared_ptr<engine::Texture2D>)>;
using OnFetchError = std::function<void(const std::string&)>;

// Both callbacks come on the main thread, one of them once: at once for a file, later for a
// download. The texture repeats and filters trilinearly, as the filled regions sample it.
void fetchPicture(const std::string& url, OnPicture onPicture, OnFetchError onError);

}  // namespace tavo::game::coloring::quorvel::screen
