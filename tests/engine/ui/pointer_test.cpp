/*
 * Checks which object the pointer meets and which events that object then hears. The hit tests lay
 * various covers over a button and ask what is found at the middle of the screen. The event tests
 * connect a word to each signal of a PointerEvents, play a gesture and compare the words collected
 * in m_heard. The last one checks which texts and labels are reported as readable.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/control.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test.h"

namespace hm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Vec2 kMiddle{960, 540};

class PointerTest : public UiTest {
 protected:
  std::string HitAt(Vec2 point) {
    const Object* const hit = engine().ui().HitTest(point);
    return hit ? hit->Name() : "";
  }

  void Listen(std::string_view name) {
    PointerEvents& events = Get<PointerEvents>(name);
    const std::pair<Signal<>*, const char*> all[] = {{&events.onEnter, "enter "},
                                                     {&events.onExit, "exit "},
                                                     {&events.onDown, "down "},
                                                     {&events.onUp, "up "},
                                                     {&events.onClick, "click "}};
    for (const auto& [event, word] : all) event->Connect(nullptr, [this, word] { m_heard += word; });
  }
  // Empties the record as it is read, so that each check sees only what happened since the one
  // before.
  std::string Heard() { return std::exchange(m_heard, {}); }

  std::string m_heard;
};

TEST_F(PointerTest, TheHitTestFindsWhatCoversAButton) {
  // The bar at 90 degrees reaches the middle only because it is turned. The one at 45 degrees
  // passes about 71 away, though its upright bounding box contains the middle, so the hit test
  // must use the true shape. Being flat in z does not hide an object, but a scale of 0 does.
  const std::pair<const char*, const char*> cases[] = {
      {R"(<Object name="Cover"><Image/></Object>)", "Cover"},
      {R"(<Object name="Cover"><Blocker/></Object>)", "Cover"},
      {R"(<Object name="Cover" scale="1 1 0"><Image/></Object>)", "Cover"},
      {R"(<Object name="Cover" angle="90"><Rect size="400 10" position="0 150"/><Image/></Object>)", "Cover"},
      {R"(<Object name="Cover" angle="45"><Rect size="400 10" position="0 100"/><Image/></Object>)",
       "Button"},
      {R"(<Object name="Cover" scale="0"><Image/></Object>)", "Button"},
      {R"(<Object name="Cover"><Image catches="false"/></Object>)", "Button"},
      {R"(<Object name="Cover"><Image color="#00000000"/></Object>)", "Button"},
      {R"(<Object name="Cover"><Text text="Words"/></Object>)", "Button"},
      {R"(<Object><CanvasGroup catches="false"/><Object><Blocker/></Object></Object>)", "Button"},
      {R"(<Object><CanvasGroup alpha="0"/><Object><Blocker/></Object></Object>)", "Button"},
      {R"(<Object><Rect anchor="left" size="10"/><Mask/><Object><Rect size="4000"/><Image/></Object></Object>)",
       "Button"},
      {R"(<Object><Canvas order="-1"/><Image/></Object>)", "Button"},
      {R"(<Object><Canvas order="1" enabled="false"/><Image/></Object>)", "Button"},
      {R"(<Object name="Cover"><Canvas order="1"/><Image/></Object>)", "Cover"},
  };
  for (const auto& [cover, expected] : cases) {
    // The cover comes after the button among the children, so it lies in front unless a canvas
    // order says otherwise.
    Show(std::string(R"(<Object name="Button"><Rect size="100"/><Button/></Object>)") + cover);
    EXPECT_EQ(HitAt(kMiddle), expected) << cover;
    // The comparison gives 1 or 0: a button under a cover must not be listed as reachable either.
    EXPECT_EQ(Reachable().size(), expected == std::string("Button")) << cover;
    Named("Canvas").Destroy();
  }
}

TEST_F(PointerTest, AClickBeginsAndEndsOnTheSameObjectOrItsChildren) {
  Show(R"(<Object name="Pad"><Rect size="200"/><PointerEvents/>
            <Object><Rect size="50"/><Image/></Object></Object>)");
  Listen("Pad");
  Down(kMiddle);
  // This leaves the child, which ends 25 from the middle, but not the pad, which ends at 100. The
  // pad hears no exit, and the click still counts.
  MoveTo(kMiddle + 80.f);
  Up();
  EXPECT_EQ(Heard(), "enter down up click ");

  Down(kMiddle);
  MoveTo({0, 0});
  Up();
  // The release goes to the object that was pressed, even with the pointer elsewhere, but makes no
  // click there.
  EXPECT_EQ(Heard(), "down exit up ");

  Down({0, 0});
  MoveTo(kMiddle);
  Up();
  // A press that began outside gives the pad neither an up nor a click.
  EXPECT_EQ(Heard(), "enter ");
}

TEST_F(PointerTest, ATapWithinOneFrameClicksWhereItFell) {
  Show(R"(<Object name="Pad"><Rect size="200"/><PointerEvents/></Object>)");
  Listen("Pad");
  m_input.SetPointerButton(PointerButton::Primary, true);
  m_input.SetPointerButton(PointerButton::Primary, false);
  // Both changes of the button wait for this frame, which handles only the press. The release
  // follows in the next frame and still clicks the pad, though the pointer has gone by then.
  MoveTo(kMiddle);
  EXPECT_EQ(Heard(), "enter down ");
  MoveTo({0, 0});
  EXPECT_EQ(Heard(), "up click ");
}

TEST_F(PointerTest, AHandlerMayBeHiddenOrDestroyedUnderTheFinger) {
  Show(R"(<Object name="Pad"><PointerEvents/></Object>)");
  Listen("Pad");
  Down(kMiddle);
  // Hiding forgets both the press and the hover without any event. Once shown again, the pad is
  // entered afresh, and the release means nothing to it.
  Named("Pad").SetActive(false);
  Named("Pad").SetActive(true);
  Up();
  EXPECT_EQ(Heard(), "enter down enter ");

  // The object goes away in the middle of its own signal, so no up or click may follow. No enter
  // is heard because the pointer never left the pad.
  Get<PointerEvents>("Pad").onDown.Connect(nullptr, [this] { Named("Canvas").Destroy(); });
  Tap(kMiddle);
  EXPECT_EQ(Heard(), "down ");
}

TEST_F(PointerTest, ADisabledButtonSwallowsTheTap) {
  Show(R"(<Object name="Pad"><PointerEvents/>
            <Object name="Group"><CanvasGroup/><Object name="Button"><Button/></Object></Object></Object>)");
  Listen("Pad");
  Get<Button>("Button").onClick.Connect(nullptr, [this] { m_heard += "button "; });
  Tap(kMiddle);
  // The enter reaches the parent too, but the button keeps the press and the click to itself.
  EXPECT_EQ(Heard(), "enter button ");

  Get<CanvasGroup>("Group").SetInteractable(false);
  Tap(kMiddle);
  // The group is switched on again so that the second tap tests the button's own flag alone.
  Get<CanvasGroup>("Group").SetInteractable(true);
  Get<Button>("Button").SetInteractable(false);
  Tap(kMiddle);
  EXPECT_EQ(Heard(), "");
  EXPECT_THAT(Reachable(), IsEmpty());
}

TEST_F(PointerTest, OnlyWhatCanBeReadIsReported) {
  Show(R"(<Object name="Button"><Rect size="300 80"/><Button/>
            <Object name="Typed"><Text text="Кто &lt;b>там&lt;/b>?"/></Object></Object>
          <Object><Text text="clear" color="#ffffff00"/></Object>
          <Object><Rect size="100" position="0 900"/><Text text="off the screen"/></Object>)");
  // Six characters, not bytes, and without the tags: three letters, a space and two letters. The
  // other texts fail by an alpha of 0 and by standing at 540 + 900, above the screen.
  Get<Text>("Typed").SetVisibleCharacters(6);
  EXPECT_THAT(engine().ui().VisibleTexts(), ElementsAre("Кто та"));
  EXPECT_EQ(engine().ui().ReachableControls().at(0).label, "Кто та");
}

}  // namespace
}  // namespace hm
