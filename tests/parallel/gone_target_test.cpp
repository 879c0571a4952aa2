// Work bound weakly to a component does nothing once the component is freed, whichever service
// queued it: handed over after the free, or (for the services that wait) before it. Under
// AddressSanitizer a call through to the freed component would be a use after free.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "parallel/dispatch_fixture.hpp"
#include "parallel/executor_pack.hpp"
#include "parallel/executor_thread.hpp"
#include "parallel/executor_thread_main.hpp"
#include "parallel/ext_scene_component.hpp"
#include "parallel/handler.hpp"
#include "parallel/main_thread_runner.hpp"
#include "parallel/task_thread_main.hpp"
#include "parallel/thread.hpp"

using quorvel::testing::DispatchTest;
using quorvel::testing::Probe;
using tavo::bas::thread::ExecutorThreadMain;
using tavo::base::ExtSceneComponent;
using tavo::base::parallel::Action;
using tavo::base::parallel::Executor;
using tavo::base::parallel::ExecutorPack;
using tavo::base::parallel::ExecutorThread;
using tavo::base::parallel::Objects;
using tavo::base::parallel::TaskThreadMain;
using tavo::base::support::Handler;
using tavo::base::support::Thread;

namespace {

class GoneTargetTest : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    TaskThreadMain::Initialize();
  }
  // Executors live as long as their owner would: the test.
  std::shared_ptr<Executor> keep(std::shared_ptr<Executor> executor) {
    executors.push_back(executor);
    return executor;
  }
  std::vector<std::shared_ptr<Executor>> executors;
};

struct Service {
  const char* name;
  bool waits;  // runs its work well after the frame it was queued in
  std::function<void(const Action&)> queue;
};

}  // namespace

TEST_F(GoneTargetTest, WorkBoundToAGoneComponentDoesNothingWhicheverServiceQueuedIt) {
  Probe& host = makeProbe("Host");
  const Service services[] = {
      {"TaskThreadMain::Run", false, [](const Action& a) { TaskThreadMain::Run(a); }},
      {"TaskThreadMain::Run(ms)", true, [](const Action& a) { TaskThreadMain::Run(30, a); }},
      {"TaskThreadMain::Run(parameters)", false,
       [](const Action& a) { TaskThreadMain::Run(Objects{}, [a](const Objects&) { a(); }); }},
      {"MainThreadRunner::add", false, [](const Action& a) { MainThreadRunner::add(a); }},
      {"Handler::post", false, [](const Action& a) { Handler().post(a); }},
      {"Handler::postDelayed", true, [](const Action& a) { Handler().postDelayed(a, 40); }},
      {"Thread::Sleep", true, [](const Action& a) { Thread(a).Sleep(30); }},
      {"ExtSceneComponent::StartTimeout", true,
       [&host](const Action& a) { ExtSceneComponent::StartTimeout(host, a, 30); }},
      {"ExecutorPack", true,
       [this](const Action& a) {
         keep(std::make_shared<ExecutorPack>())->Set(Action()).Set(a).Run();
       }},
      {"ExecutorThread", false,
       [this](const Action& a) { keep(std::make_shared<ExecutorThread>())->Set(a).Run(); }},
      {"ExecutorThreadMain", false,
       [this](const Action& a) { keep(std::make_shared<ExecutorThreadMain>())->Set(a).Run(); }},
  };
  for (const Service& service : services) {
    SCOPED_TRACE(service.name);
    trace.clear();
    Probe& probe = makeProbe();
    const Action hit = Action::bind(&probe, &Probe::hit);
    if (service.waits) service.queue(hit);
    probe.gameObject().destroy();
    driver.step();  // frees the probe at the end of the frame
    service.queue(hit);
    driver.step(8);
    EXPECT_TRUE(framesOf("hit").empty());
  }
}
