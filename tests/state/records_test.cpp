/*
 * Exercises the slot record, the game-wide record and the reading of data files through the calls
 * the game itself uses, then checks variables, marks and logged errors. Assign sends a list of
 * assignments to the current slot, Variable reads one back, and TakeErrors hands over the errors
 * logged since it was last asked. Tests that need the state after a restart change files or
 * records first and then call StartUp, which loads everything anew. The last test needs no running
 * game and works on a MetaTable alone.
 */
#include "framework/persistence/meta_table.h"
#include "state/state_test.h"

namespace hm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using RecordsTest = StateTest;

// Spaces are dropped, so "my var=+1" reads myvar, and a name may stand on the right: "b>a"
// compares 3 with 2. A variable that was never set counts as 0. Terms cannot be joined: "a=2|b=3"
// is false without an error although both halves hold.
TEST_F(RecordsTest, TermsCompareAndMalformedOnesAreFalse) {
  Assign("a=2_b=3_myvar=1");
  // Rows without an error list expect an empty one, so those terms must log nothing.
  const struct {
    const char* term;
    bool holds;
    std::vector<std::string> errors;
  } cases[] = {{"a > 1", true},
               {"a<2", false},
               {"my var=+1", true},
               {"b>a", true},
               {"never=0", true},
               {"a>=2", true},  // Against the unset variable "=2".
               {"a=2|b=3", false},
               {"a>", false, {"NO OPERATOR VALUE IN CONDITION!"}},
               {"a", false, {"NO VALID OPERATOR FOUND!"}},
               {">1", false, {"NO VARIABLE NAME IN CONDITION!"}}};
  for (const auto& [term, holds, errors] : cases) {
    EXPECT_EQ(GameUtility::parseAndCheckCondition(term), holds) << term;
    EXPECT_EQ(TakeErrors(), errors) << term;
  }
}

TEST_F(RecordsTest, AssignmentsWrapAndStopAtTheFirstBadOne) {
  // "x--1" subtracts -1, taking x from -3 to -2, and adding 1 to 2147483647 wraps to the smallest
  // value. "y=oops" ends the list, so z is never set and reads 0.
  Assign("x=-3_x--1_big=2147483647_big+1_y=oops_z=5");
  EXPECT_THAT((std::array{Variable("x"), Variable("big"), Variable("z")}), ElementsAre(-2, INT32_MIN, 0));
  // The operator here is "-" and its operand "=1", which is no number. An empty list still counts
  // as one assignment, one without a name.
  Assign("x-=1");
  Assign("");
  EXPECT_THAT(TakeErrors(),
              ElementsAre("OPERATOR VALUE IS INVALID NUMBER!", "OPERATOR VALUE IS INVALID NUMBER!",
                          "NO VARIABLE NAME IN CONDITION!"));
}

TEST_F(RecordsTest, VariablesAreRoutedByName) {
  engine().prefs().SetInt("v5SkipQuickTime", 1);
  Assign("gameDataRuns+1_local=4");
  // The name is tied to the preference set above: reading gives 1 from there, not the 7 written to
  // the slot.
  Slot().setPlayerVNVariable("VN_VAR_SKIP_QUICKTIME", 7, false, false, GameUtility::OperatorType::Set);
  EXPECT_EQ(Variable("VN_VAR_SKIP_QUICKTIME"), 1);
  // Starting a new game empties the slot, while a variable whose name begins with gameData lives
  // in the game-wide record and stays.
  GameLoader::Instance().LoadGame(GameLoader::kNewGameSlot);
  EXPECT_EQ(Variable("gameDataRuns"), 1);
  EXPECT_EQ(Variable("local"), 0);
}

TEST_F(RecordsTest, AReplayLeavesEveryVariableAsThePlayDid) {
  constexpr char kStage[] = "gameDataRuns+1_gameDataScore=5_gameDataScore-2_local+1";
  Assign("local=10");
  // The cache is taken before the stage runs, so it holds local=10, the value each replay has to
  // start from.
  Slot().cacheVNVariables();
  Assign(kStage);
  // Each load puts local back to 10 and replays the stage to 11. The gameData variables are not
  // put back, so the replay must leave them alone; otherwise gameDataRuns would go from 1 to 2.
  // The second round shows that the first did not alter the cache.
  for (int load = 0; load < 2; ++load) {
    Slot().useCachedVNVariables();
    Assign(kStage, true);
    EXPECT_THAT((std::array{Variable("gameDataRuns"), Variable("gameDataScore"), Variable("local")}),
                ElementsAre(1, 3, 11));
  }
}

