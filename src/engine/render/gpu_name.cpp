/*
 * Pairs a GL name with the epoch of the device it was made on, since a new context may hand out
 * the same numbers again. Creation waits until a name is asked for and happens anew after a device
 * change.
 */
#include "engine/render/gpu_name.hpp"

#include "engine/render/gl.hpp"
#include "engine/render/graphics.hpp"

namespace engine {

namespace {

bool deviceMatches(uint64_t epoch) {
  const Graphics* device = Graphics::current();
  return device && device->epoch() == epoch;
}

}  // namespace

unsigned GpuName::get() const { return id_ != 0 && deviceMatches(epoch_) ? id_ : 0; }

unsigned GpuName::make(bool* fresh) {
  if (fresh) *fresh = false;
  const Graphics* device = Graphics::current();
  if (!device) return 0;
  if (id_ != 0 && epoch_ == device->epoch()) return id_;
  // The old name is forgotten without a delete call: on the new device that number may belong to
  // another object.
  id_ = 0;
  switch (kind_) {
    case Kind::Texture: glGenTextures(1, &id_); break;
    case Kind::Buffer: glGenBuffers(1, &id_); break;
    case Kind::VertexArray: glGenVertexArrays(1, &id_); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &id_); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &id_); break;
  }
  epoch_ = device->epoch();
  // True means the object has no contents yet, so the caller must fill it, as AtlasTexture does
  // with a whole upload.
  if (fresh) *fresh = id_ != 0;
  return id_;
}

void GpuName::release() {
  // A name of a device that is gone died with its context.
  if (id_ != 0 && deviceMatches(epoch_)) {
    switch (kind_) {
      case Kind::Texture: glDeleteTextures(1, &id_); break;
      case Kind::Buffer: glDeleteBuffers(1, &id_); break;
      case Kind::VertexArray: glDeleteVertexArrays(1, &id_); break;
      case Kind::Framebuffer: glDeleteFramebuffers(1, &id_); break;
      case Kind::Renderbuffer: glDeleteRenderbuffers(1, &id_); break;
    }
  }
  id_ = 0;
  epoch_ = 0;
}

}  // namespace engine
