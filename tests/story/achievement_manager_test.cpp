/*
 * Checks when achievements are granted, by changing the game-wide record step by step and asking
 * the matching check after each step. A check returns true just at the moment it grants something
 * and false before and afterwards, so the tests compare both its result and the stored unlock. The
 * one for all the others is granted without any check being called, as part of the last claim.
 */
#include "story/achievement_manager.h"

#include "support/story_test.h"

namespace hm {
namespace {

using namespace AchievementManager;

class AchievementTest : public StoryTest {
 protected:
  AchievementTest() { Boot(); }

  static GameData& game() { return GameUtility::GetGameData(); }
  static bool Has(int id) { return game().isAchivementUnlocked(std::to_string(id)); }

  // The win is recorded under the difficulty in force, so the preference has to be set before it.
  void WinMinigame(int number, int difficulty) {
    SetPref("QuickTimeDifficulty", difficulty);
    game().setQTECompleted(fmt::format("{}QTE", number));
  }
};

TEST_F(AchievementTest, EachCountingRuleGrantsOnceAtItsThreshold) {
  const struct {
    int id, needed;
    bool (*check)();
    std::function<void(int)> step;
  } rules[] = {
      {67, 4, CheckAchievementMemoryCollector,
       [](int i) { game().setGalleryUnlocked(fmt::format("CGChapter{0}/CGMemoryFragment{0}", 9 - i)); }},
      {68, 4, CheckAchievementDaredevil,
       [](int i) {
         // Event i gets the value 2, which counts, and event 11-i the value 1, which does not. If
         // both counted, the threshold of 4 would be reached at i = 2.
         game().setGameVNVariable(fmt::format("gameDataQuickTimeEvent{}", 11 - i), 1);
         game().setGameVNVariable(fmt::format("gameDataQuickTimeEvent{}", i), 2);
       }},
      {118, 7, CheckAchievementQTE, [this](int i) { WinMinigame(i, 1); }},
      // The seven wins above were on the other difficulty.
      {119, 7, CheckAchievementQTE, [this](int i) { WinMinigame(9 - i, 0); }},
  };
  for (const auto& rule : rules) {
    SCOPED_TRACE(rule.id);
    for (int i = 1; i <= rule.needed; ++i) {
      rule.step(i);
      EXPECT_EQ(rule.check(), i == rule.needed) << i;
      EXPECT_EQ(Has(rule.id), i == rule.needed) << i;
    }
    // Asking again after the grant gives false.
    EXPECT_FALSE(rule.check());
    WaitUntil([&] { return Shows("Achievement: " + GetAchievementName(rule.id)); });
  }
}

TEST_F(AchievementTest, AChapterIsCompleteWithItsLastIconNode) {
  const std::pair<int, int> chapters[] = {{1, 18}, {2, 32}, {3, 50}, {4, 66}, {5, 88}, {6, 121}, {7, 147}};
  for (const auto& [number, id] : chapters) {
    const std::string chapter = std::to_string(number);
    SCOPED_TRACE(chapter);
    for (const auto& [nodeId, node] : GameUtility::GetBranchTreeData(number)->nodes) {
      // Nodes without an image do not count towards the chapter. Before each unlock the chapter
      // must still be incomplete, so the last icon alone decides.
      if (node.imageId == 0) continue;
      ASSERT_FALSE(CheckAchievementChapterComplete(chapter));
      game().setBranchTreeIconUnlocked(chapter, std::to_string(nodeId));
    }
    // Asked while chapter icons are all unlocked, yet none of these names a chapter; "01" is not
    // taken for "1".
    for (const char* other : {"0", "8", "01", ""}) EXPECT_FALSE(CheckAchievementChapterComplete(other));
    EXPECT_TRUE(CheckAchievementChapterComplete(chapter));
    EXPECT_TRUE(Has(id));
    EXPECT_FALSE(CheckAchievementChapterComplete(chapter));
  }
}

TEST_F(AchievementTest, TheLastOtherClaimBringsTheOneForAll) {
  for (const VNAchievements& each : GameUtility::GetAchivementsData().achievements) {
    // 169 is the one granted for all the others, so it is not claimed here. It must stay locked up
    // to the last claim.
    if (each.id == "169") continue;
    ASSERT_FALSE(Has(169)) << each.id;
    game().setAchivementClaimed(each.id);
  }
  EXPECT_TRUE(Has(169));
}

TEST_F(AchievementTest, NamesFollowTheLanguage) {
  EXPECT_EQ(GetAchievementName(68), "Daredevil");
  // An id without an entry gives an empty text.
  EXPECT_EQ(GetAchievementDesc(1000), "");

  SqlText& texts = Service::Get<SqlText>();
  // The change takes effect at once: the next call already gives the text of the new language,
  // found under the id.
  texts.ChangeLanguage(SqlText::Language::SIMPLIFIEDCHINESE);
  EXPECT_EQ(GetAchievementName(68), texts.LoadSqlText(SqlText::DatabaseEnum::XMLLOC, "ACHIVEMENT_NAME_68"));
  EXPECT_EQ(GetAchievementDesc(68), texts.LoadSqlText(SqlText::DatabaseEnum::XMLLOC, "ACHIVEMENT_DESC_68"));
}

}  // namespace
}  // namespace hm
