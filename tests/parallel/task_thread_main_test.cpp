/*
 * Checks the component that takes queued tasks on the main thread and runs them after an optional
 * delay. The drain of a frame takes what is queued; a task without delay then runs at the end of
 * that frame, after rendering, while a delayed one waits in game time and runs before the render
 * of a later frame. Plain tasks and tasks with parameters are kept apart, and the plain ones start
 * first. The component sits on a persistent object and is made by Initialize or by the first Run
 * on the main thread.
 */
#include "parallel/task_thread_main.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/log_recorder.hpp"
#include "parallel/dispatch_fixture.hpp"

using quorvel::testing::DispatchTest;
using quorvel::testing::Event;
using tavo::base::parallel::Action;
using tavo::base::parallel::Objects;
using tavo::base::parallel::TaskThreadMain;

namespace {

class TaskThreadMainTest : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    TaskThreadMain::Initialize();
  }
  Action marker(std::string what) {
    return [this, what] { mark(what); };
  }
};

struct DelayCase {
  int64_t ms;
  double frameSeconds;
  uint64_t frame;  // in which the action runs; the drain takes it in frame 1
  // True for tasks without delay, which run at the end of the frame; false for those that wait,
  // which run before their frame's render.
  bool afterRender;
};

}  // namespace

TEST(TaskThreadMainTimingTest, ActionsRunWhereTheirDelayPutsThem) {
  // The wait counts from frame 1, where the task is taken: 100 ms at 50 ms a frame add two frames
  // and give frame 3, and 1000 ms at 100 ms add ten and give 11.
  const DelayCase cases[] = {
      {0, 1.0 / 60, 1, true},   // the end of the frame whose drain takes it
      {-5, 1.0 / 60, 1, true},  // negative counts as no delay
      {1, 1.0 / 60, 2, false},  // game time is waited in the timed-routine phase
      {16, 0.016, 2, false},   {100, 0.05, 3, false}, {1000, 0.1, 11, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("ms " + std::to_string(c.ms) + ", frame " + std::to_string(c.frameSeconds));
    quorvel::testing::EngineDriver fresh(c.frameSeconds);
    std::vector<Event> events;
    fresh.engine().setRenderer([&] {
      events.push_back({fresh.engine().time().frameCount(), "render"});
    });
    // The component belongs to the engine made for this case, so each round needs its own.
    TaskThreadMain::Initialize();
    TaskThreadMain::Run(c.ms, [&] {
      events.push_back({fresh.engine().time().frameCount(), "task"});
    });
    fresh.step(static_cast<int>(c.frame) + 2);
    std::vector<Event> ranAt;
    for (size_t i = 0; i < events.size(); ++i) {
      if (events[i].what != "task") continue;
      ranAt.push_back(events[i]);
      // A task that runs before the render of its frame is preceded by the render of the frame
      // before, whose number differs, so the comparison fails as it should.
      const bool renderedBefore = i > 0 && events[i - 1] == Event{c.frame, "render"};
      EXPECT_EQ(renderedBefore, c.afterRender);
    }
    EXPECT_EQ(ranAt, (std::vector<Event>{{c.frame, "task"}}));
  }
}

TEST_F(TaskThreadMainTest, PlainTasksStartBeforeParameterisedOnesEachInQueueOrder) {
  TaskThreadMain::Run(Objects{std::string("p1")},
                      [this](const Objects& p) { mark(std::any_cast<std::string>(p.at(0))); });
  TaskThreadMain::Run(marker("a1"));
  TaskThreadMain::Run(0, Objects{std::string("p2")},
                      [this](const Objects& p) { mark(std::any_cast<std::string>(p.at(0))); });
  TaskThreadMain::Run(0, marker("a2"));
  driver.step(2);
  // p1 was queued first but runs after both plain tasks. A delay of 0 changes nothing: a2 and p2
  // keep their places within their own kind.
  EXPECT_EQ(trace, (std::vector<Event>{
                       {1, "render"}, {1, "a1"}, {1, "a2"}, {1, "p1"}, {1, "p2"}, {2, "render"}}));
}

TEST_F(TaskThreadMainTest, ATaskQueuedByARunningTaskIsTakenInTheNextFrame) {
  TaskThreadMain::Run([this] {
    mark("first");
    // The running task is past the drain of frame 1, so the new one has to wait for the drain of
    // frame 2.
    TaskThreadMain::Run(marker("second"));
  });
  driver.step(3);
  EXPECT_EQ(framesOf("first"), (std::vector<uint64_t>{1}));
  EXPECT_EQ(framesOf("second"), (std::vector<uint64_t>{2}));
}

TEST_F(TaskThreadMainTest, AFailingTaskEndsOnlyItselfAndIsLogged) {
  quorvel::testing::LogRecorder log;
  TaskThreadMain::Run(marker("before"));
  TaskThreadMain::Run([] { throw std::runtime_error("disk on fire"); });
  TaskThreadMain::Run(5, Objects{}, [](const Objects&) { throw std::runtime_error("late fire"); });
  TaskThreadMain::Run(marker("after"));
  // The delayed task is taken in frame 1 and fails in frame 2, so both steps are needed to see its
  // log entry.
  driver.step(2);
  EXPECT_EQ(framesOf("before"), (std::vector<uint64_t>{1}));
  EXPECT_EQ(framesOf("after"), (std::vector<uint64_t>{1}));
  EXPECT_TRUE(log.contains("EXCEPTION: disk on fire\r\n"));
  EXPECT_TRUE(log.contains("EXCEPTION: late fire\r\n"));
}

TEST_F(TaskThreadMainTest, OneComponentOnAPersistentObjectThatSurvivesSceneLoads) {
  TaskThreadMain* instance = TaskThreadMain::Get();
  ASSERT_NE(instance, nullptr);
  // A second call finds the component and makes no other.
  TaskThreadMain::Initialize();
  EXPECT_EQ(TaskThreadMain::Get(), instance);
  EXPECT_EQ(instance->gameObject().name(), "TaskMainThread");
  EXPECT_TRUE(instance->gameObject().isPersistent());
  EXPECT_EQ(engine().findComponents<TaskThreadMain>().size(), 1u);

  driver.loadScene("Other", [](engine::Scene& s) { s.createObject("Thing"); });
  EXPECT_EQ(TaskThreadMain::Get(), instance);
  // The load must leave the queue working too, not just the object alive.
  TaskThreadMain::Run(marker("after load"));
  driver.step();
  EXPECT_EQ(framesOf("after load").size(), 1u);
}

TEST(TaskThreadMainStartTest, QueuedBeforeInitializeIsKeptAndRunOnTheMainThreadMadeLazily) {
  quorvel::testing::EngineDriver driver;
  int runs = 0;
  // Nothing has called Initialize here, and the action that caused the component to be made must
  // itself not be lost.
  TaskThreadMain::Run([&runs] { ++runs; });  // from the main thread: makes the component
  ASSERT_NE(TaskThreadMain::Get(), nullptr);
  driver.step();
  EXPECT_EQ(runs, 1);
}
