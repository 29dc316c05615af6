/*
 * Plays small scripts that unlock nodes of a branch tree, opens the tree screen and checks what is
 * drawn, what is lit and what can be tapped. The trees are written as node lists and handed to the
 * game as the data file of a chapter, which has to happen before Play. Objects are told apart by
 * name: Node and a number for an icon, Line and a number for the connection that leads into that
 * node. Other tests cover faulty data, scrolling and percentages.
 */
#include "engine/ui/scroll_rect.h"
#include "extras/branch_tree/branch_tree_controller.h"
#include "extras/branch_tree/branch_tree_parts.h"
#include "extras/story_screens_test.h"
#include "support/branch_trees.h"

namespace hm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// 1 ─ · ─ 3 ─── 6
//     · ─ 5 ─ · ┘
const std::vector<VNBranchTreeNode> kFork = {{1, 1, 1, 2, 1, "2", "Low water"},     {1, 2, 2, 2, 0, "3_4"},
                                             {1, 3, 3, 2, 8, "6", " Every Night "}, {1, 4, 2, 4, 0, "5"},
                                             {1, 5, 3, 4, 8, "7", "Untold"},        {1, 7, 5, 4, 0, "6"},
                                             {1, 6, 5, 2, 10, "0_3", "The Ending"}};

class BranchTreeTest : public StoryScreensTest {
 protected:
  void UseTree(const std::vector<VNBranchTreeNode>& nodes, int chapter = 1) {
    m_scripts[fmt::format("BranchingTreeData{}.xml", chapter)] = BranchTreeXml(nodes);
  }
  // Each takes a range, so the same id twice makes a single command.
  static std::string Unlock(int id, int chapter = 1) { return Each("unlockbranchtreenode", chapter, id, id); }

  // The names of the objects in use, or of the lit ones among them.
  std::vector<std::string> Drawn(bool onlyLit = false) {
    std::vector<std::string> names;
    for (const auto* item : Named("BranchTree").GetComponentsInChildren<BranchTreeIconScript>()) {
      // Objects that are not in use at the moment are still among the children and have to be left
      // out.
      if (item->Live() && (!onlyLit || item->Owner().Find("Glow")->ActiveSelf()))
        names.push_back(item->Owner().Name());
    }
    return names;
  }
  std::vector<std::string> Lit() { return Drawn(true); }
};

TEST_F(BranchTreeTest, ThePathLightsAsItGrowsAndOtherPlaythroughsStayUnlocked) {
  UseTree(kFork);
  // The line of text holds the script back, so at first only node 1 is unlocked; 5 and 6 follow
  // after Next.
  Play(Unlock(1) + "say vntext='Before' name='None'\n" + Unlock(5) + Unlock(6));
  Open("BranchTreeButton");
  EXPECT_THAT(Lit(), ElementsAre("Node1"));
  // Only nodes with an icon count: 1, 3, 5 and 6. One of four is 25%, and three will be 75%.
  EXPECT_TRUE(Shows("- 25%"));
  EXPECT_FALSE(HasControl("Node5") || HasControl("Chapter1"));
  EXPECT_EQ(Part<RectTransform>("Line4").Size(), Vec2(3, 83));
  EXPECT_EQ(Part<RectTransform>("Line7").Size(), Vec2(83, 3));
  EXPECT_EQ(Part<RectTransform>("Line7").AnchoredPosition(), Vec2(140, -140));

  Click("CloseButton");
  Next();
  WaitForLine("The end");
  // The second round repeats the checks after a reload, to show that the path was saved.
  for (const bool reloaded : {false, true}) {
    if (reloaded) Reload();
    Open("BranchTreeButton");
    EXPECT_THAT(Lit(), UnorderedElementsAre("Node1", "Line2", "Line4", "Line5", "Node5", "Line7", "Line6",
                                            "Node6", "Node6"));
    EXPECT_TRUE(Shows("- 75%"));
    Key("Escape");
    EXPECT_FALSE(Shows("- 75%"));
  }

  NewGame();
  Open("BranchTreeButton");
  EXPECT_THAT(Lit(), ElementsAre("Node1"));
  // Node 5 was reached in the earlier playthrough, so it can be tapped but is not lit. Node 3 was
  // never reached.
  EXPECT_TRUE(HasControl("Node5"));
  EXPECT_FALSE(HasControl("Node3"));
}

