/*
 * Steps the tweens frame by frame and compares alpha, position, scale and light with values worked
 * out from their settings. MakeTween builds an object from markup and hooks its finish callback to
 * m_reports, where each end leaves one line.
 */
#include "engine/render/sprite_renderer.h"
#include "media/tweens/curve_tweens.h"
#include "media/tweens/tween_fade.h"
#include "media/tweens/tween_transform.h"
#include "support/framework_test.h"

namespace hm {
namespace {

using testing::ElementsAre;

class TweenTest : public FrameworkTest {
 protected:
  template <class T>
  T& MakeTween(const std::string& components) {
    Frames();
    T& tween = *Make("<Object name='Thing'><SpriteRenderer/>" + components + "</Object>")->GetComponent<T>();
    // Only types derived from Tween get the callback. It is assigned after the object exists, so a
    // tween enabled in its markup has already started by then.
    if constexpr (std::is_base_of_v<Tween, T>) {
      tween.finishAction = {
          nullptr, [this](const KorvArgs& param) {
            m_reports.push_back(fmt::format("{} {}", param.Get<bool>(0), param.GetOr<std::string>(1, "-")));
          }};
    }
    return tween;
  }

  std::vector<std::string> m_reports;
};

TEST_F(TweenTest, AFadeStepsAtOnceKeepsItsEndsAndReportsOnce) {
  auto& fade = MakeTween<TweenFade>("<TweenFade enabled='false' toAlpha='0.25' isInverse='true'/>");
  fade.Init();
  // Init takes the first step itself, before a frame has passed.
  EXPECT_FLOAT_EQ(fade.alpha(), 0.3f);
  fade.fromAlpha = 0;
  fade.Init();
  Frames(13);
  EXPECT_TRUE(fade.Enabled());
  // The fourteenth frame lands exactly on 1. Two calls of Init still give a single report.
  Frames();
  EXPECT_EQ(fade.alpha(), 1);
  WaitSeconds(1);
  EXPECT_THAT(m_reports, ElementsAre("true -"));
}

TEST_F(TweenTest, AFadeShorterThanAFrameStillReportsToACallbackAssignedAfterItsStart) {
  auto& fade = MakeTween<TweenFade>("<TweenFade fadeTime='0'/>");
  EXPECT_EQ(fade.alpha(), 0);
  Frames();
  EXPECT_THAT(m_reports, ElementsAre("true -"));
}

TEST_F(TweenTest, AnAwaitedFadeEndsWithTheFade) {
  auto& fade = MakeTween<TweenFade>("<TweenFade enabled='false'/>");
  const RoutineHandle waiting = fade.StartRoutine(fade.FadeInRoutine(1));
  // A fade of 1 s spans about 30 frames, so it is still running after 28.
  Frames(28);
  EXPECT_TRUE(waiting.Running());
  Frames(2);
  EXPECT_FALSE(waiting.Running());
  EXPECT_EQ(fade.alpha(), 1);
}

TEST_F(TweenTest, MoveAndScaleReachTheirEndsAndNameThemselves) {
  auto& move = MakeTween<TweenMove>("<TweenMove toPosition='3 0 1'/>");
  auto& scale = MakeTween<TweenScale>("<TweenScale toScale='2 2'/>");
  // Both switch themselves off although their markup does not say so; DoMove and SetEnabled start
  // them.
  EXPECT_FALSE(move.Enabled() || scale.Enabled());
  move.DoMove(4);
  scale.SetEnabled(true);
  WaitSeconds(0.5);
  EXPECT_EQ(move.objectPosition(), Vec3(3, 0, 1));
  EXPECT_NEAR(scale.objectScale().x, 1.5f, 0.001f);
  // The scale went from 1 to 1.5 in half a second. At speed 5 the other 0.5 takes 0.1 s, which is
  // three frames.
  scale.scaleSpeed = 5;
  Frames(3);
  EXPECT_EQ(scale.transform().LocalScale(), Vec3(2, 2, 0));
  EXPECT_THAT(m_reports, ElementsAre("false bgmove", "false bgscale"));
}

TEST_F(TweenTest, CurvesChainThroughTheirTriggerAndTheLightNeverStops) {
  auto& light = MakeTween<CurveLightTween>(R"(
    <CurveTweenScale curve="0 1, 1 3" isY="false" trigger="Child.Play"/>
    <CurveLightTween curve="0 0, 1 1" fromValue="2" toValue="4"/>
    <Object name="Child"> <SpriteRenderer/> <CurveTweenAlpha enabled="false" curve="0 1, 1 0.5"/> </Object>)");
  WaitSeconds(0.5);
  // Halfway along its curve: 2 + 0.5 * (4 - 2) = 3.
  EXPECT_NEAR(light.Owner().GetComponent<SpriteRenderer>()->GetMaterial().light, 3, 0.01f);
  WaitSeconds(20);
  EXPECT_EQ(light.transform().LocalScale(), Vec3(3, 1, 0));
  // The child's tween is disabled in the markup, so it can only have reached 0.5 through the
  // trigger fired when the scaling ended.
  EXPECT_EQ(light.Owner().Find("Child")->GetComponent<SpriteRenderer>()->GetColor().a, 0.5f);
  EXPECT_TRUE(light.Enabled());
  // The first round took 1 s, while later ones take another whole number of seconds.
  EXPECT_THAT(light.duration(), testing::AnyOf(2, 3, 4));
}

}  // namespace
}  // namespace hm
