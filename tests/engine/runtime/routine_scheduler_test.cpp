// Routines on the frame loop: when each kind of wait resumes, stopping, host lifetime, failures.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "common/engine_fixture.hpp"
#include "common/log_recorder.hpp"
#include "engine/runtime/trace_component.hpp"

namespace {

using engine::Routine;
using engine::RoutineHandle;
using quorvel::testing::EngineDriver;
using quorvel::testing::EngineTest;
using quorvel::testing::LogRecorder;
using quorvel::testing::Trace;

// Adds nothing to Component; the tests need it because a routine is started through a component,
// which becomes its host.
class Host : public engine::Component {};

// Notes when the routine's frame is freed: shows exactly when a routine ends.
struct FrameNote {
  // Held by reference, so the trace must outlive every routine frame that has a note in it.
  Trace& trace;
  std::string label;
  ~FrameNote() { trace.push_back(label + ":freed"); }
};

Routine waitSeconds(float seconds, int& resumed) {
  co_await engine::WaitForSeconds{seconds};
  ++resumed;
}

// The label is taken by value, so it is copied into the routine's frame and outlives the temporary
// made from a literal. The note is a local of that frame, so its destructor runs when the frame is
// freed, although the loop never ends.
Routine forever(Trace& trace, std::string label) {
  FrameNote note{trace, label};
  trace.push_back(label + ":start");
  for (;;) {
    co_await engine::WaitForNextFrame{};
    trace.push_back(label + ":next");
  }
}

struct SecondsCase {
  double frameSeconds;
  float seconds;
  int framesUntilResumed;
};

TEST(RoutineSchedulerTest, ASecondsWaitResumesInTheFirstFrameWithThatMuchGameTime) {
  // With frames of 0.016 s, six give 0.096 and a wait of 0.1 needs the seventh, 0.112. Exact
  // multiples must not slip by a frame through rounding: 0.1f is slightly more than the double
  // 0.1, yet two frames of 0.05 are enough. Zero and negative waits still take one frame, even
  // when frames have no length.
  const SecondsCase cases[] = {
      {0.05, 0.1f, 2}, {0.016, 0.1f, 7}, {0.016, 0.048f, 3}, {1.0 / 60.0, 1.0f, 60},
      {0.05, 0.0f, 1}, {0.1, 0.05f, 1},  {0.05, -1.0f, 1},   {0.0, 0.0f, 1},
  };
  for (const SecondsCase& c : cases) {
    EngineDriver driver(c.frameSeconds);
    // Moves game time off zero before the routine starts. A wait measured from zero instead of
    // from its start would then resume too early: 0.1 s at 0.05 s a frame would take one frame,
    // not two.
    driver.step();
    Host& host = driver.engine().createObject("host").addComponent<Host>();
    int resumed = 0;
    host.startRoutine(waitSeconds(c.seconds, resumed));
    int frames = 0;
    // The cap makes a wait that never resumes fail the check below instead of hanging the test.
    while (resumed == 0 && frames < 1000) {
      driver.step();
      ++frames;
    }
    EXPECT_EQ(frames, c.framesUntilResumed) << c.frameSeconds << " s frames, wait " << c.seconds;
  }
}

// Starts, in its per-frame step of the first frame, one routine of each kind; each notes the
// frame and phase in which it goes on.
class Starter : public engine::Component {
 public:
  explicit Starter(Trace& trace) : trace_(trace) {}

 protected:
  // Runs inside frame 1, before that frame's routine steps. The next-frame and zero-second waits
  // must still go on in frame 2, while the first end-of-frame wait is met in frame 1.
  void onFirstFrame() override {
    startRoutine(note(engine::WaitForSeconds{0.0f}, "seconds0"));
    startRoutine(note(engine::WaitForNextFrame{}, "next"));
    startRoutine(endThenEnd());
  }

