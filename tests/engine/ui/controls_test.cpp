/*
 * Drives toggles, looks, sliders, dropdowns, scroll views and immediate-mode buttons the way a
 * player would, with a simulated pointer on a 1920 by 1080 screen. A test shows a piece of XML,
 * presses, moves and releases, and then reads the control's value or the screen area of its parts.
 * The pointer stays where the last step left it, so the order of the steps matters. Coordinates
 * count from the bottom left, except inside ImmediateGui, where y runs down from the top.
 */
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_test.h"

namespace hm {
namespace {

using testing::Contains;
using testing::ElementsAre;

using ControlsTest = UiTest;

TEST_F(ControlsTest, AGroupKeepsOneToggleOnAndALoneToggleFlips) {
  Show(R"(<Object name="Group"><ToggleGroup/><Row/>
            <Object name="A"><Rect size="100"/><Toggle on="true"/></Object>
            <Object name="B"><Rect size="100"/><Toggle/></Object></Object>
          <Object name="Lone"><Rect size="100"/><Toggle on="true"/></Object>)");
  std::string heard;
  for (const char* name : {"A", "B", "Lone"}) {
    Get<Toggle>(name).onChange.Connect(nullptr,
                                       [&, name](bool on) { heard += fmt::format("{}={:d} ", name, on); });
  }
  for (const char* name : {"B", "B", "Lone", "Lone"}) Tap(name);
  // The first tap on B turns A off before B goes on. The second changes nothing, since a tap may
  // not leave the group empty, while Lone simply flips twice.
  EXPECT_EQ(heard, "A=0 B=1 Lone=0 Lone=1 ");
  // Code may do what a tap may not, and leave the group with no toggle on.
  Get<Toggle>("B").SetOn(false);
  EXPECT_EQ(Get<ToggleGroup>("Group").Selected(), nullptr);
}

TEST_F(ControlsTest, ALookFollowsItsControlAndGivesTheColourBack) {
  Show(R"(<Object name="Button"><Rect size="100"/><Button/><Image/>
            <Look hover="1 0 0" pressed="0 1 0" disabled="0 0 1"/></Object>)");
  const auto settled = [&] {
    // The colour fades from one state to the next, so it is read only after the fade.
    WaitSeconds(0.3);
    return Get<Image>("Button").ShownColor();
  };
  Down({960, 540});
  EXPECT_EQ(settled(), (Color{0, 1, 0}));
  Up();
  // The pointer still rests on the button after the release, hence the hover colour and not white.
  EXPECT_EQ(settled(), (Color{1, 0, 0}));
  MoveTo({0, 0});
  EXPECT_EQ(settled(), kWhite);
  Get<Button>("Button").SetInteractable(false);
  EXPECT_EQ(settled(), (Color{0, 0, 1}));
}

TEST_F(ControlsTest, ASliderJumpsToThePressAndFollowsBeyondItsEnds) {
  Show(R"(<Object name="Slider"><Rect anchor="bottom-left" size="400 80"/>
            <Slider track="." handle="Knob" min="10" max="20"/>
            <Object name="Knob"><Rect size="20"/></Object></Object>)");
  Down({100, 40});
  // The press lies 100 along a track of 400, a quarter of the way from 10 to 20.
  EXPECT_FLOAT_EQ(Get<Slider>("Slider").Value(), 12.5f);
  EXPECT_THAT(Area("Knob"), Spans(90, 30, 110, 50));
  MoveTo({900, 700});
  EXPECT_EQ(Get<Slider>("Slider").Value(), 20);
}

TEST_F(ControlsTest, ADropdownUnfoldsWhereThereIsRoomAndClosesOnAChoice) {
  m_resources["Item.xml"] = R"(<Object name="Item"><Rect size="0 50"/><Toggle/><Text/></Object>)";
  Show(R"(<Object name="Dropdown"><Rect anchor="bottom-left" size="300 80"/><Text/>
            <Dropdown options="Moth, Wick, Reed" caption="." popup="Popup" list="List" items="Items" item="Item"/>
            <Object name="Popup" active="false"><Canvas order="9"/><PointerEvents onClick="Close"/>
              <Object name="List"><Rect size="10"/>
                <Object name="Items"><Rect anchor="fill-top" fit="height"/><Column/></Object>
          </Object></Object></Object>)");
  Tap("Dropdown");
  // Three items of 50 make a list 150 high. The dropdown stands on the bottom edge of the screen,
  // so the list opens upwards from its top at 80.
  EXPECT_THAT(Area("List"), Spans(0, 80, 300, 230));
  // Reed, the last item, fills the heights 80 to 130.
  Tap({150, 100});
  EXPECT_EQ(Get<Dropdown>("Dropdown").Value(), 2);
  EXPECT_THAT(engine().ui().VisibleTexts(), ElementsAre("Reed"));

  Tap("Dropdown");
  // A tap outside the list reaches the popup, whose onClick closes it without changing the choice.
  Tap({1500, 900});
  EXPECT_THAT(engine().ui().VisibleTexts(), ElementsAre("Reed"));
}

class ScrollTest : public UiTest {
 protected:
  // Ten rows of 100 in a view of 400.
  void SetUp() override {
    Show(
        R"(<Object name="View"><Rect anchor="bottom-left" size="400"/><ScrollRect content="Rows" bar="Bar"/><Mask/>
              <Object name="Rows"><Rect anchor="fill-top" fit="height"/><Column/>
                <Repeat as="i" count="10"><Object name="Row${i}"><Rect size="0 100"/><Button/></Object></Repeat>
              </Object>
              <Object name="Bar"><Rect anchor="fill-right" size="40 0"/><Scrollbar handle="Thumb"/>
                <Object name="Thumb"><Rect/></Object></Object>
            </Object>)");
  }
  // The top of the rows starts level with the top of the view, at 400, and rises as they scroll.
  // The furthest it can go is 1000 - 400 = 600.
  float Scrolled() { return Area("Rows").max.y - 400; }
};

TEST_F(ScrollTest, ADragScrollsInsteadOfClickingAndGlidesToTheEnd) {
  int clicks = 0;
  Get<Button>("Row3").onClick.Connect(nullptr, [&] { ++clicks; });
  Down({100, 50});
  // Five pixels are too few to count as a drag, so the release still clicks Row3, which fills the
  // heights 0 to 100.
  MoveTo({100, 55});
  Up();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Scrolled(), 0);