TEST_F(RecordsTest, ARelationshipChangeIsMarkedOnceAndNeverInAReplay) {
  auto& story = scene().Create("Story").AddComponent<FakeStory>();
  Slot().SetVNManager(story);
  // None of these three changes may leave a mark: two come from a replay, and "other" is not in
  // the relationship chart.
  Assign("trust+1", true);
  Slot().setPlayerVNVariable("fear", 1, true, false, GameUtility::OperatorType::Set);
  Assign("other+1");
  EXPECT_FALSE(Slot().CheckIfNewRelationshipFound());

  Assign("trust+1_fear=1");
  EXPECT_EQ(story.notices, 2);
  // The number tells the kind of change, 2 after "+" and 3 after "=". Asking uses up the mark, so
  // the second question about trust gives 0.
  EXPECT_EQ(Slot().isNewPlayerRelationship("trust"), 2);
  EXPECT_EQ(Slot().isNewPlayerRelationship("trust"), 0);
  EXPECT_EQ(Slot().isNewPlayerRelationship("fear"), 3);

  // The slot was given this story and is not told that it is gone. A later change must still be
  // marked, with nobody left to notify.
  story.Owner().Destroy();
  Frames();
  Assign("trust-1");
  EXPECT_TRUE(Slot().CheckIfNewRelationshipFound());
}

TEST_F(RecordsTest, AJournalEntryIsNewUntilSeenAlsoInAFileWithoutMarks) {
  // The record is built from variables alone, with no journal part, and a variable that holds a
  // text reads as 0.
  GamePlayer player(DictionaryExtended(Json{{"player_vn_variables", {{"odd", "text"}}}}));
  EXPECT_EQ(player.getPlayerVNVariable("odd"), 0);
  player.unlockJournalData(15, 2);
  EXPECT_FALSE(player.CheckIfNewJournalFound());
  player.unlockJournalData(7, 1);
  EXPECT_TRUE(player.CheckIfNewJournalFound());
  player.SetNewJournalEntryAsSeen(7, 1);
  // Unlocking an entry again after it was seen neither brings the mark back nor lists the entry
  // twice.
  player.unlockJournalData(7, 1);
  EXPECT_FALSE(player.IsJournalEntryNew(7, 1));
  EXPECT_THAT(player.getUnlockedJournalData(JournalSections::Timeline), ElementsAre(7));
}

TEST_F(RecordsTest, TheChapterGateWantsEveryPackageOfTheChosenQualityOnDisk) {
  DLCVersionsData& content = Data().DlcVersionsData;
  // Without a manifest the answer is yes for a chapter. Once there is one, chapter 3 passes
  // because no package names it.
  EXPECT_TRUE(content.NeedsDLCToProceedChapter(3));
  content.parseManifestString(R"({"packages":[{"package_id":"1","name":"bg.sd","chapter":2},
                                              {"package_id":"2","name":"bg.hd","chapter":2}]})");
  EXPECT_FALSE(content.NeedsDLCToProceedChapter(3));
  // An entry in the record is not enough, as the package itself has to be on disk.
  content.AddDLCPackage({.package_id = "1", .version = "7"});
  EXPECT_TRUE(content.NeedsDLCToProceedChapter(2));
  InstallPackage("bg.sd", {{"a.txt", ""}});
  StartUp();
  EXPECT_FALSE(Data().DlcVersionsData.NeedsDLCToProceedChapter(2));
  // Low quality asks for bg.sd, which is installed; high quality asks for bg.hd, which is not.
  GameData::setLowQualityTexture(false);
  EXPECT_TRUE(Data().DlcVersionsData.NeedsDLCToProceedChapter(2));
}

