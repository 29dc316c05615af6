/*
 * Makes small scenes from component markup or ready templates, lets game time pass, and checks
 * what the effects have done to pictures, colours, positions and sounds. The fixture's constructor
 * installs the chapters and starts an empty scene before a test adds its objects. Waits within a
 * test add up, so a later check depends on all the time spent before it, and changing one wait
 * shifts the checks that follow.
 */
#include <set>

#include "engine/animation/skeleton_animation.h"
#include "engine/io/asset.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "media/tweens/curve_tweens.h"
#include "stage/effects/sky_effects.h"
#include "stage/effects/sprite_effects.h"
#include "support/game_test.h"

namespace hm {
namespace {

using testing::ElementsAre;

constexpr std::string_view kFrames = "bgcgshared:fire1, bgcgshared:fire2, bgcgshared:fire3, bgcgshared:fire4";

class EffectTest : public GameTest {
 protected:
  EffectTest() {
    InstallAllChapters();
    Start("EmptyScene");
  }

  // The markup goes inside one root Object, so the components in one string share an object and
  // can work on each other.
  Object& Make(const std::string& components) {
    return *scene().Instantiate(
        *Template::Decode({"test", "test.xml", "<Object>" + components + "</Object>"}));
  }

  // The pictures of kFrames that a component shows within that time, by number.
  template <class Shower>
  std::string FramesShown(const std::string& components, double seconds) {
    const Shower& shower = *Make(components).GetComponent<Shower>();
    // Pictures are numbered by first appearance, not by their place in kFrames, and a number is
    // added when the picture changes. Pictures seen as A, A, B, B, A give "010". One character
    // stands for a picture, so this works for ten pictures at most.
    std::vector<std::shared_ptr<Sprite>> seen;
    std::string shown;
    for (double time = 0; time < seconds; time += Driver::kFrame, Wait()) {
      if (std::ranges::count(seen, shower.GetSprite()) == 0) seen.push_back(shower.GetSprite());
      const char number = '0' + (std::ranges::find(seen, shower.GetSprite()) - seen.begin());
      if (!shown.ends_with(number)) shown += number;
    }
    return shown;
  }

