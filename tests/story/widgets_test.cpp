/*
 * Builds small widget trees from inline XML and checks how they respond to time and to the
 * pointer. Each test hands its markup to Show, which boots, wraps the markup in an object with a
 * canvas and instantiates it. The test then drives components or the pointer and compares what
 * results.
 */
#include "engine/scene/template.h"
#include "story/screen_test.h"
#include "story/ui/widgets/button_feedback.h"
#include "story/ui/widgets/sliding_menus.h"
#include "story/ui/widgets/ui_frame_by_frame_animation.h"

namespace hm {
namespace {

class WidgetsTest : public ScreenTest {
 protected:
  void Show(const std::string& children) {
    Boot();
    scene().Instantiate(
        *Template::Decode({"test", "test.xml", "<Object><Canvas/>" + children + "</Object>"}));
    Wait();
  }
};

TEST_F(WidgetsTest, AReversedSlideGoesOnFromWhereItIs) {
  Show(R"(<Object name="Menu"><SlideTransition m_TargetLocation="300 0" speed="300"/></Object>)");
  const auto x = [&] { return Named("Menu").transform().LocalPosition().x; };
  Get<SlideTransition>("Menu").Slide(false);
  Wait(0.3);
  Get<SlideTransition>("Menu").Slide(true);
  Wait(0.1);
  // 0.3 s out at 300 a second reaches 90, and 0.1 s back takes off 30. A reversal that jumped to
  // either end first would miss 60.
  EXPECT_NEAR(x(), 60, 0.1);
  Wait(1);
  EXPECT_EQ(x(), 0);
}

TEST_F(WidgetsTest, AFrameAnimationEndsDisabledOnItsLastFrameAndStartsOver) {
  Show(R"(<Object name="Flame"><Image/>
            <UIFrameByFrameAnimation m_Frames="ui/gem_off, ui/gem, ui/gem_on" m_SecondsForNextFrame="0.2"/></Object>)");
  auto& animation = Get<UIFrameByFrameAnimation>("Flame");
  // Three frames of 0.2 s are over well within this second.
  Wait(1);
  EXPECT_FALSE(animation.Enabled());
  EXPECT_EQ(Get<Image>("Flame").GetSprite()->Name(), "ui/gem_on");
  // No frame runs before the next check, so enabling must itself put the first sprite back.
  animation.SetEnabled(true);
  EXPECT_EQ(Get<Image>("Flame").GetSprite()->Name(), "ui/gem_off");
}

TEST_F(WidgetsTest, ALockedButtonIsSilentAndOutOfReach) {
  Show(
      R"(<Include template="Widgets/Button" name="Door"><UnlockableButtonScript/><ExtrasSoundScript/></Include>)");
  for (const bool unlocked : {false, true}) {
    Get<UnlockableButtonScript>("Door").CheckToUnlock(unlocked);
    driver().Move(PointOn("Door"));
    EXPECT_EQ(HasControl("Door"), unlocked);
    // The bool compares as a count: no sound while locked, one once unlocked.
    EXPECT_EQ(Sounds().size(), unlocked);
  }
}

TEST_F(WidgetsTest, AHeldButtonIsLitOnlyWhileTheFingerIsOnIt) {
  Show(R"(<Object name="Pad"><Rect size="200"/><Image/><MobileMenuButton icon="." outline="Outline"/>
            <Object name="Outline" active="false"/></Object>)");
  std::string lit;
  const auto note = [&] { lit += Named("Outline").ActiveSelf() ? '#' : '.'; };
  driver().Down(PointOn("Pad"));
  note();
  // The finger stays down here, so coming back must light the outline again without a new press.
  driver().Move({0, 0});
  note();
  driver().Move(PointOn("Pad"));
  note();
  driver().Up();
  note();
  EXPECT_EQ(lit, "#.#.");
}

}  // namespace
}  // namespace hm
