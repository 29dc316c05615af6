/*
 * Checks the journal's three sections, its marks for unread entries, its page turns and the fit of
 * its texts. A test plays unlock commands built by Unlock, opens the journal from the story and
 * reads pages and marks by object path. Marks and entries are also followed through a save and a
 * load. The last test unlocks a full journal and walks its days and profiles in three languages.
 */
#include "engine/ui/text.h"
#include "extras/story_screens_test.h"
#include "media/text/localization_service.h"

namespace hm {
namespace {

using testing::Contains;

constexpr char kNothingYet[] = "Nothing has been written here yet.";
// Days and profiles are numbered from 0, so the last controls are Day16 and Profile7.
constexpr int kDays = 17;
constexpr int kProfiles = 8;

class JournalTest : public StoryScreensTest {
 protected:
  // Section 1 is the timeline, 2 the mansion and 3 the profiles. Both ends are included: Unlock(2,
  // 1, 4) gives four commands, and equal ends give one.
  static std::string Unlock(int section, int first, int last) {
    return Each("unlockjournal", section, first, last);
  }

  // Named throws when the path does not exist, so false means that the mark is there but hidden.
  bool Marked(std::string_view control) { return Named(fmt::format("Journal/{}/New", control)).ActiveSelf(); }
  size_t Notes(std::string_view page) {
    return std::ranges::count(Named(page).Children(), "Note", &Object::Name);
  }
  void Turn(std::string_view button = "NextPageButton") {
    // Outlasts the turn of the page, during which tabs and days cannot be reached.
    Click(button);
    Wait(1);
  }

