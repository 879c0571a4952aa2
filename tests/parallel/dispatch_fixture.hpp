#pragma once
// A headless engine whose frames leave a trace: every entry names the frame it happened in and
// whether it came before ("update" phase) or after the render step ("render" marks the boundary).
#include <cstdint>
#include <string>
#include <vector>

#include "common/engine_fixture.hpp"
#include "engine/runtime/component.hpp"
#include "engine/runtime/engine.hpp"

namespace quorvel::testing {

struct Event {
  uint64_t frame;
  std::string what;
  friend bool operator==(const Event&, const Event&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Event& e) {
  return out << e.what << "@" << e.frame;
}

// A component whose operations leave a mark, to be posted through weak handles.
class Probe : public engine::Component {
 public:
  explicit Probe(std::vector<Event>& trace) : trace_(&trace) {}
  void hit() { trace_->push_back({engine().time().frameCount(), "hit"}); }

 private:
  std::vector<Event>* trace_;
};

class DispatchTest : public EngineTest {
 protected:
  void SetUp() override {
    engine().setRenderer([this] { mark("render"); });
  }

  void mark(std::string what) { trace.push_back({frame(), std::move(what)}); }
  uint64_t frame() { return engine().time().frameCount(); }

  // The frame numbers at which `what` was marked.
  std::vector<uint64_t> framesOf(const std::string& what) const {
    std::vector<uint64_t> frames;
    for (const auto& e : trace)
      if (e.what == what) frames.push_back(e.frame);
    return frames;
  }
  // Whether `what` was marked after the render step of its frame.
  bool afterRender(const std::string& what) const {
    bool rendered = false;
    uint64_t frameOfRender = 0;
    for (const auto& e : trace) {
      if (e.what == "render") {
        rendered = true;
        frameOfRender = e.frame;
      }
      if (e.what == what) return rendered && frameOfRender == e.frame;
    }
    return false;
  }

  Probe& makeProbe(const std::string& name = "Probe") {
    return engine().createObject(name).addComponent<Probe>(trace);
  }

  std::vector<Event> trace;
};

}  // namespace quorvel::testing
