/*
 * Opens epilogues from the gallery and directly in their reader. The gallery tests check which
 * tabs and endings are offered and that their text follows the language. The reader tests feed in
 * lines of their own and check the typing, the keys and the handling of markers.
 */
#include "extras/epilogues/ending_vn.h"
#include "extras/epilogues/vn_endings.h"
#include "media/popups/popup_service.h"
#include "title_panel_test.h"

namespace hm {
namespace {

class EpiloguesTest : public TitlePanelTest {
 protected:
  EndingVN& Read(std::vector<VNEndingsText> lines, float secondsPerStep) {
    Boot();
    // Set before the popup is shown, so that the reader starts with this speed. 0 shows text at
    // full speed.
    engine().prefs().SetFloat(PrefKey("TextSpeedValue"), secondsPerStep);
    const VNEndingsItems item{.AssetName = "Epilogues/E_DryRoad", .VNEndingsText = std::move(lines)};
    return *Service::Get<PopupService>().ShowExtrasEpilogue(item)->GetComponent<EndingVN>();
  }
};

TEST_F(EpiloguesTest, AnEndingThatWasReachedOpensItsTabAndReadsInThePlayersLanguage) {
  Earn("unlockending : 4");
  OpenFromTitle("GalleryButton");
  Click("Epilogues - 16%");
  EXPECT_TRUE(HasControl("Below - 33%"));
  // A tab without a reached ending cannot be opened, and within the open tab an ending not reached
  // cannot be chosen.
  EXPECT_FALSE(HasControl("Batch0"));
  EXPECT_FALSE(HasControl("TheRelief"));
  EXPECT_TRUE(Shows("Little House"));

  const VNEndingsText& first =
      GameUtility::GetEndingsData().VNEndingsTabs[1].VNEndingsItems[1].VNEndingsText[0];
  Click("LittleHouse");
  WaitUntil([&] { return Shows(first.VNText); });
  Key("Escape");
  WaitForNoPopup();

  // The gallery is closed and opened again around the change of language, so its names are looked
  // up anew.
  Click("CloseButton");
  SqlText& texts = Service::Get<SqlText>();
  texts.ChangeLanguage(SqlText::Language::SIMPLIFIEDCHINESE);
  Click("GalleryButton");
  EXPECT_TRUE(Shows(texts.LoadSqlText(SqlText::DatabaseEnum::XMLLOC, "GALLERY_EPILOUGE_4")));
  Click("LittleHouse");
  WaitUntil([&] { return Shows(texts.LoadSqlText(SqlText::DatabaseEnum::VNTEXT, first.tag)); });
  Click("CloseButton");
  WaitForNoPopup();
}

TEST_F(EpiloguesTest, WithNoEndingNoTabOpens) {
  OpenFromTitle("GalleryButton");
  VNEndings& endings = *scene().FindComponent<VNEndings>();
  // No tab leads here without an ending, so the panel is switched on by hand. It must stay empty
  // and log no error.
  endings.Owner().SetActive(true);
  Wait(0.1);
  EXPECT_EQ(endings.Owner().GetComponentInChildren<VNEndingsImage>(), nullptr);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(EpiloguesTest, EachTapAfterTheFadeStartsTheNextLineAndTheLastCloses) {
  EndingVN& reader = Read(
      {{"None", "First of all"}, {"Rebecca", "He said [i] nothing [/i] again"}, {"None", "Last"}}, 0.02f);
  // Falls within the fade and must not skip the first line, which is still being typed at 1.1
  // seconds.
  Tap(640, 360);
  Wait(1.1);
  EXPECT_TRUE(Shows("Fir"));
  EXPECT_FALSE(Shows("First of all"));
  // The speaker None stands for no name at all; other names appear in capitals.
  EXPECT_FALSE(Shows("NONE"));

  // Moves on although the first line is not complete.
  Key("Space");
  EXPECT_TRUE(Shows("REBECCA"));
  WaitUntil([&] { return Shows("He said nothing again"); });
  // The markers in brackets become tags, and each word brings the space after it.
  EXPECT_EQ(reader.GetCurrentSentence(), "He said <i>nothing </i>again ");

  Key("H");
  EXPECT_FALSE(Shows("REBECCA"));
  // H has hidden the text, and one tap is enough to go on to the last line.
  Tap(640, 360);
  WaitUntil([&] { return Shows("Last"); });
  Key("Return");
  Key("Return");
  WaitForNoPopup();
}

TEST_F(EpiloguesTest, AStrayClosingMarkerIsTakenEvenAtFullSpeed) {
  // Neither closing marker has an opening one. Both must vanish from the text without stopping it.
  Read({{"None", "One [/i] two [/b] three"}}, 0);
  Wait(1);
  EXPECT_TRUE(Shows("One two three"));
}

}  // namespace
}  // namespace hm