 private:
  // The wait is taken by value because it has to live in the routine's frame while the routine is
  // suspended.
  template <class W>
  Routine note(W wait, std::string label) {
    co_await wait;
    trace_.push_back(label + "@" + std::to_string(engine().time().frameCount()));
  }
  Routine endThenEnd() {
    co_await engine::WaitForEndOfFrame{};
    trace_.push_back("end@" + std::to_string(engine().time().frameCount()));
    co_await engine::WaitForEndOfFrame{};  // begun in the end-of-frame pass: the next frame's
    trace_.push_back("end again@" + std::to_string(engine().time().frameCount()));
  }
  Trace& trace_;
};

TEST_F(EngineTest, EachWaitResumesInItsPhase) {
  engine().setRenderer(
      [&] { trace.push_back("render@" + std::to_string(engine().time().frameCount())); });
  engine().createObject("starter").addComponent<Starter>(trace);
  driver.step(2);
  // Within frame 2 the seconds and next-frame waits resume before the renderer, and the
  // end-of-frame wait after it.
  EXPECT_EQ(trace, (Trace{"render@1", "end@1", "seconds0@2", "next@2", "render@2", "end again@2"}));
}

TEST_F(EngineTest, TheFirstStepRunsInsideTheStartCall) {
  Host& host = engine().createObject("host").addComponent<Host>();
  RoutineHandle handle = host.startRoutine(forever(trace, "r"));
  EXPECT_EQ(trace, (Trace{"r:start"}));
  EXPECT_TRUE(handle);
  EXPECT_TRUE(engine().routines().isRunning(handle));

  int resumed = 0;
  // The closure is a temporary that dies at the end of this statement. That is fine only because
  // the routine runs to co_return inside the start call; after a real wait, reading `resumed`
  // through the closure would be a use after free.
  RoutineHandle finished = host.startRoutine([&]() -> Routine {
    ++resumed;
    co_return;
  }());
  EXPECT_EQ(resumed, 1);
  EXPECT_FALSE(engine().routines().isRunning(finished));
}

TEST_F(EngineTest, StoppingByHandleEndsOnlyThatRoutineOfThatHost) {
  Host& host = engine().createObject("host").addComponent<Host>();
  Host& other = engine().createObject("other").addComponent<Host>();
  RoutineHandle a = host.startRoutine(forever(trace, "a"));
  RoutineHandle b = host.startRoutine(forever(trace, "b"));
  other.stopRoutine(a);  // not its routine
  driver.step();
  host.stopRoutine(a);  // its frame is freed at once
  host.stopRoutine(a);  // again: nothing
  driver.step();
  // The "a:next" entry shows that the stop through the other host had no effect. "a:freed" comes
  // before the second "b:next" because stopping frees the frame inside the call, not in the next
  // step.
  EXPECT_EQ(trace, (Trace{"a:start", "b:start", "a:next", "b:next", "a:freed", "b:next"}));
  EXPECT_FALSE(engine().routines().isRunning(a));
  EXPECT_TRUE(engine().routines().isRunning(b));
  host.stopAllRoutines();
  EXPECT_EQ(trace.back(), "b:freed");
  EXPECT_EQ(engine().routines().runningCount(), 0u);
}

// An interval that clears itself from inside its own step.
class SelfStopping : public engine::Component {
 public:
  int calls = 0;
  bool frameFreed = false;
  RoutineHandle handle;

 protected:
  // The handle is assigned only after the first step has run inside startRoutine. The routine uses
  // it after its first wait, when it is already set.
  void onCreated() override { handle = startRoutine(run()); }

