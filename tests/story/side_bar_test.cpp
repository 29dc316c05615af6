// The side bar and what stands in the story scene with it: the backlog and the phone.

#include "engine/animation/animator.h"
#include "engine/ui/text.h"
#include "story/screen_test.h"
#include "story/ui/vn_phone_call_script.h"

namespace hm {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using SideBarTest = ScreenTest;

TEST_F(SideBarTest, AModeButtonEndsItsOwnModeAndSwitchesFromTheOther) {
  std::string lines;
  // Fifty lines keep skip mode from reaching the end of the stage while the buttons are tried.
  for (int i = 0; i < 50; ++i) lines += "say vntext='line' name='None'\n";
  Stage(1, lines);
  NewGame();
  // Without this, skipping would stop at the first unread line and fall back to normal mode by
  // itself.
  SetPref("SkipText", 1);
  // The order matters, as each tap starts from the mode the last one left: skip on, off, on again,
  // straight over to auto, then off.
  const std::pair<const char*, VNManager::VNManagerInputMode> taps[] = {
      {"SkipButton", SKIP_MODE}, {"SkipButton", NORMAL_MODE}, {"SkipButton", SKIP_MODE},
      {"AutoButton", AUTO_MODE}, {"AutoButton", NORMAL_MODE},
  };
  for (const auto& [button, mode] : taps) {
    Click(button);
    EXPECT_EQ(story().GetInputMode(), mode) << button;
    EXPECT_EQ(Named("AutoHighlight").ActiveSelf(), mode == AUTO_MODE);
  }
}

TEST_F(SideBarTest, ANewMarkGivesWayToTheLabelAndGoesWhenOpened) {
  NewGame();
  story().NewJournalFound();
  // Hovering shows the label in place of the mark but does not count as opening the journal, so
  // the mark returns when the pointer leaves. After a real opening it must stay away.
  driver().Move(PointOn("JournalButton"));
  EXPECT_TRUE(Shows("Journal"));
  EXPECT_FALSE(Named("NewJournal").ActiveSelf());
  driver().Move({0, 0});
  EXPECT_TRUE(Named("NewJournal").ActiveSelf());

  Click("JournalButton");
  Key("Escape");
  driver().Move({0, 0});
  EXPECT_FALSE(Named("NewJournal").ActiveSelf());
}

TEST_F(SideBarTest, TheControlsHelpOpensAndClosesWithoutAdvancingTheStory) {
  NewGame();
  for (int opening = 0; opening < 2; ++opening) {
    Click("ControlsButton");
    EXPECT_THAT(ObservePopups(), ElementsAre("ControlsCanvas"));
    // This tap lands beside the button while the help is open. If it reached the story, the line
    // would no longer be "one" at the end.
    Tap(10, 400);
    Click("CloseButton");
  }
  EXPECT_EQ(Line(), "one");
}

class BacklogTest : public ScreenTest {
 protected:
  const Object::List& Rows() { return Named("Backlog/Items").Children(); }
  void AddLines(int first, int count) {
    for (int i = first; i < first + count; ++i)
      story().AddLineToBacklogData({.text = fmt::format("line {}.", i)});
  }
};

TEST_F(BacklogTest, ItKeepsTheNewestRowsAndOpensAtTheLast) {
  NewGame();
  // Opening twice must not add rows a second time; there are still two, the separator first.
  Click("BacklogButton");
  Click("CloseButton");
  Click("BacklogButton");
  ASSERT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Rows()[0]->Name(), "BacklogSeparator");
  Click("CloseButton");

  AddLines(0, 248);
  Click("BacklogButton");
  // Drags the list by 400 pixels, far enough to move the newest line out of view. The next opening
  // must go to the end again and not keep this place.
  driver().Down({640, 200});
  driver().Move({640, 600});
  driver().Up();
  EXPECT_FALSE(Shows("line 247."));
  Key("Escape");

  AddLines(248, 100);
  Click("BacklogButton");
  ASSERT_EQ(Rows().size(), 300u);
  EXPECT_EQ(Rows().front()->GetComponent<Text>()->GetText(), "line 48.");
  EXPECT_TRUE(Shows("line 347."));
}

