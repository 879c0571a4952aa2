// The frame order every timing of the game is defined against.
#include <gtest/gtest.h>

#include "common/engine_fixture.hpp"
#include "engine/runtime/trace_component.hpp"

namespace {

using engine::Routine;
using quorvel::testing::EngineTest;
using quorvel::testing::Trace;
using quorvel::testing::TraceComponent;

// Waits before it writes, so starting it leaves no entry; each entry marks the point in a frame
// where next-frame waits go on.
Routine everyNextFrame(Trace& trace) {
  for (;;) {
    co_await engine::WaitForNextFrame{};
    trace.push_back("routine:next");
  }
}

Routine everyEndOfFrame(Trace& trace) {
  for (;;) {
    co_await engine::WaitForEndOfFrame{};
    trace.push_back("routine:end");
  }
}

// Destroys `victim` and asks for a scene load in its first per-frame step.
class Director : public TraceComponent {
 public:
  Director(Trace& trace, engine::GameObject& victim)
      : TraceComponent(trace, "director"), victim_(&victim) {}

 protected:
  // Notes its own step first, then asks for the destroy and the load. Once the victim is freed the
  // weak reference reads as empty, so a later call would ask for neither.
  void onFrame() override {
    TraceComponent::onFrame();
    if (auto* v = victim_.get()) {
      engine().destroy(*v);
      engine().loadSceneAsync("Next");
    }
  }

 private:
  engine::WeakRef<engine::GameObject> victim_;
};

TEST_F(EngineTest, OneFrameRunsEveryStepInTheFixedOrder) {
  engine::Engine& e = engine();
  e.addFrameService([&] {
    trace.push_back(e.input().mouseButtonDown(0) ? "service:sees input" : "service:no input");
  });
  e.setTriggerStep([&] { trace.push_back("trigger"); });
  e.setRenderer([&] { trace.push_back("render"); });
  e.registerScene("Next", [&](engine::Scene& scene) {
    trace.push_back("build");
    scene.createObject("fresh").addComponent<TraceComponent>(trace, "fresh");
  });
  e.addSceneLoadedListener(
      [&](engine::Scene& scene) { trace.push_back("loaded:" + scene.name()); });

  engine::GameObject& victim = e.createObject("victim");
  victim.addComponent<TraceComponent>(trace, "victim");
  auto& director = e.createObject("director").addComponent<Director>(trace, victim);
  director.startRoutine(everyNextFrame(trace));
  director.startRoutine(everyEndOfFrame(trace));
  // Injected before the step: the service sees the press only if the frame takes its input
  // snapshot before it runs the services.
  e.input().injectMouseButton(0, true);
  trace.clear();

  driver.step();
  // The victim was created before the director, so it gets its per-frame call before it is marked.
  // It is freed after the end-of-frame routines, then the director goes with the old scene, and
  // only then is the new scene built.
  EXPECT_EQ(trace, (Trace{"service:sees input", "trigger", "victim:first", "director:first",
                          "victim:frame", "director:frame", "routine:next", "render", "routine:end",
                          "victim:destroyed", "director:destroyed", "build", "fresh:created",
                          "loaded:Next"}));

  trace.clear();
  driver.step();
  // The press lasts for one snapshot, and both routines ended with the director.
  EXPECT_EQ(trace, (Trace{"service:no input", "trigger", "fresh:first", "fresh:frame", "render"}));
}

class Toucher : public engine::Component {
 public:
  explicit Toucher(Trace& trace) : trace_(trace) {}

 protected:
  void onTriggerContact(const engine::TriggerContact& contact) override {
    trace_.push_back("contact with " + contact.other->gameObject().name());
  }

 private:
  Trace& trace_;
};

TEST_F(EngineTest, TheTriggerStepDeliversContactsBeforeThePerFrameSteps) {
  engine::GameObject& brush = engine().createObject("brush");
  brush.addComponent<Toucher>(trace);
  auto& region = engine().createObject("region").addComponent<TraceComponent>(trace, "region");
  // Toucher reads only the `other` field, so the first one can be null here.
  engine().setTriggerStep([&] { brush.sendTriggerContact({nullptr, &region}); });
  trace.clear();
  driver.step();
  // The trigger step still sends the contact in the second frame, but the inactive brush does not
  // receive it.
  brush.setActive(false);
  driver.step();
  EXPECT_EQ(trace, (Trace{"contact with region", "region:first", "region:frame", "region:frame"}));
}

}  // namespace
