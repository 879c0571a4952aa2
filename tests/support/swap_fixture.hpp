#pragma once
// A fresh engine over a fresh app folder with the game's storage in it, a picture to hand out
// and the log lines written meanwhile.
#include <memory>

#include "common/engine_fixture.hpp"
#include "common/log_recorder.hpp"
#include "engine/picture_codec.hpp"
#include "engine/render/texture_2d.hpp"
#include "engine/storage/file_system.hpp"
#include "io/fresh_app_folder.hpp"
#include "io/storage.hpp"

namespace quorvel::testing {

class SwapTest : public EngineTest {
 protected:
  SwapTest() {
    tavo::base::io::Storage::resetInstance();
    tavo::base::io::Storage::Get().init({}, {});
  }
  ~SwapTest() override { tavo::base::io::Storage::resetInstance(); }

  // A plain picture of one colour.
  static engine::Texture2D picture(uint8_t red) {
    engine::Image image = engine::Image::blank(8, 6);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
      image.rgba[i] = red;
      image.rgba[i + 3] = 255;
    }
    return engine::Texture2D(std::move(image));
  }
  // The red of the middle of a saved JPEG, or -1 when it is no picture.
  static int redOf(const std::string& path) {
    const auto decoded = engine::PictureCodec::decode(engine::FileSystem::readFile(path));
    return decoded.ok() ? decoded.image.pixel(4, 3)[0] : -1;
  }

  FreshAppFolder home;
  LogRecorder log;
};

}  // namespace quorvel::testing
