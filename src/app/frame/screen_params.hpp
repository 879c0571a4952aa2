#pragma once
// The design size of the screens and the measured screen: its orientation, its safe area in
// pixels ordered by orientation, and its density. Measured at start-up and again whenever the
// window changes its size (the application does that). Static access to the running engine's
// values; main thread only.
namespace tavo::base::app {

enum class Orientation { N = 0, H = 1, V = 2, HV = 3 };  // H landscape, V portrait

class ScreenParams {
 public:
  static constexpr const char* TAG = "ScenaParametr";
  static constexpr int DEN_DEF = 160;

  // init(o, 900, 1600).
  static void init(Orientation o);
  // Stores the design sizes (the short and the long side, in design units), then measures the
  // safe area: landscape (H) when it is less high than wide, else portrait (V), whatever `o`
  // says, and reinit with its size.
  static void init(Orientation o, int sPort, int sLand);
  // In H the larger side is WT, in V the smaller one, in HV WT = w and HT = h; DEN from the
  // screen's density. Logs "Reinit wh:{w}x{h} WH:{WT}x{HT}".
  static void reinit(int w, int h);

  static int sizePort();
  static int sizeLand();
  static Orientation orientation();

  class P {
   public:
    static int WT();
    static int HT();
    static int DEN();  // dots per inch, truncated
    // DEN / DEN_DEF.
    static float getDenFactor();
    // Density-independent units to pixels: DEN × sizeDenDef / DEN_DEF.
    static float getDenSize(float sizeDenDef);
    // Read live from the screen.
    static bool IsLand();
    static int GetWidth();
    static int GetHeight();
    // 1 when the screen is less high than wide, else 2.
    static int GetOrientation();
  };
};

}  // namespace tavo::base::app
