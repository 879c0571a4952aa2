// Scenes: the order of a load, persistent and single-instance objects, finding components.
#include <gtest/gtest.h>

#include "common/engine_fixture.hpp"
#include "common/log_recorder.hpp"
#include "engine/runtime/trace_component.hpp"

namespace {

using engine::GameObject;
using engine::Scene;
using quorvel::testing::EngineTest;
using quorvel::testing::LogRecorder;
using quorvel::testing::Trace;
using quorvel::testing::TraceComponent;

// The builders, the listener and the components all write into one trace, so a single comparison
// shows the order between them as well as the order within each.
TEST_F(EngineTest, ALoadDestroysTheOldSceneBuildsTheNewOneAndStartsItInALaterFrame) {
  engine().registerScene("Gallery", [&](Scene& scene) {
    GameObject& screen = scene.createObject("screen");
    screen.addComponent<TraceComponent>(trace, "gallery");
    // The dialog is made through the engine, but its parent puts it in the scene: the listener
    // counts it among the 2 components, and the next load destroys it after the screen.
    scene.engine().createObject("dialog", &screen).addComponent<TraceComponent>(trace, "dialog");
    trace.push_back("built");
  });
  engine().registerScene("Game", [&](Scene& scene) {
    scene.createObject("screen").addComponent<TraceComponent>(trace, "game");
  });
  engine().addSceneLoadedListener([&](Scene& scene) {
    // The screen can be handed its intent here, before its first frame.
    auto found = scene.findComponents<TraceComponent>();
    trace.push_back("loaded " + scene.name() + " with " + std::to_string(found.size()));
  });

  ASSERT_TRUE(engine().loadSceneAsync("Gallery"));
  EXPECT_TRUE(engine().isSceneLoadPending());
  // The request alone only leaves a load pending; this step carries it out. No first or frame call
  // is in the trace yet, as those wait for the next step.
  driver.step();
  // Created-calls wait until the builder is done, so each sees the whole scene.
  EXPECT_EQ(trace, (Trace{"built", "gallery:created", "dialog:created", "loaded Gallery with 2"}));
  EXPECT_EQ(engine().activeScene().name(), "Gallery");

  trace.clear();
  engine().loadSceneAsync("Game");
  driver.step();
  // The step gives the old scene its frame before it does the load, so Gallery still runs once.
  // Both first calls come before either frame call, and both old components are destroyed before
  // Game's is created.
  EXPECT_EQ(trace,
            (Trace{"gallery:first", "dialog:first", "gallery:frame", "dialog:frame",
                   "gallery:destroyed", "dialog:destroyed", "game:created", "loaded Game with 1"}));
  trace.clear();
  driver.step();
  EXPECT_EQ(trace, (Trace{"game:first", "game:frame"}));
}

TEST_F(EngineTest, UnknownScenesAreRefusedAndTheLastRequestOfAFrameWins) {
  LogRecorder log;
  // Each builder records a name of its own, so the trace tells which of them ran.
  engine().registerScene("A", [&](Scene&) { trace.push_back("A"); });
  engine().registerScene("B", [&](Scene&) { trace.push_back("B"); });
  engine().registerScene("A", [&](Scene&) { trace.push_back("second A"); });
  EXPECT_TRUE(log.contains("\"A\" is registered already"));
  EXPECT_FALSE(engine().loadSceneAsync("Missing"));
  EXPECT_TRUE(log.contains("no scene \"Missing\""));
  // Both requests are made before the step, so B replaces A and A's builder never runs.
  engine().loadSceneAsync("A");
  engine().loadSceneAsync("B");
  driver.step();
  EXPECT_EQ(trace, (Trace{"B"}));
}

TEST_F(EngineTest, PersistentObjectsSurviveLoads) {
  GameObject& keeper = engine().createObject("keeper");
  GameObject& part = engine().createObject("part", &keeper);
  // Called on the child, this marks the whole tree: keeper reports itself persistent below, and
  // part stays its child instead of becoming a root.
  part.setPersistent();  // keeps its root
  part.addComponent<TraceComponent>(trace, "part");
  engine().createObject("scenery").addComponent<TraceComponent>(trace, "scenery");
  EXPECT_TRUE(keeper.isPersistent());
  // Drops the two created entries, so that the next comparison holds only what the load causes.
  trace.clear();

  driver.loadScene("Next2", [](Scene&) {});
  // Both components get the frame that precedes the load, but only scenery has a destroyed entry.
  EXPECT_EQ(trace, (Trace{"part:first", "scenery:first", "part:frame", "scenery:frame",
                          "scenery:destroyed"}));
  EXPECT_EQ(engine().findComponents<TraceComponent>().size(), 1u);
  EXPECT_EQ(engine().persistentScene().rootObjects(), (std::vector<GameObject*>{&keeper}));
}

// A persistent service object: the first one stays, any later copy removes itself.
class Runner : public engine::Component {
 public:
  bool isInstance = false;

