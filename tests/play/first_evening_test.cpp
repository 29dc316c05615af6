// The real story, by taps alone: from the first start to a save, and back into it after a restart.
#include "support/game_test.h"

namespace hm {
namespace {

class FirstEveningTest : public GameTest {
 protected:
  // Waits for a line that has been typed and asks for a tap.
  StoryView LineAtRest() {
    WaitUntil([&] {
      const auto story = ObserveStory();
      return story && story->state == "IDLE" && !story->line.empty() && HasControl("SaveButton");
    });
    return *ObserveStory();
  }
  StoryView NextLine() {
    Click("DialogueBox");
    return LineAtRest();
  }
};

TEST_F(FirstEveningTest, LoadReturnsToTheSavedLineAndContinueToTheAutoSavedOne) {
  Start();
  Click("NewGameButton");
  LineAtRest();
  Wait(11);
  const StoryView autoSaved = NextLine();
  const StoryView saved = NextLine();
  ASSERT_NE(saved.idx, autoSaved.idx);

  Click("SaveButton");
  Click("Slot0");
  Click("ExitButton");
  Click("YesButton");
  WaitUntil([&] { return HasControl("ContinueButton"); });
  Click("ExitButton");
  Click("YesButton");
  ASSERT_TRUE(driver().HasQuit());

  Restart();
  Click("LoadButton");
  Click("Slot0");
  Click("YesButton");
  EXPECT_EQ(LineAtRest().line, saved.line);

  Click("ExitButton");
  Click("YesButton");
  Click("ContinueButton");
  EXPECT_EQ(LineAtRest().line, autoSaved.line);
}

}  // namespace
}  // namespace hm
