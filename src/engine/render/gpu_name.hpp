#pragma once
// Engine-internal: one GL object name tied to the graphics device it was made on. It is deleted
// only while that device is current, and reads as missing once the device is gone, so resources
// outlive contexts safely and are remade on the next one.
#include <cstdint>

namespace engine {

class GpuName {
 public:
  enum class Kind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer };

  explicit GpuName(Kind kind) : kind_(kind) {}
  ~GpuName() { release(); }
  GpuName(const GpuName&) = delete;
  GpuName& operator=(const GpuName&) = delete;

  // The name on the current device, 0 when none was made there yet (or there is no device).
  unsigned get() const;
  // The name on the current device, made if needed; `fresh` tells whether it was just made.
  unsigned make(bool* fresh = nullptr);
  void release();

 private:
  Kind kind_;
  unsigned id_ = 0;
  uint64_t epoch_ = 0;
};

}  // namespace engine
