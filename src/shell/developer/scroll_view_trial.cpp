// A trial of the immediate-mode interface: buttons in a scroll view.
#include <fmt/core.h>

#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/ui/immediate_gui.h"
#include "framework/services/d.h"

namespace hm {

class ScrollViewTrial : public ImmediateGui {
  static constexpr int kRows = 4;
  static constexpr int kColumns = 5;

  void OnGUI() override {
    const Vec2 screen = engine().screen().size;
    // The position returned must be kept and passed in again on the next call, or the view would
    // not stay scrolled.
    scrollposition =
        BeginScrollView({screen * 0.2f, screen * 0.8f}, scrollposition, {screen.x / 2, screen.x});
    D::Log(fmt::format("({:.1f}, {:.1f})", scrollposition.x, scrollposition.y));

    const Vec2 cell = screen * Vec2(0.2f, 0.25f);
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        // On a 1000 by 800 screen a cell is 200 by 200, so with the gap of 4 the button at row 2,
        // column 1 starts at (204, 408).
        const Vec2 corner = Vec2(xpos, ypos) + (cell + kGap) * Vec2(column, row);
        Button({corner, corner + cell}, "A");
      }
    }
    // Closes the view opened above; the two calls must stay paired.
    EndScrollView();
  }

  static constexpr float kGap = 4;
  Vec2 scrollposition{0};
  int32_t xpos = 0, ypos = 0;
};

HM_COMPONENT(ScrollViewTrial);

}  // namespace hm
