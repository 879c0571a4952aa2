// Objects and components: lifecycle calls, activation, deferred destruction, cloning and the
// weak handles that keep queued work from touching freed objects.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "common/engine_fixture.hpp"
#include "common/log_recorder.hpp"
#include "engine/runtime/trace_component.hpp"

namespace {

using engine::GameObject;
using quorvel::testing::EngineTest;
using quorvel::testing::LogRecorder;
using quorvel::testing::Trace;
using quorvel::testing::TraceComponent;

// Runs a callback in its per-frame step: the place game code changes the tree from.
class OnFrame : public engine::Component {
 public:
  explicit OnFrame(std::function<void(OnFrame&)> action) : action_(std::move(action)) {}

 protected:
  void onFrame() override { action_(*this); }

 private:
  std::function<void(OnFrame&)> action_;
};

TEST_F(EngineTest, CreatedAtOnceFirstFrameAndFramesInCreationOrderOnlyWhileActive) {
  GameObject& a = engine().createObject("a");
  a.addComponent<TraceComponent>(trace, "a");
  GameObject& b = engine().createObject("b", &a);
  b.addComponent<TraceComponent>(trace, "b");
  EXPECT_EQ(trace, (Trace{"a:created", "b:created"}));

  trace.clear();
  driver.step();
  EXPECT_EQ(trace, (Trace{"a:first", "b:first", "a:frame", "b:frame"}));

  trace.clear();
  a.setActive(false);
  EXPECT_FALSE(b.activeInHierarchy());
  EXPECT_TRUE(b.activeSelf());
  driver.step();
  EXPECT_TRUE(trace.empty());

  a.setActive(true);
  driver.step();
  EXPECT_EQ(trace, (Trace{"a:frame", "b:frame"}));
}

TEST_F(EngineTest, ComponentAddedDuringAFrameStartsInTheNextOne) {
  GameObject& host = engine().createObject("host");
  bool added = false;
  host.addComponent<OnFrame>([&](OnFrame& self) {
    if (added) return;
    added = true;
    self.gameObject().addComponent<TraceComponent>(trace, "late");
  });
  driver.step();
  EXPECT_EQ(trace, (Trace{"late:created"}));
  driver.step();
  EXPECT_EQ(trace, (Trace{"late:created", "late:first", "late:frame"}));
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndSkipsTheRestOfIt) {
  engine::WeakRef<GameObject> victimRef;
  bool victimStillThereDuringFrame = false;
  engine().createObject("killer").addComponent<OnFrame>([&](OnFrame& self) {
    if (GameObject* v = victimRef.get()) {
      self.engine().destroy(*v);
      self.engine().destroy(*v);  // twice is once
      victimStillThereDuringFrame = victimRef.get() != nullptr;
    }
  });
  GameObject& victim = engine().createObject("victim");
  GameObject& child = engine().createObject("child", &victim);
  victim.addComponent<TraceComponent>(trace, "victim");
  child.addComponent<TraceComponent>(trace, "child");
  victimRef = victim.weak();
  engine::WeakRef<GameObject> childRef = child.weak();
  trace.clear();

  driver.step();
  // The killer's step comes first, so the doomed ones get no per-frame call.
  EXPECT_TRUE(victimStillThereDuringFrame);
  EXPECT_EQ(trace, (Trace{"victim:first", "child:first", "victim:destroyed", "child:destroyed"}));
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(engine().activeScene().rootCount(), 1u);
}

// Destroys another object from its own onDestroyed, and adds to its doomed object meanwhile.
class Chain : public TraceComponent {
 public:
  Chain(Trace& trace, std::string label, GameObject* next)
      : TraceComponent(trace, std::move(label)), next_(next) {}

 protected:
  void onDestroyed() override {
    TraceComponent::onDestroyed();
    if (GameObject* n = next_.get()) engine().destroy(*n);
    gameObject().addComponent<TraceComponent>(trace(), "too late");
  }

 private:
  engine::WeakRef<GameObject> next_;
};

TEST_F(EngineTest, DestroysMadeInOnDestroyedHappenInTheSameFrame) {
  LogRecorder log;
  GameObject& second = engine().createObject("second");
  second.addComponent<TraceComponent>(trace, "second");
  GameObject& first = engine().createObject("first");
  first.addComponent<Chain>(trace, "first", &second);
  engine().destroy(first);
  trace.clear();
  driver.step();
  EXPECT_EQ(trace, (Trace{"second:first", "second:frame", "first:destroyed", "second:destroyed"}));
  EXPECT_EQ(engine().activeScene().rootCount(), 0u);
  EXPECT_TRUE(log.contains("is being destroyed"));
}

// Every one it makes runs a routine whose frame reads its host when it is freed, and makes the
// next generation in its onDestroyed, up to `last` (or for ever).
struct Generations {
  int last = 0;
  int created = 0;
  int destroyed = 0;
};

class Spawner : public engine::Component {
 public:
  Spawner(Generations& generations, int generation)
      : generations_(&generations), generation_(generation) {}

