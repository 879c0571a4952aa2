/*
 * Keeps one set of measurements per running engine, as an engine service, behind static accessors.
 * init chooses the orientation and reinit fills in the ordered size and density; WT, HT and DEN
 * then return those stored values until the next reinit. GetWidth, GetHeight and the orientation
 * derived from them read the platform on each call, so they can differ from the stored ones.
 */
#include "app/frame/screen_params.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/runtime/engine.hpp"
#include "support/loger.hpp"

namespace tavo::base::app {

namespace {

// The running engine's measurement: a fresh engine starts from the defaults.
struct Measured {
  int sizePort = 900;
  int sizeLand = 1600;
  Orientation orientation = Orientation::N;
  int wt = 0;
  int ht = 0;
  int den = ScreenParams::DEN_DEF;
};

engine::Engine& runningEngine() {
  engine::Engine* engine = engine::Engine::current();
  // Every accessor comes through here, so using one without a running engine throws instead of
  // returning defaults.
  if (!engine) throw std::logic_error("ScreenParams: no engine runs");
  return *engine;
}

Measured& measured() { return runningEngine().services().get<Measured>(); }

engine::ScreenMetrics screen() { return runningEngine().platform().screen(); }

}  // namespace

void ScreenParams::init(Orientation o) { init(o, 900, 1600); }

void ScreenParams::init(Orientation, int sPort, int sLand) {
  Measured& m = measured();
  m.sizePort = sPort;
  m.sizeLand = sLand;
  const engine::ScreenRect safe = screen().safeArea;
  // A square safe area counts as portrait, since the height must be strictly smaller for H.
  m.orientation = safe.height < safe.width ? Orientation::H : Orientation::V;
  reinit(int(safe.width), int(safe.height));
}

// The orientation chosen by init is kept, not measured again: in H both 1600x900 and 900x1600 give
// WT 1600 and HT 900. With N, before init, WT and HT keep their values and only the density is
// updated.
void ScreenParams::reinit(int w, int h) {
  Measured& m = measured();
  if (m.orientation == Orientation::H) {
    m.wt = std::max(w, h);
    m.ht = std::min(w, h);
  } else if (m.orientation == Orientation::V) {
    m.wt = std::min(w, h);
    m.ht = std::max(w, h);
  } else if (m.orientation == Orientation::HV) {
    m.wt = w;
    m.ht = h;
  }
  m.den = int(screen().dpi);
  log::Loger::get().d(TAG, fmt::format("Reinit wh:{0}x{1} WH:{2}x{3}", w, h, m.wt, m.ht));
}

int ScreenParams::sizePort() { return measured().sizePort; }
int ScreenParams::sizeLand() { return measured().sizeLand; }
Orientation ScreenParams::orientation() { return measured().orientation; }

int ScreenParams::P::WT() { return measured().wt; }
int ScreenParams::P::HT() { return measured().ht; }
int ScreenParams::P::DEN() { return measured().den; }
float ScreenParams::P::getDenFactor() { return float(DEN()) / float(DEN_DEF); }
// At a DEN of 320, a size of 50 gives 320 × 50 / 160 = 100 pixels.
float ScreenParams::P::getDenSize(float sizeDenDef) { return float(DEN()) * sizeDenDef / float(DEN_DEF); }
bool ScreenParams::P::IsLand() { return GetHeight() < GetWidth(); }
int ScreenParams::P::GetWidth() { return screen().width; }
int ScreenParams::P::GetHeight() { return screen().height; }
int ScreenParams::P::GetOrientation() { return IsLand() ? 1 : 2; }

}  // namespace tavo::base::app
