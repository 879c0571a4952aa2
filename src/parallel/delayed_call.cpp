// Out of line on purpose: clang 14 cannot emit inline (comdat) coroutines under the sanitizers.
#include "parallel/delayed_call.hpp"

namespace tavo::base::parallel {

engine::Routine callAfter(int64_t millis, Action action) {
  co_await engine::WaitForSeconds{delaySeconds(millis)};
  action();
}

engine::Routine callAtEndOfFrame(Action action) {
  co_await engine::WaitForEndOfFrame{};
  action();
}

}  // namespace tavo::base::parallel