 protected:
  void onCreated() override {
    ++generations_->created;
    startRoutine(watch());
  }
  void onDestroyed() override {
    ++generations_->destroyed;
    if (generations_->last < 0 || generation_ < generations_->last)
      engine().createObject("spawned").addComponent<Spawner>(*generations_, generation_ + 1);
  }

 private:
  engine::Routine watch() {
    struct ReadsHost {
      Spawner* host;
      ~ReadsHost() { EXPECT_GE(host->generation_, 0); }  // a freed host shows under ASan
    } guard{this};
    for (;;) co_await engine::WaitForNextFrame{};
  }

  Generations* generations_;
  int generation_;
};

TEST(EngineTeardownTest, EveryComponentGetsOnDestroyedOnceAndRoutinesEndBeforeTheirHosts) {
  struct Case {
    int last;      // -1: a runaway that makes a new object in every onDestroyed
    bool refused;  // more generations than teardown takes before it refuses new objects
  };
  for (const Case c : {Case{3, false}, Case{20, true}, Case{-1, true}}) {
    SCOPED_TRACE("last generation " + std::to_string(c.last));
    LogRecorder log;
    Generations generations{c.last};
    {
      engine::Engine engine;
      engine.createObject("first").addComponent<Spawner>(generations, 0);
      engine.createObject("kept").setPersistent();
    }
    EXPECT_EQ(generations.destroyed, generations.created);
    if (!c.refused) {
      EXPECT_EQ(generations.created, c.last + 1);
    }
    EXPECT_EQ(log.contains("still being made"), c.refused);
  }
}

TEST_F(EngineTest, DestroyingOneComponentLeavesItsObject) {
  GameObject& object = engine().createObject("object");
  auto& first = object.addComponent<TraceComponent>(trace, "first");
  object.addComponent<TraceComponent>(trace, "second");
  engine().destroy(first);
  EXPECT_EQ(object.getComponent<TraceComponent>()->label(), "second");
  trace.clear();
  driver.step();
  EXPECT_EQ(trace, (Trace{"second:first", "second:frame", "first:destroyed"}));
  EXPECT_EQ(object.componentCount(), 1u);
}

TEST_F(EngineTest, StructuralChangesOnDoomedObjectsAreRefused) {
  LogRecorder log;
  GameObject& doomed = engine().createObject("doomed");
  GameObject& other = engine().createObject("other");
  engine().destroy(doomed);
  other.setParent(&doomed);
  EXPECT_EQ(other.parent(), nullptr);
  GameObject& orphan = engine().createObject("orphan", &doomed);
  EXPECT_TRUE(orphan.isDestroying());
  other.setParent(&other);
  EXPECT_EQ(other.parent(), nullptr);
  EXPECT_TRUE(log.contains("cannot go under itself"));
  driver.step();
  EXPECT_EQ(engine().activeScene().rootCount(), 1u);
}

TEST_F(EngineTest, ReparentingMovesTheSubtreeAndFollowsTheParentsActivity) {
  GameObject& a = engine().createObject("a");
  GameObject& b = engine().createObject("b");
  GameObject& c = engine().createObject("c", &b);
  b.setParent(&a);
  EXPECT_EQ(engine().activeScene().rootCount(), 1u);
  EXPECT_EQ(a.find("b/c"), &c);
  a.setActive(false);
  EXPECT_FALSE(c.activeInHierarchy());
  b.setParent(nullptr);
  EXPECT_TRUE(c.activeInHierarchy());
  EXPECT_EQ(engine().activeScene().rootCount(), 2u);
}

class Card : public engine::Cloneable<Card> {
 public:
  int value = 0;
  int createdSeenChildren = -1;

