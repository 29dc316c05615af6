/*
 * Feeds short XML texts to the Parse functions of the stage script and of the gallery, endings,
 * journal and credits data, and compares the resulting structs with literal values. The stage
 * tests also cover the error path, where Parse yields nothing and the reason reaches the log. Many
 * checks use FieldsAre, which matches by position and number of fields, so adding or moving a
 * field in one of those structs means changing the lists here too.
 */
#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "state/data/collection_data.h"
#include "state/data/vn_stage_data.h"

namespace hm {
namespace {

// The first item sets each attribute and the second only its id, so the two show what is read and
// what an absent attribute leaves behind. The spaces in " 12 " must not stop the chapter from
// being read as 12, and the element Unknown is passed over.
TEST(StageScriptTest, ReadsEveryFieldAndLeavesMissingOnesEmpty) {
  const auto stage =
      VNStageData::Parse(R"(<VNStageData><Chapter> 12 </Chapter><ChapterName>Night</ChapterName>
    <Background>Hall</Background><BGM>None</BGM><Unknown/><items>
      <VNItem id="2" idx="7" direction="1" size="50.5" speed="2" transition="IDLE" variable1="" name="ROSE"
        autonext="1e4" posX="-30" posY="4" fade="true" vntext="A &amp; B" animation="Sit" emotion="Sad"
        armpose="Up" eyeanim="3">a&lt;<!-- note -->2</VNItem>
      <VNItem id="6"/></items><NextChapter>1000</NextChapter></VNStageData>)",
                         "12");
  ASSERT_TRUE(stage);
  EXPECT_THAT(*stage, testing::FieldsAre(12, "", "Night", "Hall", "None", testing::SizeIs(2), 1000));
  const VNItem& full = stage->items[0];
  // The attribute variable1="" is present but empty and still sets hasVariable1; the second item
  // lacks it and leaves the flag false.
  EXPECT_EQ(std::tuple(full.id, full.vnidx, full.direction, full.eyeanim, full.fade, full.hasVariable1),
            std::tuple(VNActions::charadd, 7, 1, 3, true, true));
  EXPECT_EQ(std::tuple(full.size, full.speed, full.autonext, full.posX, full.posY),
            std::tuple(50.5f, 2, 1e4f, -30, 4));
  // The item text arrives in two pieces around an XML comment. They have to be joined, "a<" and
  // "2" giving "a<2".
  EXPECT_THAT((std::array{full.transition, full.name, full.vntext, full.animation, full.emotion, full.armpose,
                          full.Value}),
              testing::ElementsAre("IDLE", "ROSE", "A & B", "Sit", "Sad", "Up", "a<2"));
  EXPECT_EQ(ActionName(stage->items[1].id), "else");
  EXPECT_FALSE(stage->items[1].hasVariable1);
}

TEST(StageScriptTest, AnUnreadableScriptIsReportedWithItsLine) {
  // The prefix "3:2:" is the name handed to Parse, then the line within the text. The second case
  // compares just that prefix.
  for (const auto& [xml, message] :
       {std::pair{"<VNStageData>\n<items><VNItem size='1,5'/></items></VNStageData>",
                  "3:2: size must be a number"},
        {"<VNStageData>\n\n<items></VNStageData>", "3:3: "},
        {"<Other/>", "3:1: the root element must be VNStageData"}}) {
    std::string logged;
    // The listener overwrites the text on each call, so the last logged line is the one compared.
    const LogListener listener([&](Severity, std::string_view line) { logged = line; });
    EXPECT_FALSE(VNStageData::Parse(xml, "3"));
    EXPECT_THAT(logged, testing::StartsWith(message));
  }
}

TEST(CollectionDataTest, ReadsNestedRecordsAndTheirDerivedValues) {
  const auto gallery = VNGalleryData::Parse(R"(<VNGalleryData><VNGalleryBatch id="1">
    <VNGalleryItem AssetName="Well"/><VNGalleryItem ItemType="2"/></VNGalleryBatch></VNGalleryData>)",
                                            "");
  // value() and at() throw on a missing record, so a parsing failure ends the test instead of
  // reading out of bounds.
  const auto& pictures = gallery.value().VNGalleryBatches.at(0).VNGalleryItems;
  EXPECT_EQ(pictures.at(0).ItemType(), VNGalleryItem::VNGalleryItemType::CGS);
  EXPECT_EQ(pictures.at(1).ItemType(), VNGalleryItem::VNGalleryItemType::BACKGROUNDS);

  const auto endings =
      VNEndingsData::Parse(R"(<VNEndingsData><VNEndingsTabs><VNEndingsItems AssetName="Bare"/>
    </VNEndingsTabs><VNEndingsTabs><VNEndingsItems id="4" AssetName="Epilogues/E_Ending">
    <VNEndingsText name="LUKE" vntext="Dawn." tag="E4_1"/></VNEndingsItems></VNEndingsTabs></VNEndingsData>)",
                           "");
  const auto all = endings.value().GetListOfAllEndings();
  // "Bare" has neither a folder nor an underscore and gives an empty asset name, while
  // "Epilogues/E_Ending" gives "Ending". The list joins the endings of both tabs in file order.
  EXPECT_EQ(all.at(0).GetAssetName(), "");
  EXPECT_EQ(all.at(1).GetAssetName(), "Ending");
  EXPECT_THAT(all.at(1).VNEndingsText.at(0), testing::FieldsAre("LUKE", "Dawn.", "E4_1", ""));

  const auto journal = VNJournalData::Parse(R"(<VNJournalData><VNJournalTab><VNJournalPackage><VNJournalPage>
    <VNJournalItem id="1" type="2" size="3">Ink</VNJournalItem></VNJournalPage></VNJournalPackage></VNJournalTab>
    </VNJournalData>)",
                                            "");
  EXPECT_THAT(
      journal.value().VNJournalTabs.at(0).VNJournalPackages.at(0).VNJournalPages.at(0).VNJournalItems.at(0),
      testing::FieldsAre(1, 2, 3, "Ink"));

  const auto credits = VNCreditsData::Parse(R"(<VNCreditsData><VNCreditsMainHeader><VNCreditsSubHeader>
    <VNCreditsRole alignment="left"><VNCreditsText>A</VNCreditsText></VNCreditsRole><VNCreditsText>B</VNCreditsText>
    </VNCreditsSubHeader></VNCreditsMainHeader></VNCreditsData>)",
                                            "");
  // A text inside a role belongs to that role alone: "A" must not turn up among the texts of the
  // section, which holds just "B".
  const auto& section = credits.value().VNCreditsMainHeader.at(0).VNCreditsSubHeader.at(0);
  EXPECT_EQ(section.VNCreditsRole.at(0).VNCreditsText.at(0).Value, "A");
  EXPECT_THAT(section.VNCreditsText, testing::ElementsAre(testing::FieldsAre("B")));
}

}  // namespace
}  // namespace hm