TEST_F(BranchTreeTest, ATapDescribesAnIconInThePlayersLanguage) {
  UseTree(kFork);
  Play(Unlock(3) + Unlock(5) + Unlock(6));
  Open("BranchTreeButton");
  Click("Node3");
  // The title in the data has spaces around it, which are not shown.
  EXPECT_THAT(Texts(), testing::Contains("Every Night"));
  EXPECT_EQ(Part<RectTransform>("Bubble").AnchoredPosition(), Vec2(80, 0));

  Service::Get<SqlText>().ChangeLanguage(SqlText::Language::RUSSIAN);
  // Only the first is a translated title. Nodes 5 and 6, titled Untold and The Ending, are
  // described by the Russian words for choice and ending.
  for (const auto& [node, text] :
       {std::pair("Node3", "Каждый вечер"), {"Node5", "Выбор"}, {"Node6", "Концовка"}}) {
    Click(node);
    EXPECT_TRUE(Shows(text)) << text;
  }
  Click("Map");
  EXPECT_FALSE(Shows("Концовка"));
}

TEST_F(BranchTreeTest, WhatADataFileGetsWrongIsLoggedAndLeftOut) {
  // Node 1 names a next node that is no number and one that does not exist, node 2 has an unknown
  // picture, and node 3 leads back to 2. What remains is the path 1, 2, 3, 4, which still has to
  // light.
  UseTree({{1, 1, 1, 1, 1, "x_99_2"}, {1, 2, 2, 1, 11, "3"}, {1, 3, 3, 1, 0, "2_4"}, {1, 4, 4, 1, 2, "0"}});
  // Both nodes stand in column 1, one above the other, and a tree of one column is not drawn at
  // all.
  UseTree({{2, 1, 1, 1, 1, "2"}, {2, 2, 1, 2, 2, "0"}}, 2);
  Play(Unlock(1) + Unlock(4) + Unlock(1, 2));
  Open("BranchTreeButton");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("\"x\""), HasSubstr("\"99\""), HasSubstr("picture 11"),
                                        HasSubstr("cycle")));
  EXPECT_THAT(Lit(), UnorderedElementsAre("Node1", "Line2", "Line3", "Line4", "Node4"));

  // Tabs count from 0, so this one belongs to chapter 2.
  Click("Chapter1");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("one column")));
  EXPECT_THAT(Drawn(), testing::IsEmpty());

  BranchTreeController::m_BranchTreeController->OpenBranchTreeChapter("Nobody");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Nobody is not a a valid ChapterName.")));
}

TEST_F(BranchTreeTest, ALongTreeHasObjectsForAllThatIsInViewAndLittleElse) {
  constexpr int kNodes = 300;
  UseTree(ChainOfNodes(kNodes));
  Play(Unlock(1));
  Open("BranchTreeButton");
  auto& scroll = Part<ScrollRect>("BranchTree/Chapter");
  const float window = Part<RectTransform>("BranchTree/Window").Size().x;
  for (int step = 0; step <= 400; ++step) {
    // Goes from 0 to 1 in the first 200 steps and back in the rest, so objects are reused in both
    // directions.
    scroll.SetNormalizedPosition(kX, 1 - std::abs(step / 200.0f - 1));
    Wait();
    const std::vector<std::string> drawn = Drawn();
    ASSERT_LT(drawn.size(), 60u);
    // The place in the content that lies at the middle of the view. Half a window to either side
    // must still have its node: an edge at 100 is in the third column of 40, so Node3. The clamp
    // covers the ends of the chain.
    const float middle = scroll.Viewport().Size().x / 2 - scroll.Content().AnchoredPosition().x;
    for (const float edge : {middle - window / 2, middle + window / 2}) {
      ASSERT_THAT(drawn, testing::Contains(fmt::format("Node{}", std::clamp(int(edge / 40) + 1, 1, kNodes))));
    }
  }
}

TEST_F(BranchTreeTest, EveryChaptersOwnTreeBuildsAndPercentagesAreExact) {
  UseTree(ChainOfNodes(100));
  Play(Each("unlockbranchtreenode", 1, 1, 53) + Unlock(1, 7));
  Open("BranchTreeButton");
  EXPECT_TRUE(Shows("- 53%"));
  // Only chapter 1 was replaced above, so these tabs, chapters 2 to 7, build the trees that the
  // game itself provides.
  for (int tab = 1; tab < 7; ++tab) {
    Click(fmt::format("Chapter{}", tab));
    EXPECT_THAT(Drawn(), testing::Contains("Node1"));
  }
  EXPECT_EQ(ProgressTracker::GetBranchTreeUnlockedProgress(8), "");
  EXPECT_EQ(ProgressTracker::GetGalleryUnlockedProgressByBatch(99), "0%");
}

}  // namespace
}  // namespace hm