 protected:
  void onCreated() override { createdSeenChildren = static_cast<int>(gameObject().childCount()); }
};

class NotCloneable : public engine::Component {};

TEST_F(EngineTest, InstantiateCopiesTheTreeAndCallsCreatedOnceItIsWhole) {
  LogRecorder log;
  GameObject& templ = engine().createObject("card");
  templ.setActive(false);
  templ.transform().setLocalPosition({1, 2, 3});
  templ.addComponent<Card>().value = 7;
  templ.addComponent<NotCloneable>();
  engine().createObject("label", &templ);
  GameObject& grid = engine().createObject("grid");

  GameObject& copy = engine().instantiate(templ, &grid);
  EXPECT_EQ(copy.name(), "card");
  EXPECT_EQ(copy.parent(), &grid);
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_EQ(copy.transform().localPosition(), (engine::Vector3{1, 2, 3}));
  ASSERT_NE(copy.getComponent<Card>(), nullptr);
  EXPECT_EQ(copy.getComponent<Card>()->value, 7);
  EXPECT_EQ(copy.getComponent<Card>()->createdSeenChildren, 1);
  EXPECT_EQ(copy.getComponent<NotCloneable>(), nullptr);
  EXPECT_TRUE(log.contains("engine::Cloneable"));
  ASSERT_NE(copy.findChild("label"), nullptr);

  // Cloning an object into its own subtree copies it once.
  GameObject& self = engine().instantiate(templ, &templ);
  EXPECT_EQ(self.childCount(), 1u);
  EXPECT_EQ(templ.childCount(), 2u);
}

// A card of a template: references to its own parts, to something outside, and a listener.
class Linked : public engine::Cloneable<Linked> {
 public:
  Linked() = default;
  // Copies through temporaries on purpose: a handle that dies during the copy must be forgotten.
  Linked(const Linked& other) : engine::Cloneable<Linked>(other), outside(other.outside), onTap(other.onTap) {
    engine::WeakRef<GameObject> temporary = other.label;
    label = temporary;
    for (const auto& ref : other.parts) parts.push_back(ref);
  }
  engine::WeakRef<GameObject> label;
  std::vector<engine::WeakRef<Card>> parts;
  engine::WeakRef<GameObject> outside;
  std::function<GameObject*()> onTap;
};

TEST_F(EngineTest, ReferencesInsideACloneHaveThePartsOfTheClone) {
  GameObject& screen = engine().createObject("screen");
  GameObject& templ = engine().createObject("AlertDialog");
  GameObject& label = engine().createObject("TextTitle", &templ);
  Card& labelCard = label.addComponent<Card>();
  Linked& linked = templ.addComponent<Linked>();
  linked.label = &label;
  linked.parts = {&labelCard, &labelCard};
  linked.outside = &screen;
  linked.onTap = [ref = label.weak()] { return ref.get(); };

  GameObject& copy = engine().instantiate(templ, &screen);
  GameObject* copiedLabel = copy.findChild("TextTitle");
  ASSERT_NE(copiedLabel, nullptr);
  Linked& copied = *copy.getComponent<Linked>();
  EXPECT_EQ(copied.label.get(), copiedLabel);
  ASSERT_EQ(copied.parts.size(), 2u);
  EXPECT_EQ(copied.parts[1].get(), copiedLabel->getComponent<Card>());
  EXPECT_EQ(copied.outside.get(), &screen);  // outside the template: left alone
  EXPECT_EQ(copied.onTap(), copiedLabel);
  // The template keeps its own.
  EXPECT_EQ(linked.label.get(), &label);
  EXPECT_EQ(linked.onTap(), &label);

  // A handle to a part destroyed before the copy stays empty.
  Linked& second = engine().createObject("second").addComponent<Linked>();
  second.label = &engine().createObject("gone", &second.gameObject());
  second.label->destroy();
  driver.step();
  EXPECT_EQ(engine().instantiate(second.gameObject()).getComponent<Linked>()->label.get(), nullptr);
}

TEST_F(EngineTest, AThrowingComponentLosesOnlyItsOwnStep) {
  LogRecorder log;
  engine().createObject("bad").addComponent<OnFrame>(
      [](OnFrame&) { throw std::runtime_error("bad step"); });
  engine().createObject("good").addComponent<TraceComponent>(trace, "good");
  driver.step(2);
  EXPECT_EQ(trace, (Trace{"good:created", "good:first", "good:frame", "good:frame"}));
  EXPECT_TRUE(log.contains("EXCEPTION: bad step"));
}

// Notes every frame whether the card behind its weak handle is still there.
engine::Routine watchCard(Trace& trace, engine::WeakRef<Card> card) {
  for (;;) {
    co_await engine::WaitForNextFrame{};
    trace.push_back(card ? "routine: there" : "routine: gone");
  }
}

// The lifetime rule: work the engine runs later (a routine on another host, a frame service)
// holds weak handles; once the object is freed they read as empty. Under AddressSanitizer a raw
// pointer here would be a use after free.
TEST_F(EngineTest, WorkTheEngineRunsLaterFindsAFreedObjectGoneThroughItsWeakHandle) {
  GameObject& target = engine().createObject("target");
  const engine::WeakRef<Card> card = target.addComponent<Card>().weak<Card>();
  engine().addFrameService(
      [this, card] { trace.push_back(card ? "service: there" : "service: gone"); });
  engine().createObject("watcher").addComponent<Card>().startRoutine(watchCard(trace, card));
  engine().destroy(target);
  driver.step();  // still there while the frame runs; freed at its end
  driver.step();
  EXPECT_EQ(trace, (Trace{"service: there", "routine: there", "service: gone", "routine: gone"}));

  engine::WeakRef<engine::Component> base = engine::WeakRef<Card>();
  EXPECT_FALSE(base);
}

}  // namespace