  static float Alpha(const Object& object) { return object.GetComponent<SpriteRenderer>()->GetColor().a; }
};

TEST_F(EffectTest, PicturesFollowInOrder) {
  const auto image = [&](std::string_view how, double seconds) {
    return FramesShown<Image>(
        fmt::format(R"(<Image/><ImageSpriteFramesAnimation sprites="{}" animationSpeed="10" {}/>)", kFrames,
                    how),
        seconds);
  };
  EXPECT_THAT(image("", 2), testing::StartsWith("01230123"));
  EXPECT_THAT(image(R"(pingPong="true")", 2), testing::StartsWith("01232101"));
  // The pause is as long as the time watched, so the run stays on its last picture. With the
  // shorter pause below, the repeat goes from 3 straight to 1, without the first picture again.
  EXPECT_EQ(image(R"(timeBeforeRepeat="2")", 2), "0123");
  EXPECT_THAT(image(R"(timeBeforeRepeat="0.5")", 2), testing::StartsWith("0123123"));
  EXPECT_THAT(FramesShown<SpriteRenderer>(
                  fmt::format(R"(<SpriteRenderer/><FrameByFrameAnimation frames="{}"/>)", kFrames), 1),
              testing::StartsWith("012301"));
}

TEST_F(EffectTest, ASequenceEndsOnItsLastAnimation) {
  const auto& rig = *Make(R"(<SkeletonAnimation rig="bgcgsharedrig:LungingGhost"/>
                             <AnimationSequence animationNames="00Idle, 04Scare"/>)")
                         .GetComponent<SkeletonAnimation>();
  Wait(0.1);
  EXPECT_EQ(rig.AnimationName(), "00Idle");
  Wait(1.5);
  EXPECT_EQ(rig.AnimationName(), "04Scare");
}

TEST_F(EffectTest, CandlesFlickerOutOfStepWithinTheirRange) {
  const Object& one = *scene().Instantiate("Effects/Candle");
  const Object& other = *scene().Instantiate("Effects/Candle");
  std::set<float> alphas;
  for (int frame = 0; frame < 100; ++frame) {
    Wait();
    alphas.insert(Alpha(one));
  }
  // The set is sorted, so its ends are the dimmest and brightest alpha seen in the 100 frames;
  // both ends of the range must be reached in that time.
  EXPECT_NEAR(*alphas.begin(), 0.152f, 0.0021f);
  EXPECT_NEAR(*alphas.rbegin(), 0.348f, 0.0021f);
  EXPECT_NE(Alpha(one), Alpha(other));
}

TEST_F(EffectTest, TheChandelierCreaksWhereItsSwingTurns) {
  const Object& gleam = Make(R"(<SpriteRenderer/><AlphaPingPongScript amplitude="0.5" isPlaySound="true"/>)");
  Wait(1.5);
  // The times fit a sine of one radian a second: its top at about 1.57 s falls between the checks
  // at 1.5 s and 1.6 s, and its bottom at about 4.71 s comes before the last check at 4.8 s.
  EXPECT_THAT(Sounds(), testing::IsEmpty());
  Wait(0.1);
  EXPECT_THAT(Sounds(), ElementsAre("chandelier2"));
  EXPECT_NEAR(Alpha(gleam), 0.5f, 0.01f);
  Wait(3.2);
  EXPECT_THAT(Sounds(), testing::Contains("chandelier"));
}

TEST_F(EffectTest, AChildFadesWithItsPulsingParent) {
  const Object& parent =
      Make(R"(<SpriteRenderer/><SpriteRendererPingPongAlphaScale magnitude="2" normalAlpha="0.5"/>
      <Object name="Child"><SpriteRenderer color="#ff0000"/><FollowParentAlpha/></Object>)");
  Wait(0.8);
  EXPECT_NEAR(parent.transform().LocalScale().y, 2, 0.01f);
  const Color child = parent.Find("Child")->GetComponent<SpriteRenderer>()->GetColor();
  // The child is still pure red, so it has taken the parent's alpha and kept its own colour.
  EXPECT_EQ(child.g, 0);
  EXPECT_NEAR(child.a, 0.5f, 0.01f);
}

TEST_F(EffectTest, SteadyMotionsKeepTheirPace) {
  const Object& wheel = Make(R"(<AutoRotateScript speed="45"/>)");
  const Object& dust = Make(R"(<ParticleSystem velocityOverLifetime="1 2 3"/><ParticleLimiter/>)");
  Wait(2);
  // Two seconds at 45 degrees a second make a quarter turn, which carries the x axis onto y. The
  // limiter has cleared the z velocity and left x and y.
  EXPECT_NEAR(wheel.transform().LocalToWorld({1, 0, 0}).y, 1, 0.001f);
  EXPECT_EQ(dust.GetComponent<ParticleSystem>()->VelocityOverLifetime(), Vec3(1, 2, 0));
}

TEST_F(EffectTest, BirdsCrossRestAndCrossAgain) {
  const Object& birds =
      Make(R"(<TweenMove finishEvent="RepositionBirds"/><BirdsScript toPos="4" birdSpeed="1"/>)");
  const auto x = [&] { return birds.transform().LocalPosition().x; };
  Wait(0.5);
  // Half of the way to 4 after half a second; two seconds later the birds are back at 0, resting
  // before the next crossing.
  EXPECT_NEAR(x(), 2, 0.3f);
  Wait(2);
  EXPECT_EQ(x(), 0);
  WaitUntil([&] { return x() > 1; }, 4);
}

TEST_F(EffectTest, CloudsComeRoundAgainButALoneOneGoes) {
  Object& sky =
      Make(R"(<CloudsHandler cloudObject="Effects/Cloud" cloudsNames="cloud1" numofClouds="2" toPos="-3"
                                       createPos="3" gapBetweenClouds="2" cloudSpeed="1"/>)");
  const Ref<Object> lone = Make("<CloudsScript/>");
  Wait(1);
  ASSERT_EQ(sky.Children().size(), 2);
  // The first cloud has gone one unit from createPos in one second, 3 - 1 = 2. The second is
  // already further along, one unit short of toPos.
  EXPECT_NEAR(sky.Children()[0]->transform().LocalPosition().x, 2, 0.1f);
  EXPECT_NEAR(sky.Children()[1]->transform().LocalPosition().x, -2, 0.1f);
  EXPECT_TRUE(sky.GetComponentInChildren<SpriteRenderer>()->GetSprite());
  sky.GetComponent<CloudsHandler>()->RemoveSprite();
  EXPECT_FALSE(sky.GetComponentInChildren<SpriteRenderer>()->GetSprite());

  Wait(14);
  // The lone cloud has no handler to bring it round. It still exists after 15 seconds in all and
  // is gone by 15.3, when the Ref tests false.
  EXPECT_TRUE(lone);
  Wait(0.3);
  EXPECT_FALSE(lone);
}

TEST_F(EffectTest, AShaftOfLightKeepsBreathingAtNewPaces) {
  const Object& shaft = *scene().Instantiate("Effects/Shaft");
  EXPECT_EQ(shaft.GetComponent<SpriteRenderer>()->GetMaterial().blend, Blend::Additive);
  const auto& breath = *shaft.GetComponent<CurveTweenScale>();
  Wait();
  const float first = breath.duration();
  // Waiting past the end of the first breath shows that the tween starts again instead of
  // switching off, and with another duration.
  Wait(first + 0.1);
  EXPECT_TRUE(breath.Enabled());
  EXPECT_NE(breath.duration(), first);
}

TEST_F(EffectTest, BlurNeedsAMaterial) {
  auto& blur = *Make("<BlurEffect/>").GetComponent<BlurEffect>();
  blur.ApplyBlur(nullptr, 40);
  EXPECT_EQ(TakeErrors().size(), 1);
  Material material;
  blur.ApplyBlur(&material);
  EXPECT_EQ(material.program, Program::Blur);
  EXPECT_FLOAT_EQ(material.blurAmount, 0.0015f);
}

}  // namespace
}  // namespace hm