TEST_F(BacklogTest, ARowPlaysItsVoiceUntilThatClipEnds) {
  NewGame();
  // Takes the name of a clip from the built package, so that the test plays a sound that exists
  // there.
  const std::string clip =
      Package::Open(BuildFolder() / "assets/Android/demochapterisabellavf")->Names().at(0);
  story().AddLineToBacklogData({VNBackLogData::Type::Speech, "Who is there?", "Isabella", clip, "Isabella"});
  Click("BacklogButton");
  EXPECT_TRUE(Shows("Isabella: Who is there?"));

  Click("PlayButton");
  WaitUntil([&] { return Sounds() == std::vector{clip}; });
  // The animator gets a moment to follow the sound, both here and after the clip has ended.
  Wait(0.2);
  EXPECT_TRUE(Get<Animator>("BacklogSpeech").IsInState("Playing"));
  WaitUntil([&] { return Sounds().empty(); });
  Wait(0.2);
  EXPECT_FALSE(Get<Animator>("BacklogSpeech").IsInState("Playing"));
}

class PhoneTest : public ScreenTest {
 protected:
  using enum VNPhoneCallScript::CallType;

  void SetUp() override { NewGame(); }
  VNPhoneCallScript& phone() { return Get<VNPhoneCallScript>("PhoneCall"); }
  void Call(VNPhoneCallScript::CallType type, bool forced = false, std::string_view model = "IsabellaPhone") {
    phone().Init("Grandad", model, "CallerGrandad", type, forced);
  }
  // Zero is the phone's place when it is up; a negative height means that it is being put away.
  float Height() { return phone().transform().LocalPosition().y; }
};

TEST_F(PhoneTest, ACallBuzzesUntilItIsAnsweredAndThenIsTimed) {
  Call(Incoming);
  // Nothing may sound at 0.8 seconds, the first buzz must be heard at 1.2, and another at 3.2,
  // which shows that it repeats.
  Wait(0.8);
  EXPECT_THAT(Sounds(), IsEmpty());
  for (const double gap : {0.4, 2.0}) {
    Wait(gap);
    EXPECT_THAT(Sounds(), Contains("PhonevibrateSFX"));
  }
  // Answering must silence the buzzing and start the timer at zero. The two waits below add up to
  // 67.5 seconds, shown as 01:07.
  Call(Talking);
  EXPECT_EQ(Height(), 0);
  EXPECT_TRUE(Shows("00:00"));
  Wait(2);
  EXPECT_THAT(Sounds(), IsEmpty());
  Wait(65.5);
  EXPECT_TRUE(Shows("01:07"));
}

TEST_F(PhoneTest, ANewCallCancelsThePuttingAwayAndAReplayDoesNotSlide) {
  // A forced call is in place at once, so the height is checked without any wait.
  Call(Calling, true, "AshtonPhone/extra");
  EXPECT_EQ(Height(), 0);
  EXPECT_TRUE(Named("Crack").ActiveInHierarchy());

  // The new call arrives while the phone is on its way down. Had the closing gone on, the phone
  // would be lowered or hidden after the second that follows.
  phone().Close(false);
  Wait(0.1);
  EXPECT_LT(Height(), 0);
  Call(Calling);
  Wait(1);
  EXPECT_EQ(Height(), 0);
  EXPECT_TRUE(Shows("Grandad"));

  phone().Close(false);
  Wait(0.4);
  // With a model that has no sprite, the phone must be hidden and the name logged, even though a
  // closing is still under way.
  Call(Calling, false, "NoSuchPhone");
  EXPECT_FALSE(phone().Owner().ActiveSelf());
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("sprite not found. SpriteName:NoSuchPhone")));
}

TEST_F(PhoneTest, HidingTheDialogueBoxNeitherStrandsNorSilencesIt) {
  // Hides the dialogue box for a second in the middle of whatever the phone is doing, then shows
  // it again.
  const auto interrupt = [&] {
    story().UIManager().ToggleUI(false);
    Wait(1);
    story().UIManager().ToggleUI(true);
  };
  // A closing cut off by the hiding must still end with the phone put away, not left halfway.
  Call(Calling, true);
  phone().Close(false);
  interrupt();
  EXPECT_FALSE(phone().Owner().ActiveSelf());

  // An incoming call cut off in the same way must still reach its place and go on buzzing.
  Call(Incoming);
  interrupt();
  Wait(1.2);
  EXPECT_EQ(Height(), 0);
  EXPECT_THAT(Sounds(), Contains("PhonevibrateSFX"));
}

}  // namespace
}  // namespace hm
