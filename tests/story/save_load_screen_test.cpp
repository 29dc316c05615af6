/*
 * Saves and loads through the pages of slots by taps, and checks that a slot's label, state file
 * and screenshot agree with what the screen shows. The tests start in a running story of three
 * lines, so the line on show tells which state was loaded. Slots are numbered from zero across
 * pages of nine, while the screen shows numbers from one. Failures are made by overwriting,
 * removing or refusing the files under the open screen, and the running story must survive them.
 */
#include "engine/io/files.h"
#include "engine/io/usage_events.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "framework/services/d.h"
#include "framework/services/local_path.h"
#include "story/screen_test.h"
#include "support/pixels.h"

namespace hm {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

class SaveLoadScreenTest : public ScreenTest {
 protected:
  void SetUp() override { NewGame(); }

  // The slot's number is appended straight to the path, with no separator or extension.
  static std::string SlotFile(int slot) { return GameStateManager::GameStatePath() + std::to_string(slot); }
  static std::string ScreenshotPath(int slot) {
    return fmt::format("{}/PrintScreenImage/save_slot_{}", LocalPath::GameStatePath(), slot);
  }
  static std::optional<std::string> Screenshot(int slot) { return ReadFile(ScreenshotPath(slot)); }
  static std::string Label(int slot) { return GameUtility::GetGameData().getSaveData(slot); }

  // The wait gives whatever the tap sets off a moment to happen before a test looks at the files.
  void Choose(std::string_view screen, std::string_view slot) {
    Click(screen);
    Click(slot);
    Wait(0.1);
  }
};

TEST_F(SaveLoadScreenTest, ASlotSavedByTapsLoadsAfterARestart) {
  Next();
  Click("SaveButton");
  Click("Page3");
  // Page 3 begins after two pages of nine, so this is slot 2 * 9 + 5 = 23, shown as "No. 24".
  Click("Slot5");
  Wait(0.1);
  EXPECT_THAT(ObservePopups(), IsEmpty());
  EXPECT_THAT(Label(23), StartsWith("ChapterIsabella_"));
  // The label is a name and a Unix time joined by an underscore; the time may be two seconds off
  // the engine's clock.
  EXPECT_NEAR(std::stod(Split(Label(23), '_').at(1)), engine().clock().UnixTime(), 2);
  EXPECT_EQ(Bitmap::MeasureFile(Screenshot(23).value()), IVec2(160, 90));
  EXPECT_THAT(engine().usageEvents().Recent(), Contains(UsageEvent{"Save", {{"slotid", "23"}}}));

  // After a restart the load screen must open on page 3 by itself, as no page is clicked before
  // "No. 24" is expected.
  Boot();
  NewGame();
  Click("LoadButton");
  EXPECT_TRUE(Shows("No. 24"));
  EXPECT_TRUE(Named("Slot5/Screenshot").ActiveInHierarchy());
  Click("Slot5");
  Click("YesButton");
  EXPECT_FALSE(HasControl("Slot5"));
  WaitForStory();
  // The new game stood at "one", so "two" can only have come from the slot.
  EXPECT_EQ(Line(), "two");
}

TEST_F(SaveLoadScreenTest, ThePagesEndAtOneAndTen) {
  // A stored page beyond the last must be brought back to page 10, which ends at No. 90.
  // NextButton does nothing there and its icon is dimmed. One page back begins at 8 * 9 + 1 = 73.
  prefs().SetInt(PrefKey("save_currentpage"), 99);
  Click("LoadButton");
  Click("NextButton");
  EXPECT_TRUE(Shows("No. 90"));
  EXPECT_FLOAT_EQ(Get<Image>("NextButton/Icon").Alpha(), 0.4f);
  Click("PreviousButton");
  EXPECT_TRUE(Shows("No. 73"));
  EXPECT_EQ(Get<Image>("NextButton/Icon").Alpha(), 1);

  Click("Page1");
  // Going back from page 1 must stay there, so Slot0 is still slot 0 in the usage event. The slot
  // is empty, and tapping it opens no question over the screen.
  Click("PreviousButton");
  Click("Slot0");
  EXPECT_THAT(ObservePopups(), ElementsAre("MobileSaveLoadCanvas"));
  EXPECT_EQ(engine().usageEvents().Recent().back(), (UsageEvent{"Load", {{"slotid", "0"}}}));
  Click("CloseButton");
  Click("SaveButton");
}

TEST_F(SaveLoadScreenTest, AUsedSlotChangesOnlyWhenAgreedAndWritten) {
  Choose("SaveButton", "Slot0");
  // Takes the label, the state file and the screenshot together, so that a save which replaced
  // just one of them is noticed.
  const auto slot = [] { return std::tuple(Label(0), ReadFile(SlotFile(0)), Screenshot(0)); };
  const auto before = slot();
  // Another line and a later time make sure that a new save would differ from the old one. The
  // label carries the time, and the last check relies on that.
  Next();
  Wait(2);

  Choose("SaveButton", "Slot0");
  Click("NoButton");
  {
    // Only paths that begin with the slot's state file fail. The screenshot has a path of its own
    // and could still be written, yet it must remain the old one.
    const FileFaults full(
        [](std::string_view, const std::string& path) { return path.starts_with(SlotFile(0)); });
    Click("Slot0");
    Click("YesButton");
    ExpectNotice("could not be saved");
  }
  EXPECT_THAT(TakeErrors(), Not(IsEmpty()));
  EXPECT_TRUE(slot() == before);

  Click("Slot0");
  Click("YesButton");
  EXPECT_NE(Label(0), std::get<0>(before));
}

TEST_F(SaveLoadScreenTest, ADamagedOrMissingSlotLeavesTheStoryAndTheFileAsTheyAre) {
  Choose("SaveButton", "Slot0");
  Next();
  // A load that went through would put another player object in place, so the address is kept to
  // show that this one stayed.
  const GamePlayer* const playing = &GameUtility::GetGamePlayer();

  WriteFile(SlotFile(0), "damaged");
  Choose("LoadButton", "Slot0");
  Click("YesButton");
  ExpectNotice("damaged");
  EXPECT_EQ(ReadFile(SlotFile(0)), "damaged");

  // The label outlives the file, so the slot can still be tapped. The notice must come at once,
  // with no question before it.
  RemoveFile(SlotFile(0));
  Click("Slot0");
  ExpectNotice("could not be found");
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("ERROR Trying to load non existing slot:0")));

  Click("CloseButton");
  // The story stood at "two" and the slot at "one", so reaching "three" with one step shows that
  // neither failed load moved it.
  Next();
  WaitForLine("three");
  EXPECT_EQ(&GameUtility::GetGamePlayer(), playing);
}