TEST_F(RecordsTest, TheNewerRefreshTokenCountsOnlyOnTheDeviceThatWroteTheFile) {
  Data().ProcessRegisterResponse({"player", "older", "key", "iv"});
  Manager().Flush();
  const std::string olderFile = *ReadFile(SavePath("gameDataV2"));
  Data().ProcessSessionResponse({.refresh_token = "newer"});
  Quit();
  // The file now holds the older token again, so "newer" can only come from somewhere else, and
  // that place is believed just as long as the device id is the same.
  WriteFile(SavePath("gameDataV2"), olderFile);
  StartUp();
  EXPECT_EQ(Data().Account().refresh_token, "newer");
  m_platform.script.device.uniqueId = "another device";
  StartUp();
  EXPECT_EQ(Data().Account().refresh_token, "older");
}

TEST_F(RecordsTest, TheStartUpSurvivesMissingAndOddDataFiles) {
  m_dataFiles.erase("BranchingTreeData3.xml");
  m_dataFiles.erase("GalleryData.xml");
  m_dataFiles["BranchingTreeData2.xml"] =
      R"(<VNBranchTreeData><VNBranchTreeNodes><VNBranchTreeNode id="4">First
    </VNBranchTreeNode><VNBranchTreeNode id="4">Second</VNBranchTreeNode></VNBranchTreeNodes></VNBranchTreeData>)";
  StartUp();
  // A repeated node id keeps the first node. A missing tree gives a null pointer, as does chapter
  // 0, whereas missing gallery data gives an empty record. Callers have to check trees for null.
  EXPECT_THAT(TakeErrors(),
              testing::IsSupersetOf({HasSubstr("repeats the node id 4"),
                                     HasSubstr("BranchingTreeData3 not found."), HasSubstr("GalleryData")}));
  EXPECT_THAT(GameUtility::GetBranchTreeData(2)->nodes.Find(4)->TextValue, HasSubstr("First"));
  EXPECT_EQ(GameUtility::GetBranchTreeData(3), nullptr);
  EXPECT_EQ(GameUtility::GetBranchTreeData(0), nullptr);
  EXPECT_TRUE(GameUtility::GetGalleryData().VNGalleryBatches.empty());
  // The chart names trust twice and fear once, and each variable is listed once.
  EXPECT_EQ(GameUtility::GetRelationshipDataVariables().size(), 2u);
}

TEST_F(RecordsTest, ADataFileThatTheInstalledScriptsCannotGiveIsReadFromTheShippedOnes) {
  InstallPackage("xmlfiles", {{"RelationshipChartData.xml", "<VNRelationshipChartData><VNRelItem>"},
                              {"BranchingTreeData2.xml", "<VNBranchTreeData><Cut"}});
  m_dataFiles["BranchingTreeData2.xml"] =
      R"(<VNBranchTreeData><VNBranchTreeNodes><VNBranchTreeNode id="4">Shipped</VNBranchTreeNode>
      </VNBranchTreeNodes></VNBranchTreeData>)";
  StartUp();
  // Each broken installed file logs two errors, first the parser's with its line and then the one
  // about falling back. The fixed order also says that the chart is read before the trees.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("xmlfiles/RelationshipChartData.xml:1:"),
                                        HasSubstr("\"RelationshipChartData\" cannot be read there"),
                                        HasSubstr("xmlfiles/BranchingTreeData2.xml:1:"),
                                        HasSubstr("\"BranchingTreeData2\" cannot be read there")));
  EXPECT_EQ(GameUtility::GetRelationshipDataVariables().size(), 2u);
  EXPECT_EQ(GameUtility::GetBranchTreeData(2)->nodes.Find(4)->TextValue, "Shipped");
}

TEST(MetaTableTest, KeepsOnlyAssetsThatAreMapsAndWritesThemAsTexts) {
  struct Prop : MBaseObject {
    std::string getTableName() const override { return "props"; }
  };
  const MetaTable<Prop> table(DictionaryExtended(
      Json::parse(R"({"data":{"7":{"_id":7,"_assets":{"icon":{"a":3},"stray":1}},"8":{}},"key":"k"})")));
  // The asset version is read as the number 3 but written as the text "3". "stray" is dropped
  // because it is no map, and object 8 is written with _id 0 since its id is not taken from its
  // key.
  EXPECT_EQ(table.getObject(7)->GetAssetVersionForKey("icon", "a"), 3);
  EXPECT_EQ(table.ToDict().dump(),
            R"({"data":{"7":{"_id":7,"_assets":{"icon":{"a":"3"}}},"8":{"_id":0}},"key":"k"})");
}

}  // namespace
}  // namespace hm
