/*
 * Checks the relationship chart: which leads it offers, how its gauges stand, and that a change is
 * pointed out on one viewing only. The story sets the values and the number of unlocked leads, and
 * Gauge then reads a row as numbers.
 */
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "extras/story_screens_test.h"

namespace hm {
namespace {

class RelationshipChartTest : public StoryScreensTest {
 protected:
  // A row's fill and its marker, which is -1 while hidden.
  std::pair<float, float> Gauge(size_t lead) {
    // A lead without a row throws here instead of reading beyond the list.
    const Object& row = *Named("Rows").Children().at(lead);
    const Slider& start = *row.GetComponentInChildren<Slider>();
    // 0 is a real place for the marker, so a hidden one needs a value outside its range.
    return {row.Find("Bar")->GetComponent<Image>()->FillAmount(), start.Live() ? start.Value() : -1};
  }
};

TEST_F(RelationshipChartTest, AChangeShowsOnceOnTheChartOfWhoeverFeelsIt) {
  // Three leads are unlocked, so Lead0 to Lead2 can be chosen and Lead3 cannot.
  Play("unlockrelationship : 3\nsetvariable : IsabellaHannah+12_IsabellaLuke-8_ZacharyMarianne+1");
  Reload();
  Open("RelationshipButton");
  EXPECT_TRUE(Shows("Isabella Crane") && Shows("Hannah (+)") && Shows("Luke (-)"));
  EXPECT_FALSE(Shows("Marianne (+)") || HasControl("Lead3"));
  EXPECT_EQ(Gauge(0), std::pair(1.0f, -1.0f));
  EXPECT_EQ(Gauge(1), std::pair(0.75f, 0.5f));
  EXPECT_EQ(Gauge(6), std::pair(0.0f, 0.5f));

  // Going back from the first lead wraps round to the third, and NextButton wraps forward again.
  Click("PreviousButton");
  EXPECT_TRUE(Shows("Zachary Boyd") && Shows("Marianne (+)"));
  Click("NextButton");
  EXPECT_TRUE(Shows("Isabella Crane"));
  EXPECT_FALSE(Shows("(+)"));
  Click("Lead1");
  EXPECT_TRUE(Shows("Hannah Okoro"));

  Click("CloseButton");
  EXPECT_THAT(ObservePopups(), testing::IsEmpty());
  Open("RelationshipButton");
  Key("Escape");
  EXPECT_THAT(ObservePopups(), testing::IsEmpty());
}

TEST_F(RelationshipChartTest, ItOpensAtTheChaptersLeadAndMissingMetersAreEmpty) {
  // A maximum of 0 allows no share to be worked out, and other rows have no entry at all. Both
  // must read as 0, and a division that gave NaN would fail the comparison.
  m_scripts["RelationshipChartData.xml"] = R"(<VNRelationshipChartData><VNRelItem>
      <VNRelationshipStatus main="Isabella" name="Hannah" variable="a" initialvalue="5" maxvalue="10"/>
      <VNRelationshipStatus main="Hannah" name="Isabella" variable="b" initialvalue="5" maxvalue="0"/>
    </VNRelItem></VNRelationshipChartData>)";
  Stage(1, "unlockrelationship : 1\nsay vntext='Hello' name='None'", 2, "<ChapterName>Hannah</ChapterName>");
  NewGame();
  Open("RelationshipButton");
  EXPECT_TRUE(Shows("Hannah Okoro"));
  EXPECT_FALSE(HasControl("NextButton") || HasControl("Lead1"));
  for (const size_t lead : {0, 2, 6}) EXPECT_EQ(Gauge(lead), std::pair(0.0f, 0.0f));
}

}  // namespace
}  // namespace hm
