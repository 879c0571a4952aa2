/*
 * Records the lifecycle calls of test components in one vector, so that a test can compare the
 * order across several objects with one expected list. Each override passes its call to note(),
 * which appends it behind the component's label. The vector belongs to the test and must outlive
 * the components, whose last entry comes when they are destroyed.
 */
#pragma once
// A component that writes every lifecycle call into a shared trace as "name:call".
#include <string>
#include <vector>

#include "engine/runtime/engine.hpp"

namespace quorvel::testing {

using Trace = std::vector<std::string>;

class TraceComponent : public engine::Cloneable<TraceComponent> {
 public:
  TraceComponent(Trace& trace, std::string label) : trace_(&trace), label_(std::move(label)) {}

  const std::string& label() const { return label_; }
  Trace& trace() const { return *trace_; }
  void note(const std::string& what) { trace_->push_back(label_ + ":" + what); }

 protected:
  void onCreated() override { note("created"); }
  void onFirstFrame() override { note("first"); }
  void onFrame() override { note("frame"); }
  void onFocusChanged(bool focus) override { note(focus ? "focus" : "blur"); }
  void onPauseChanged(bool paused) override { note(paused ? "pause" : "resume"); }
  void onDestroyed() override { note("destroyed"); }

 private:
  Trace* trace_;
  std::string label_;
};

}  // namespace quorvel::testing