 private:
  Routine run() {
    struct Freed {
      bool& flag;
      ~Freed() { flag = true; }
    } freed{frameFreed};
    for (;;) {
      co_await engine::WaitForNextFrame{};
      // The routine is running here, so its frame cannot be freed under it. The call returns, the
      // loop reaches co_await, and the routine ends there, so `calls` stays at 2 through the later
      // steps.
      if (++calls == 2) stopRoutine(handle);
    }
  }
};

TEST_F(EngineTest, ARoutineStoppingItselfEndsAtItsNextWait) {
  auto& s = engine().createObject("s").addComponent<SelfStopping>();
  driver.step(4);
  EXPECT_EQ(s.calls, 2);
  EXPECT_TRUE(s.frameFreed);
}

TEST_F(EngineTest, DestroyingOrDeactivatingTheHostEndsItsRoutines) {
  engine::GameObject& doomed = engine().createObject("doomed");
  engine::GameObject& hidden = engine().createObject("hidden");
  engine::GameObject& child = engine().createObject("child", &hidden);
  doomed.addComponent<Host>().startRoutine(forever(trace, "doomed"));
  Host& childHost = child.addComponent<Host>();
  childHost.startRoutine(forever(trace, "child"));

  engine().destroy(doomed);
  driver.step();  // marked in this frame: not resumed, ended with the host
  // Deactivating the parent is enough: the child becomes inactive in the hierarchy, and its
  // routine is freed within this call, without another step.
  hidden.setActive(false);
  EXPECT_EQ(trace,
            (Trace{"doomed:start", "child:start", "child:next", "doomed:freed", "child:freed"}));
  driver.step();
  EXPECT_EQ(trace.size(), 5u);

  LogRecorder log;
  // A refused start returns an empty handle.
  EXPECT_FALSE(childHost.startRoutine(forever(trace, "refused")));
  EXPECT_TRUE(log.contains("inactive or being destroyed"));
}

// Destroys its own host mid-step and carries on to its next wait; the host goes at the end of
// the frame and the routine with it. Under AddressSanitizer any later touch of the host shows.
class SelfDestroying : public engine::Component {
 public:
  explicit SelfDestroying(Trace& trace) : trace_(trace) {}

 protected:
  void onCreated() override { startRoutine(run()); }
  void onDestroyed() override { trace_.push_back("host destroyed"); }

 private:
  Routine run() {
    FrameNote note{trace_, "routine"};
    co_await engine::WaitForNextFrame{};
    engine().destroy(gameObject());
    trace_.push_back("still in the step");
    // The host is already marked, so this wait is never resumed, although the end-of-frame pass of
    // the same frame is still to come. The frame is freed before the host gets onDestroyed.
    co_await engine::WaitForEndOfFrame{};
    trace_.push_back("never");
  }
  Trace& trace_;
};

TEST_F(EngineTest, ARoutineDestroyingItsOwnHostEndsWithIt) {
  engine().createObject("self").addComponent<SelfDestroying>(trace);
  driver.step(3);
  EXPECT_EQ(trace, (Trace{"still in the step", "routine:freed", "host destroyed"}));
  EXPECT_EQ(engine().activeScene().rootCount(), 0u);
}

// Throws only after a wait, so the exception comes out in a frame step and not inside the
// startRoutine call.
Routine failsAfterAFrame() {
  co_await engine::WaitForNextFrame{};
  throw std::runtime_error("stage broke");
}

Routine awaitsChild(Trace& trace) {
  trace.push_back("parent waits");
  co_await [](Trace& t) -> Routine {
    co_await engine::WaitForSeconds{0.05f};
    t.push_back("child done");
  }(trace);
  trace.push_back("parent goes on");
}

TEST_F(EngineTest, AFailingRoutineIsLoggedAndEndsAloneAndChainsRunInOneStep) {
  LogRecorder log;
  Host& host = engine().createObject("host").addComponent<Host>();
  RoutineHandle failing = host.startRoutine(failsAfterAFrame());
  host.startRoutine(forever(trace, "other"));
  host.startRoutine(awaitsChild(trace));
  // Makes the child's 0.05 s wait end in the first frame.
  driver.setFrameSeconds(0.05);
  driver.step();
  EXPECT_FALSE(engine().routines().isRunning(failing));
  EXPECT_TRUE(log.contains("EXCEPTION: stage broke"));
  driver.step();
  // The failing routine was started first, yet "other" still gets its step in the same frame.
  // "parent goes on" follows "child done" before the second frame's "other:next", so the parent
  // resumes in the step in which its child ends.
  EXPECT_EQ(trace, (Trace{"other:start", "parent waits", "other:next", "child done",
                          "parent goes on", "other:next"}));
}

// A member routine that runs for ever, reading its component in every step and when its frame is
// freed: under AddressSanitizer a frame outliving the component shows.
class Fader : public engine::Component {
 public:
  Fader(Trace& trace, std::string label) : trace_(trace), label_(std::move(label)) {}
  Routine fade() {
    struct ReadsHost {
      Fader* host;
      // Reads members of the component, so the frame must be freed before the component is.
      ~ReadsHost() { host->trace_.push_back(host->label_ + " fade:freed"); }
    } guard{this};
    for (;;) {
      trace_.push_back(label_ + " fade:step");
      co_await engine::WaitForNextFrame{};
    }
  }