 protected:
  // The claim is made as soon as the component is created. The first Runner gets true, and its
  // object becomes persistent without a call to setPersistent; a later one gets false and its
  // object is destroyed.
  void onCreated() override { isInstance = engine().claimSingleInstance(*this); }
};

TEST_F(EngineTest, ADuplicateSingleInstanceDestroysItsOwnObject) {
  auto& first = engine().createObject("Runner").addComponent<Runner>();
  driver.loadScene("Other",
                   [](Scene& scene) { scene.createObject("Runner").addComponent<Runner>(); });
  EXPECT_TRUE(first.isInstance);
  EXPECT_EQ(engine().singleInstance<Runner>(), &first);
  // Passing true takes in inactive objects too, so a count of 1 means that the duplicate is not
  // merely hidden.
  auto runners = engine().findComponents<Runner>(true);
  ASSERT_EQ(runners.size(), 1u);  // the duplicate is already marked for destruction
  driver.step();
  EXPECT_EQ(engine().activeScene().rootCount(), 0u);
  EXPECT_TRUE(first.gameObject().isPersistent());

  // Destroying the holder gives up the claim. After the step no instance is left, and the next
  // Runner can become the instance.
  engine().destroy(first.gameObject());
  driver.step();
  EXPECT_EQ(engine().singleInstance<Runner>(), nullptr);
  auto& next = engine().createObject("Runner").addComponent<Runner>();
  EXPECT_TRUE(next.isInstance);
}

TEST_F(EngineTest, FindComponentsSkipsInactiveObjectsUnlessAsked) {
  GameObject& shown = engine().createObject("shown");
  shown.addComponent<TraceComponent>(trace, "shown");
  GameObject& hidden = engine().createObject("hidden");
  hidden.addComponent<TraceComponent>(trace, "hidden");
  hidden.setActive(false);
  engine().createObject("persistent").setPersistent();
  // The persistent object has left the active scene, whose roots are now shown and hidden in the
  // order they were made. Index 0 is therefore shown, which gets a second component.
  engine().activeScene().rootObjects()[0]->addComponent<TraceComponent>(trace, "second");

  auto labels = [](const std::vector<TraceComponent*>& found) {
    std::vector<std::string> out;
    for (auto* c : found) out.push_back(c->label());
    return out;
  };
  EXPECT_EQ(labels(engine().findComponents<TraceComponent>()), (Trace{"shown", "second"}));
  // The inactive object's component is added at the end, after both components of shown.
  EXPECT_EQ(labels(engine().findComponents<TraceComponent>(true)),
            (Trace{"shown", "second", "hidden"}));
  EXPECT_EQ(engine().findComponent<TraceComponent>()->label(), "shown");
  // The shown object has no children, so the 2 found are its own: the search starts at the object
  // itself.
  EXPECT_EQ(shown.getComponentsInChildren<TraceComponent>().size(), 2u);
}

}  // namespace
