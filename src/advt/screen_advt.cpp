#include "advt/screen_advt.hpp"

namespace tavo::advt {

void ScreenAdvt::onResume() {
  ScreenBase::onResume();
  Advt::OnResume();
}

void ScreenAdvt::onPause() {
  Advt::OnPause();
  ScreenBase::onPause();
}

void ScreenAdvt::onDestroy() {
  Advt::OnDestroy();
  ScreenBase::onDestroy();
}

}  // namespace tavo::advt