// Whatever the size of its file, a screenshot is held no larger than its slot shows it, at this window's
// scale; one that would have to be read whole at once is refused with a warning that names it, and its slot
// shows without it. The game's own is held as it was written.
TEST_F(SaveLoadScreenTest, AScreenshotIsHeldNoLargerThanItsSlotShowsIt) {
  // The slots are saved first so that they count as used, and then three of the screenshots are
  // replaced underneath. Slot 2 keeps the game's own.
  for (const char* slot : {"Slot0", "Slot1", "Slot2", "Slot3"}) Choose("SaveButton", slot);
  WriteFile(ScreenshotPath(0), OneColourPng(IVec2(4096), {40, 160, 90, 255}));
  WriteFile(ScreenshotPath(1), OneColourPng(IVec2(4096), {40, 160, 90, 255}, true));
  // One byte over the limit: 16 * 1048576 + 1 = 16777217, the number the warning must give.
  WriteFile(ScreenshotPath(3), std::string((16 << 20) + 1, 'x'));
  Click("LoadButton");
  Shot();
  const auto held = [&](int slot) {
    const Image& screenshot = Get<Image>(fmt::format("Slot{}/Screenshot", slot));
    // A size of zero stands for a slot without a sprite, which is what the two refused files must
    // leave.
    return screenshot.GetSprite() ? screenshot.GetSprite()->GetTexture()->StoredSize() : IVec2(0);
  };
  const float shown = Get<RectTransform>("Slot0/Screenshot").ScreenRect().Size().x;
  EXPECT_NEAR(held(0).x, shown, 1);
  EXPECT_EQ(held(0).y, held(0).x);
  EXPECT_EQ(held(1), IVec2(0));
  EXPECT_FALSE(Named("Slot1/Screenshot").ActiveSelf());
  EXPECT_EQ(held(2), IVec2(160, 90));
  EXPECT_EQ(held(3), IVec2(0));

  // The log has to be written out before its file can be read.
  D::SaveLog();
  const std::string log = ReadFile(m_data / "Log/Log.txt").value_or("");
  EXPECT_THAT(log, HasSubstr(ScreenshotPath(1) + ": 4096x4096 pixels, too many to read at once"));
  EXPECT_THAT(log,
              HasSubstr(ScreenshotPath(3) +
                        ": the screenshot cannot be shown: it holds 16777217 bytes, more than the 16777216"));
}

}  // namespace
}  // namespace hm
