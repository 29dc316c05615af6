/*
 * Drives the popup service inside a running game: the tests open canvases, toasts, videos and the
 * fade cover, send keys, clicks and taps, and let time pass with Wait. Callbacks append to
 * m_notes, so the order and number of answers show up in one list. What is open, shown or heard is
 * then read back from the game.
 */
#include "engine/ui/canvas.h"
#include "media/popups/popup_service.h"
#include "media/popups/vn_toast_script.h"
#include "media/text/sql_text.h"
#include "media/tweens/tween_fade.h"
#include "support/game_test.h"
#include "support/pixels.h"

namespace hm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PopupTest : public GameTest {
 protected:
  void SetUp() override {
    Start("EmptyScene");
    Service::Get<SqlText>().Init();
  }

  static PopupService& popups() { return Service::Get<PopupService>(); }

  // The text is captured by value because the action runs after the argument is gone.
  KorvAction Note(std::string note) {
    return {nullptr, [this, note](const KorvArgs&) { m_notes.push_back(note); }};
  }
  // One entry tells both which popup answered and how, as in "second no". The result is
  // dereferenced at once, so the canvas must have been created.
  Object& Ask(const std::string& question) {
    return *popups().ShowConfirmationCanvas(question, Note(question + " yes"), Note(question + " no"));
  }
  // The duration can also be one of the VNToastScript mode constants, which give a toast that
  // stays.
  void Toast(std::string_view text, float duration) {
    popups().ShowToast(text, "GameNotification/Circle_Auto", duration);
  }

  std::vector<std::string> m_notes;
};

TEST_F(PopupTest, ButtonsAndTheBackKeyAnswerTheTopPopupOnly) {
  Ask("first");
  Ask("second");
  popups().ShowNotificationCanvas("notice", "Very well", Note("read"));
  // Leaves no entry: the notice on top does not answer to the key, and the questions beneath it
  // must not receive it.
  Key("Escape");
  Click("Very well");
  Key("Escape");
  Click("Yes");
  Key("Escape");
  EXPECT_THAT(m_notes, ElementsAre("read", "second no", "first yes"));
  EXPECT_THAT(ObservePopups(), IsEmpty());
  EXPECT_EQ(Ask("fourth").GetComponent<Canvas>()->Order(), 1005);
}

TEST_F(PopupTest, AnEntryLeavesWithItsObjectAndClosingTouchesNoOther) {
  Object& bottom = Ask("bottom");
  Object& middle = Ask("middle");
  const Ref<Object> kept = Ask("kept");
  Ask("gone").Destroy();
  // A button inside a popup is not itself an entry, so this closes nothing.
  popups().Close(*middle.Find("YesButton"));
  popups().Close(middle);
  // Four were opened; "gone" left with its object and "middle" was closed, which leaves "bottom"
  // and "kept".
  EXPECT_EQ(popups().CurrentLayer(), 2);
  popups().CloseTopestPopup();
  Wait();
  EXPECT_FALSE(kept);

  Object& screen = Ask("screen");
  Ask("its question");
  popups().CloseWithThoseAbove(screen);
  ASSERT_EQ(popups().CurrentLayer(), 1);
  EXPECT_EQ(popups().OpenPopups()[0].object, &bottom);
  popups().CloseTopestPopup();
  // The stack is already empty here, and the call must tolerate that.
  popups().CloseTopestPopup();
  EXPECT_EQ(popups().CreateUiLayer("NoSuchCanvas", true, true), nullptr);
  EXPECT_EQ(popups().CurrentLayer(), 0);
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("NoSuchCanvas")));
}

TEST_F(PopupTest, AMarkedPopupClosesWithTheOneJustAboveIt) {
  popups().AddToCloseQueue(Ask("marked"));
  Ask("between");
  Ask("top");
  // "top" is not directly above the marked popup, so it goes alone and two remain. Closing
  // "between" then takes "marked" along.
  popups().CloseTopestPopup();
  EXPECT_EQ(popups().CurrentLayer(), 2);
  popups().CloseTopestPopup();
  EXPECT_EQ(popups().CurrentLayer(), 0);
}

TEST_F(PopupTest, TheBackKeyGoesToTheStoryScreenThenThePopupThenTheTitle) {
  bool storyScreenOpen = true;
  // The first hook returns true once, which uses up the first key press; from then on it returns
  // false and the key goes on to the popup, then to the title hook.
  PopupService::Hooks() = {[&] { return std::exchange(storyScreenOpen, false); },
                           [this] { m_notes.push_back("title"); }};
  Ask("popup");
  Key("Escape");
  EXPECT_THAT(m_notes, IsEmpty());
  Key("Escape");
  Key("Escape");
  EXPECT_THAT(m_notes, ElementsAre("popup no", "title"));
}