  Down({100, 50});
  MoveTo({100, 150});
  MoveTo({100, 250});
  EXPECT_FLOAT_EQ(Scrolled(), 200);
  Up();
  WaitSeconds(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(Scrolled(), 600, 0.1);
  EXPECT_THAT(Reachable(), ElementsAre("Row6", "Row7", "Row8", "Row9", "Bar"));
}

TEST_F(ScrollTest, TheWheelAndTheBarMoveIt) {
  // The wheel is turned first because MoveTo runs the frame that uses it, with the pointer already
  // over the view.
  m_input.TurnWheel(-2);
  MoveTo({100, 50});
  EXPECT_FLOAT_EQ(Scrolled(), 240);
  // The view shows 400 of 1000, so the thumb is 0.4 of the bar, 160 long. Scrolling by 240 lowers
  // its top by 96, from 400 to 304.
  EXPECT_THAT(Area("Thumb"), Spans(360, 144, 400, 304));

  Down({380, 300});
  MoveTo({380, 200});
  Up();
  // The thumb moved down by 100, which is 100 / 0.4 = 250 of content on top of the 240.
  EXPECT_NEAR(Scrolled(), 490, 0.1);
}

TEST_F(ScrollTest, ItAllowsForContentThatHasJustChanged) {
  Make(R"(<Object name="Last"><Rect size="0 100"/><Button/></Object>)", &Named("Rows"));
  // No frame has run since the row was added, so the scroll view has to measure its content anew
  // to find the new bottom.
  Get<ScrollRect>("View").SetNormalizedPosition(kY, 0);
  EXPECT_THAT(Reachable(), Contains("Last"));

  // Row9 and Last remain, 200 high in a view of 400, so there is nothing to scroll and the bar
  // hides.
  for (int row = 0; row < 9; ++row) Named(fmt::format("Row{}", row)).Destroy();
  Frames();
  EXPECT_NEAR(Scrolled(), 0, 0.1);
  EXPECT_FALSE(Named("Bar").ActiveSelf());
}

struct ScrolledButton : ImmediateGui {
  void OnGUI() override {
    // The view keeps no state of its own here: the position it returns is handed back to it on the
    // next call.
    position = BeginScrollView({{0, 0}, {200, 200}}, position, {200, 400});
    clicks += Button({{0, 300}, {200, 400}}, "A");
    EndScrollView();
  }

  Vec2 position{0};
  int clicks = 0;
};

TEST_F(ControlsTest, AnImmediateButtonAnswersOnlyWhereItsScrollViewShowsIt) {
  const auto& gui = scene().Create("Tool").AddComponent<ScrolledButton>();
  // The button lies at 300 to 400 in the content, below the 200 that the view shows, so this tap
  // must miss it.
  Tap({100, 1080 - 350});
  // Far more than needed: the position stops at 400 - 200 = 200, which brings the button to 100 to
  // 200 on the screen.
  m_input.TurnWheel(-10);
  MoveTo({100, 1080 - 150});
  EXPECT_EQ(gui.position, Vec2(0, 200));
  EXPECT_EQ(gui.clicks, 0);
  Tap({100, 1080 - 150});
  EXPECT_EQ(gui.clicks, 1);
}

}  // namespace
}  // namespace hm