  void ExpectWrittenAndWithinThePages() {
    Wait();
    // A text with _JOURNAL in it is a key shown in place of its translation, as
    // UNDISCOVERED_JOURNAL_ENTRY_TEXT would be. The second check catches an entry that still
    // counts as unfound.
    EXPECT_FALSE(Shows("_JOURNAL") || Shows(Localized("UNDISCOVERED_JOURNAL_ENTRY_TEXT"))) << Texts().back();
    for (const char* name : {"LeftPage", "RightPage"}) {
      const Rect page = Part<RectTransform>(name).ScreenRect();
      for (const auto& child : Named(name).Children()) {
        // Compares lower edges: content that runs past the foot of the page has the smaller y.
        if (child->ActiveSelf())
          EXPECT_GE(child->GetComponent<RectTransform>()->ScreenRect().min.y, page.min.y);
      }
      for (Text* text : Named(name).GetComponentsInChildren<Text>()) {
        // A note has a box of its own, so its text is measured against that and not against the
        // page.
        if (text->Owner().Parent()->Name() == "Note") EXPECT_LE(text->VisibleHeight(), text->rect().Size().y);
      }
    }
  }
};

TEST_F(JournalTest, WhatTheStoryUnlocksIsFoundByTapsAndMarkedUntilRead) {
  Play(Unlock(1, 2, 2) + Unlock(2, 1, 4) + Unlock(3, 5, 5));
  // The marks checked below therefore come from the save and not from the running story.
  Reload();
  Open("JournalButton");
  EXPECT_TRUE(Shows("Monday") && Shows(kNothingYet));
  EXPECT_TRUE(Marked("TimelineTab") && Marked("MansionTab") && Marked("ProfilesTab") && Marked("Day1"));
  EXPECT_FALSE(Marked("Day0"));

  Click("Day1");
  EXPECT_TRUE(Shows("Tuesday") && Shows("No Little House on the map") && Marked("Header"));
  EXPECT_FALSE(HasControl("NextPageButton"));

  Click("MansionTab");
  // Reading the only new entry of the timeline also clears the mark on its tab.
  EXPECT_FALSE(Marked("TimelineTab") || HasControl("Day1") || HasControl("NextPageButton"));
  // The left page takes three notes before the right one gets any, so four are split 3 and 1.
  EXPECT_EQ(std::pair(Notes("LeftPage"), Notes("RightPage")), std::pair(size_t{3}, size_t{1}));

  Click("ProfilesTab");
  EXPECT_TRUE(Shows(kNothingYet) && Marked("Profile5"));
  Click("Profile5");
  EXPECT_TRUE(Shows("Ashton Reed") && Shows("grey folder"));

  Key("Escape");
  EXPECT_FALSE(Shows("Ashton Reed"));
  Reload();
  Open("JournalButton");
  EXPECT_FALSE(Marked("TimelineTab") || Marked("MansionTab") || Marked("ProfilesTab"));
  Click("CloseButton");
  EXPECT_TRUE(HasControl("DialogueBox"));
}

TEST_F(JournalTest, ADaysEntriesTurnInTheirOwnOrderAndHidingEndsATurn) {
  // The higher id is unlocked first, so that pages laid out in order of unlocking can be told
  // apart from pages with an order of their own.
  Play(Unlock(1, 23, 23) + Unlock(1, 18, 18));
  Open("JournalButton");
  Click("Day16");
  EXPECT_TRUE(Shows("NOV") && Shows("All present"));
  EXPECT_FALSE(HasControl("PreviousPageButton"));

  Click("NextPageButton");
  // Checked with no wait after the click, so this sees the journal in the middle of the turn.
  EXPECT_FALSE(HasControl("ProfilesTab") || HasControl("Day0"));
  WaitUntil([&] { return Shows("Made good time"); });
  EXPECT_THAT(Sounds(), Contains("PageFlipSFX"));
  Wait(1);
  EXPECT_FALSE(HasControl("NextPageButton"));

  Click("PreviousPageButton");
  // Closes the journal partway through the turn. On reopening, the earlier page must be up, and
  // Day0, which a turn hides, must be clickable again.
  Wait(0.2);
  Click("CloseButton");
  Open("JournalButton");
  Wait(1);
  EXPECT_TRUE(Shows("All present"));
  Click("Day0");
  EXPECT_TRUE(Shows("Monday"));
}

TEST_F(JournalTest, TheMansionShowsNotesAddedSinceAndLaterSpreadsTheNextSix) {
  // The spoken line holds the story before the unlocks, so the journal can first be seen empty,
  // with the placeholder on both pages.
  Play("say vntext='Before' name='None'\n" + Unlock(2, 1, 7));
  Open("JournalButton");
  Click("MansionTab");
  EXPECT_EQ(std::ranges::count(Texts(), kNothingYet), 2);
  Key("Escape");
  Next();
  WaitForLine("The end");

  Open("JournalButton");
  // Six of the seven notes fill this spread. The seventh stands alone on the next, whose right
  // page shows the placeholder.
  EXPECT_EQ(Notes("LeftPage") + Notes("RightPage"), 6u);
  Turn();
  EXPECT_TRUE(Shows("There were no Pennys") && Shows(kNothingYet));
  EXPECT_EQ(std::ranges::count(Texts(), "Vellmoor Mansion"), 3);  // The tab, and the head of each page.
  EXPECT_FALSE(Shows("The roll lies") || HasControl("NextPageButton"));
  Turn("PreviousPageButton");
  EXPECT_TRUE(Shows("The roll lies"));
}

TEST_F(JournalTest, EveryPageIsTranslatedAndFitsInEveryLanguage) {
  Play(Unlock(1, 1, 23) + Unlock(2, 1, 9) + Unlock(3, 0, kProfiles - 1));
  Open("JournalButton");
  using enum SqlText::Language;
  for (const auto language : {ENGLISH, SIMPLIFIEDCHINESE, RUSSIAN}) {
    Service::Get<SqlText>().ChangeLanguage(language);
    Click("MansionTab");
    ExpectWrittenAndWithinThePages();
    for (const auto& [tab, name, count] :
         {std::tuple("ProfilesTab", "Profile", kProfiles), {"TimelineTab", "Day", kDays}}) {
      Click(tab);
      for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(fmt::format("{}{} in language {}", name, i, int(language)));
        Click(name + std::to_string(i));
        // Checks the page that is open, then the one after each turn, until no further page is
        // offered.
        for (ExpectWrittenAndWithinThePages(); HasControl("NextPageButton"); ExpectWrittenAndWithinThePages())
          Turn();
      }
    }
  }
}

}  // namespace
}  // namespace hm