TEST_F(PopupTest, TheCoverCallsBackOnceAndTheLastFadeDecides) {
  popups().ForceTransitionBlocking(true);
  Ask("question");
  popups().FadeIn(0, Note("black"));
  Wait(0.5);
  EXPECT_THAT(Shot().At(640, 300), LooksLike({0, 0, 0}, 0));
  TweenFade& cover = popups().FadeComponent();
  // Runs the fade directly on the cover, and the finished "black" callback must not be called
  // again by it.
  cover.StartRoutine(cover.FadeOutRoutine(1));
  Wait(1);
  EXPECT_THAT(m_notes, ElementsAre("black"));

  popups().FadeIn(1, Note("overtaken"));
  Wait(0.2);
  popups().FadeOut(1, Note("clear"));
  // The fade out starts from the alpha reached after 0.2 s, not from full black, and the overtaken
  // fade in never calls back.
  EXPECT_LT(cover.alpha(), 0.3f);
  Wait(2);
  EXPECT_EQ(cover.alpha(), 0);
  Click("NoButton");
  EXPECT_THAT(m_notes, ElementsAre("black", "clear", "question no"));
}

TEST_F(PopupTest, TimedToastsStayTheirTimeAndTheirObjectsAreUsedAgain) {
  Toast("short", 1);
  Toast("long", 3);
  Wait(3.5);
  EXPECT_THAT(Texts(), ElementsAre("long"));
  Toast("later", 1);
  Wait(0.2);
  EXPECT_THAT(Texts(), ElementsAre("long", "later"));
  Wait(2);
  EXPECT_THAT(Texts(), IsEmpty());

  // A toast whose image is not found logs an error and is still shown after 5 s, although its
  // duration is 1.
  popups().ShowToast("no icon", "Nothing", 1);
  Wait(5);
  EXPECT_THAT(Texts(), ElementsAre("no icon"));
  EXPECT_THAT(TakeErrors(),
              testing::Contains("Error while initializing Toast image not found. Image:Nothing"));
  // Four toasts needed two objects, since no more than two were visible together.
  EXPECT_THAT(scene().FindComponents<VNToastSingleNotifScript>(), testing::SizeIs(2));
}

TEST_F(PopupTest, EachModeHasOneToastThatStaysUntilRemoved) {
  Toast("auto", VNToastScript::kAutoMode);
  Toast("auto again", VNToastScript::kAutoMode);
  Toast("skip", VNToastScript::kSkipMode);
  Toast("run", VNToastScript::kMinigame);
  Toast("hide", VNToastScript::kMinigame);
  Wait(10);
  // A second automatic toast leaves the first text in place, whereas a second minigame toast
  // replaces it.
  EXPECT_THAT(Texts(), ElementsAre("auto", "skip", "hide"));
  popups().ToastObject().ForceDisappearNotification(VNToastScript::kSkipMode);
  // No toast here has mode 5, so nothing else disappears.
  popups().ToastObject().ForceDisappearNotification(5);
  Wait(0.5);
  EXPECT_THAT(Texts(), ElementsAre("auto", "hide"));
}

TEST_F(PopupTest, AVideoIsSkippedByASecondTouchOnlyWhileTheHintShows) {
  popups().ShowVideoCanvas("openingsmall", Note("ended"));
  Wait(1);
  EXPECT_THAT(Sounds(), ElementsAre("openingsmall"));
  Tap(640, 360);
  // The hint is still up 5.5 s into the film and gone at 7 s. The next tap therefore only brings
  // it back, and the one after that skips.
  Wait(4.5);
  EXPECT_TRUE(Shows("skip"));
  Wait(1.5);
  EXPECT_FALSE(Shows("skip"));
  Tap(640, 360);
  Wait(1);
  EXPECT_THAT(m_notes, IsEmpty());
  Tap(640, 360);
  Wait(0.1);
  EXPECT_THAT(m_notes, ElementsAre("ended"));
  EXPECT_THAT(ObservePopups(), IsEmpty());
  EXPECT_THAT(Sounds(), IsEmpty());
}

// The film's captions are in its pictures, so each Chinese has a film of its own; Russian has none and plays
// the English one.
TEST_F(PopupTest, AVideoPlaysInTheLanguageOfTheTexts) {
  using enum SqlText::Language;
  const std::pair<SqlText::Language, const char*> films[] = {{ENGLISH, "openingsmall"},
                                                             {TRADITIONALCHINESE, "openingsmall.ZH"},
                                                             {SIMPLIFIEDCHINESE, "openingsmall.CN"},
                                                             {RUSSIAN, "openingsmall"}};
  for (const auto& [language, film] : films) {
    Service::Get<SqlText>().ChangeLanguage(language);
    popups().ShowVideoCanvas("openingsmall", Note("ended"));
    Wait(0.5);
    EXPECT_THAT(Sounds(), ElementsAre(film));
    // Ends the film before the next round, which expects a single sound.
    Key("Escape");
    Wait(0.5);
  }
}

TEST_F(PopupTest, EveryOtherEndOfAVideoCallsBackOnceAndClosesItAlone) {
  popups().ShowVideoCanvas("openingsmall", Note("back key"));
  Key("Escape");
  Wait(0.1);
  popups().ShowVideoCanvas("missing", Note("failed"));
  Wait(0.1);
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith("Failed to play video: ")));

  // The callback opens a popup while the video is ending. Closing the video must remove its own
  // entry and not whatever is on top by then.
  popups().ShowVideoCanvas("openingsmall", {nullptr, [this](const KorvArgs&) { Ask("played out"); }});
  WaitUntil([this] { return Shows("played out"); }, 120);
  EXPECT_THAT(ObservePopups(), ElementsAre("MobileConfirmationCanvas"));
  EXPECT_THAT(m_notes, ElementsAre("back key", "failed"));
}

}  // namespace
}  // namespace hm
