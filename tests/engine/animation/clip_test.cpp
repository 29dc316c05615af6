/*
 * Plays clips, animator states and coded motions on small objects built from XML, and compares
 * positions, states and notes after a set time. ClipProbe receives the clip's calls: it strings
 * together the events it hears and keeps the last level a track gave it. The numbers rest on
 * frames of 1/30 s.
 */
#include "engine/animation/animator.h"
#include "engine/animation/clip_animation.h"
#include "engine/animation/motions.h"
#include "engine/scene/fields.h"
#include "support/engine_test.h"

namespace hm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using ClipTest = EngineTest;

struct ClipProbe : Component {
  void Describe(Fields& fields) override {
    fields.Handler("Note", this, &ClipProbe::Note);
    fields.Handler("SetLevel", this, &ClipProbe::SetLevel);
  }
  void Note(std::string text) { notes += text; }
  void SetLevel(float value) { level = value; }

  std::string notes;
  float level = 0;
};
HM_COMPONENT(ClipProbe);

TEST_F(ClipTest, EachWrapModePosesAndRaisesEveryEventOncePerPass) {
  // After 1.7 s of a 1 s clip, once rests at 10, loop is at 0.7 and so at 7, and pingPong is on
  // its way back at 0.3 and so at 3. The step that wraps a loop raises the start note before the
  // end note, and the way back passes the middle note a second time.
  const struct {
    const char* wrap;
    float x;
    const char* notes;
    bool playing;
  } kCases[] = {{"once", 10, "<|>", false}, {"loop", 7, "<|<>|", true}, {"pingPong", 3, "<|>|", true}};
  for (const auto& expected : kCases) {
    SCOPED_TRACE(expected.wrap);
    Object& object = *Make(fmt::format(R"x(<Object><ClipProbe/><ClipAnimation playOnEnable="true">
      <Clip name="Slide" wrap="{}">
        <Track target="." property="x" ease="linear" keys="0 0, 1 10"/>
        <Track set="SetLevel" ease="step" keys="0 1, 0.5 2"/>
        <Event call="Note(&lt;)"/> <Event time="0.5" call="Note(|)"/> <Event time="1" call="Note(>)"/>
      </Clip></ClipAnimation></Object>)x",
                                       expected.wrap));
    WaitSeconds(1.7);
    EXPECT_NEAR(object.transform().LocalPosition().x, expected.x, 1e-3);
    EXPECT_EQ(object.GetComponent<ClipProbe>()->level, expected.x > 5 ? 2 : 1);
    EXPECT_EQ(object.GetComponent<ClipProbe>()->notes, expected.notes);
    EXPECT_EQ(object.GetComponent<ClipAnimation>()->IsPlaying(), expected.playing);
  }
}

TEST_F(ClipTest, AnAnimatorFollowsTriggersFlagsAndClipEnds) {
  Object& cue = *Make(R"(<Object><Animator>
    <State name="Hidden"/>
    <State name="Appearing" next="Visible"><Track target="." property="y" ease="linear" keys="0 0, 1 1"/></State>
    <State name="Visible"/>
    <Transition from="Hidden" to="Appearing" trigger="appear"/>
    <Transition to="Hidden" if="done" unless="hovered"/>
  </Animator></Object>)");
  Animator& animator = *cue.GetComponent<Animator>();
  animator.SetSpeed(2);
  animator.SetTrigger("appear");
  Frames(6);
  // Disabling the component keeps its place: six frames at speed 2 made 0.4, which is held for 30
  // frames, and nine more add the missing 0.6.
  animator.SetEnabled(false);
  Frames(30);
  EXPECT_NEAR(cue.transform().LocalPosition().y, 0.4, 1e-4);
  animator.SetEnabled(true);
  Frames(9);
  EXPECT_TRUE(animator.IsInState("Visible"));

  animator.SetBool("done", true);
  animator.SetBool("hovered", true);
  Frames();
  EXPECT_TRUE(animator.IsInState("Visible"));
  animator.SetBool("hovered", false);
  Frames();
  // With done still set, a leftover trigger would soon be hidden by the way back to Hidden, so the
  // flag is cleared first.
  animator.SetBool("done", false);
  Frames();
  EXPECT_TRUE(animator.IsInState("Hidden")) << "the trigger was used up";

  animator.SetTrigger("appear");
  Frames();
  // Switching off the whole object, unlike the component alone, sends the animator back to Hidden.
  cue.SetActive(false);
  cue.SetActive(true);
  EXPECT_TRUE(animator.IsInState("Hidden"));
}

TEST_F(ClipTest, AnUnknownStateIsAnErrorOfTheTemplate) {
  EXPECT_EQ(Make(R"(<Object><Animator><State name="A" next="B"/></Animator></Object>)"), nullptr);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no state \"B\"")));
}

TEST_F(ClipTest, AMoveEndsOnItsWorldTargetAndAShakeWhereItBegan) {
  Object& panel = *Make(R"(<Object scale="2"><Object name="Panel" position="1 0"/></Object>)")->Find("Panel");
  int completions = 0;
  // The parent's scale of 2 puts the panel at x = 2 in the world, so the move is purely upwards. A
  // quarter of its 2 s gives 8 / 4 = 2.
  panel.GetOrAddComponent<PanelMove>().MoveTo({2, 8, 0}, 2, {nullptr, [&] { ++completions; }});
  WaitSeconds(0.5);
  EXPECT_NEAR(panel.transform().Position().y, 2, 1e-4);
  WaitSeconds(2);
  EXPECT_EQ(completions, 1);

  panel.GetOrAddComponent<PositionShake>().Shake({0.3f, 0, 0}, 1);
  Frames(5);
  EXPECT_NE(panel.transform().Position().x, 2);
  WaitSeconds(1);
  EXPECT_EQ(panel.transform().Position(), Vec3(2, 8, 0));
}

}  // namespace
}  // namespace hm