 protected:
  void onDestroyed() override { trace_.push_back(label_ + ":destroyed"); }

 private:
  Trace& trace_;
  std::string label_;
};

Routine awaitFade(Trace& trace, Fader& fader) {
  // Awaiting a routine gives true if it ran to its end and false if it was stopped. Since fade()
  // loops for ever, only false can come here, and the fader must not be touched afterwards because
  // it may be gone.
  const bool ranToItsEnd = co_await fader.fade();
  trace.push_back(ranToItsEnd ? "fade ended" : "fade stopped");
}

TEST_F(EngineTest, AMemberRoutineRunByAnotherHostEndsWithItsComponentBeforeThatIsFreed) {
  Host& screen = engine().createObject("screen").addComponent<Host>();
  Fader& dialog = engine().createObject("dialog").addComponent<Fader>(trace, "dialog");
  Fader& banner = engine().createObject("banner").addComponent<Fader>(trace, "banner");
  screen.startRoutine(awaitFade(trace, dialog));  // awaited by the screen's routine
  const RoutineHandle direct = screen.startRoutine(banner.fade());  // run by the screen itself
  driver.step();
  trace.clear();
  // The faders are only marked here. Their routines belong to the screen, which is not doomed, so
  // both get one more step in the coming frame before they are freed ahead of their components.
  dialog.gameObject().destroy();
  banner.gameObject().destroy();
  driver.step();
  EXPECT_EQ(trace, (Trace{"dialog fade:step", "banner fade:step", "dialog fade:freed",
                          "banner fade:freed", "dialog:destroyed", "banner:destroyed"}));
  EXPECT_FALSE(engine().routines().isRunning(direct));
  trace.clear();
  driver.step(2);  // the screen's routine hears of it in its next step
  EXPECT_EQ(trace, (Trace{"fade stopped"}));
}

TEST_F(EngineTest, RoutinesStartAndStopOnTheMainThreadOnly) {
  Host& host = engine().createObject("host").addComponent<Host>();
  const RoutineHandle running = host.startRoutine(forever(trace, "running"));
  // Written by the worker and read after join(), which orders the two accesses.
  RoutineHandle fromWorker;
  struct Case {
    const char* call;
    std::function<void()> fromAWorker;
  };
  const Case cases[] = {
      {"startRoutine", [&] { fromWorker = host.startRoutine(forever(trace, "worker")); }},
      {"stopRoutine", [&] { host.stopRoutine(running); }},
      {"stopAllRoutines", [&] { host.stopAllRoutines(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    LogRecorder log;
    std::thread worker(c.fromAWorker);
    worker.join();
    EXPECT_TRUE(
        log.contains(std::string(c.call) + ": routines start and stop on the main thread only"));
  }
  EXPECT_FALSE(fromWorker);
  EXPECT_TRUE(engine().routines().isRunning(running));
  // There is no "worker:start": calling a routine function does not run its body, and the refused
  // start never did.
  EXPECT_EQ(trace, (Trace{"running:start"}));
}

}  // namespace
