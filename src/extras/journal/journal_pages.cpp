// What the journal writes on its pages, and the marks on what is still unread.

#include <fmt/format.h>

#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "extras/journal/journal_controller.h"
#include "extras/journal/journal_widgets.h"
#include "framework/assets/asset_service.h"
#include "media/text/localization_service.h"
#include "state/game_utility.h"

namespace hm {
namespace {

using enum JournalSections;
using GameUtility::GetGamePlayer;

constexpr int32_t kTextItem = 1;
constexpr int32_t kPictureItem = 2;
// Page ids within a profile; a page with another id writes nothing.
constexpr int32_t kBiographyPage = 1;
constexpr int32_t kDescriptionPage = 2;

// The story begins on Monday 17 October.
constexpr int32_t kFirstDate = 17;
constexpr int32_t kDaysInOctober = 31;
// Starts at Monday because the story's day 0 is one.
constexpr std::string_view kWeekdayKeys[] = {"mondayText", "tuesdayText",  "wednesdayText", "thursdayText",
                                             "fridayText", "saturdayText", "sundayText"};

// As the story and the save file count the sections.
int32_t NumberOf(JournalSections tab) { return static_cast<int32_t>(tab) + 1; }

std::string DataText(std::string_view key) {
  return Service::Get<LocalizationService>().GetXMLLocalizedText(key);
}

// Tab 1, package 3 and page 12 give "1_3_12_JOURNAL". The callers decide whether the numbers count
// from 0 or 1.
std::string GetJournalText(int32_t tab, int32_t package, int32_t page) {
  return DataText(fmt::format("{}_{}_{}_JOURNAL", tab, package, page));
}

// The result is a view of the item or of the translation, so both must outlive its use.
std::string_view TextOf(const VNJournalItem& item, std::string_view translation) {
  return Service::Get<SqlText>().isGameDefaultLanguage() ? item.Value : translation;
}

// Keys are written without accents.
std::string NameKey(std::string name) {
  constexpr std::string_view kAcuteE = "\u00e9";
  // Each pass takes one é away, so the loop ends; "café" becomes "cafe", and other accents stay.
  for (size_t at; (at = name.find(kAcuteE)) != name.npos;) name.replace(at, kAcuteE.size(), "e");
  return name;
}

// Points into the caller's records, or is null when no record has the id.
template <class Record>
const Record* FindById(std::span<const Record> records, int32_t id) {
  const auto found = std::ranges::find(records, id, &Record::id);
  return found != records.end() ? &*found : nullptr;
}

bool HasNewEntry(JournalSections tab, const VNJournalPackage& package) {
  const auto isNew = [&](int32_t id) { return GetGamePlayer().IsJournalEntryNew(id, NumberOf(tab)); };
  // A profile is new as a whole, under its package's id; elsewhere each page is new by itself.
  return tab == Profiles ? isNew(package.id)
                         : std::ranges::any_of(package.VNJournalPages, isNew, &VNJournalPage::id);
}

void ShowMark(std::span<const Ref<Object>> marks, size_t index, bool isNew) {
  // The lists of marks are optional and may be shorter than the data.
  if (index < marks.size()) marks[index]->SetActive(isNew);
}

}  // namespace

std::span<const VNJournalPackage> JournalController::PackagesOf(JournalSections tab) const {
  const auto& tabs = m_journalData->VNJournalTabs;
  if (static_cast<size_t>(tab) >= tabs.size()) return {};
  return tabs[static_cast<size_t>(tab)].VNJournalPackages;
}

std::span<const VNJournalPage> JournalController::PagesOf(JournalSections tab, int32_t package) const {
  const auto packages = PackagesOf(tab);
  // The cast turns a negative number such as -1 into a huge one, so one comparison covers both
  // ends.
  if (static_cast<size_t>(package) >= packages.size()) return {};
  return packages[package].VNJournalPages;
}

void JournalController::OpenJournalPage(JournalSections tab, int32_t package) {
  // Worked out before the pages are written, which sets their entries as seen, so what is being
  // opened still counts as new.
  SetNewIndicators();
  if (tab == Profiles) return DisplayProfilePageContent(tab, package);
  // Spreads count from 1 and entries from 0; a day shows one entry a spread, on the left side.
  if (tab == Timeline) return DisplayJournalPageContent(Left, tab, package, m_CurrentSpread - 1);
  for (const JournalSides side : {Left, Right}) DisplayVellmoorMansionPage(side, package);
}

void JournalController::DisplayJournalPageContent(JournalSides side, JournalSections tab, int32_t package,
                                                  int32_t page) {
  const auto pages = PagesOf(tab, package);
  if (static_cast<size_t>(page) >= m_UnlockedPages.size()) {
    // On the first spread, coming here means that nothing of the day is unlocked. The header
    // appears only if the day has entries still to be found.
    if (m_UnlockedPages.size() < pages.size()) CreateMobileHeader(package, false);
    return DisplayUndiscoveredEntry(side);
  }
  // Never null for a day, because OpenJournalPackage kept only ids found among these pages.
  const VNJournalPage& entry = *FindById(pages, m_UnlockedPages[page]);
  // Asked before the entry is set as seen, or the header would never show its mark.
  CreateMobileHeader(package, GetGamePlayer().IsJournalEntryNew(entry.id, NumberOf(tab)));
  GetGamePlayer().SetNewJournalEntryAsSeen(entry.id, NumberOf(tab));
  // The key counts days from 1, so package 0 is written as 1.
  AddItems(entry, Side(side), Content(JournalContents::Text), m_JournalImage,
           GetJournalText(NumberOf(tab), package + 1, entry.id));
}

void JournalController::DisplayVellmoorMansionPage(JournalSides side, int32_t package) {
  CreateHeader(Localized("journalMansionText"), side, false);
  // On spread 2 the left side holds positions 6 to 8 and the right side 9 to 11.
  const int32_t first = (m_CurrentSpread - 1) * kNotesOnASpread + (side == Left ? 0 : kNotesOnAPage);
  bool written = false;
  for (int32_t position = first; position < first + kNotesOnAPage; ++position) {
    // The |= does not stop at the first success, so all three positions are written.
    written |= DisplayVellmoorMansionPageContent(side, VellmoorMansion, package, position);
  }
  if (!written) DisplayUndiscoveredEntry(side);
}

bool JournalController::DisplayVellmoorMansionPageContent(JournalSides side, JournalSections tab,
                                                          int32_t package, int32_t position) {
  if (static_cast<size_t>(position) >= m_UnlockedPages.size()) return false;
  if (const VNJournalPage* const note = FindById(PagesOf(tab, package), m_UnlockedPages[position])) {
    GetGamePlayer().SetNewJournalEntryAsSeen(note->id, NumberOf(tab));
    // Unlike the other sections' keys, these count the section from 0.
    AddItems(*note, Add(m_VellmoorMansionContainer, Side(side)), m_VellmoorMansionText,
             m_VellmoorMansionImage, GetJournalText(static_cast<int32_t>(tab), package, note->id));
  }
  // True also for an unlocked id that the data file lacks: it takes up its position, and the page
  // does not count as undiscovered.
  return true;
}

void JournalController::DisplayProfilePageContent(JournalSections tab, int32_t package) {
  // Here the package is a profile's id, not its position, and m_UnlockedPages holds ids of
  // profiles.
  const VNJournalPackage* const profile = FindById(PackagesOf(tab), package);
  if (!profile || std::ranges::count(m_UnlockedPages, package) == 0) return DisplayUndiscoveredEntry(Left);
  GetGamePlayer().SetNewJournalEntryAsSeen(package, NumberOf(tab));

  for (const VNJournalPage& page : profile->VNJournalPages) {
    // Copied, since the translation is a temporary that ends with this statement.
    const std::string text(
        TextOf(page.VNJournalItems.at(0), GetJournalText(NumberOf(tab), package, page.id)));
    // Each page needs its text as the first item and its picture as the second; at() throws when
    // one is absent.
    const std::string& picture = page.VNJournalItems.at(1).Value;
    if (page.id == kBiographyPage) {
      AddPicture(m_ProfilePortrait, Side(Left), picture);
      AddText(m_ProfileName, Side(Left), DataText(NameKey(profile->name)));
      AddText(m_ProfileBio, Side(Left), text);
    } else if (page.id == kDescriptionPage) {
      AddText(m_ProfileDesc, Side(Left), text);
      AddPicture(m_ProfileFoot, Side(Left), picture);
    }
  }
}

void JournalController::DisplayUndiscoveredEntry(JournalSides side) {
  AddText(Content(JournalContents::Text), Side(side), Localized("UNDISCOVERED_JOURNAL_ENTRY_TEXT"));
}

void JournalController::CreateMobileHeader(int32_t index, bool isNew) {
  // Index 14 is 31 October. Index 15 gives 32, hence 1 November, a Tuesday because 15 % 7 is 1.
  const int32_t date = kFirstDate + index;
  const bool inOctober = date <= kDaysInOctober;
  m_dayHeader->Owner().SetActive(true);
  m_dayHeader->SetTitle(Localized(kWeekdayKeys[index % std::size(kWeekdayKeys)]));
  m_dayHeader->SetMonthText(Localized(inOctober ? "OCTText" : "NOVText"));
  m_dayHeader->SetDayText(std::to_string(inOctober ? date : date - kDaysInOctober));
  m_dayHeader->SetNewIndicatorActive(isNew);
}

void JournalController::CreateHeader(std::string_view text, JournalSides side, bool isNew) {
  const Ref header =
      Add(Content(JournalContents::TimelineHeader), Side(side)).GetComponent<JournalTimelineHeader>();
  header->SetTitle(text);
  header->SetNewIndicatorActive(isNew);
}

Object& JournalController::Add(const TemplatePtr& source, Object& parent) {
  // Recorded so that ClearJournalContentObjects destroys it before the next spread is written.
  return *m_CurrentSpreadContents.emplace_back(Owner().scene().Instantiate(*source, &parent));
}

void JournalController::AddText(const TemplatePtr& source, Object& parent, std::string_view text) {
  Ref(Add(source, parent).GetComponentInChildren<Text>())->SetText(text);
}

void JournalController::AddPicture(const TemplatePtr& source, Object& parent, std::string_view name) {
  auto sprite = Service::Get<AssetService>().GetSharedAsset(name);
  // A missing picture makes no object at all, rather than an empty frame.
  if (sprite)
    Ref(Add(source, parent).Find("Picture"))->GetOrAddComponent<Image>().SetSprite(std::move(sprite));
}

void JournalController::AddItems(const VNJournalPage& page, Object& parent, const TemplatePtr& text,
                                 const TemplatePtr& picture, std::string_view translation) {
  for (const VNJournalItem& item : page.VNJournalItems) {
    if (item.type == kTextItem) AddText(text, parent, TextOf(item, translation));
    if (item.type == kPictureItem) AddPicture(picture, parent, item.Value);
  }
}

void JournalController::ClearJournalContentObjects() {
  for (const Ref<Object>& object : std::exchange(m_CurrentSpreadContents, {})) object->Destroy();
  // Only hidden, since Start made it once for all days.
  m_dayHeader->Owner().SetActive(false);
}

void JournalController::SetNewIndicators() {
  for (const JournalSections tab : {Timeline, VellmoorMansion, Profiles}) {
    const auto packages = PackagesOf(tab);
    bool anyNew = false;
    for (size_t i = 0; i < packages.size(); ++i) {
      const bool isNew = HasNewEntry(tab, packages[i]);
      // The mansion has no marks for its packages, only the one of its section.
      if (tab != VellmoorMansion)
        ShowMark(tab == Timeline ? m_TimelineNewTexts : m_ProfileNewTexts, i, isNew);
      anyNew |= isNew;
    }
    ShowMark(m_SectionNewTexts, static_cast<size_t>(tab), anyNew);
  }
}

}  // namespace hm
