/*
 * Follows the journal's controls and decides which section, package and spread is open. Choosing a
 * section, day or profile leads through OpenAtFirstSpread to OpenJournalPackage, which gathers the
 * unlocked ids, sets the page buttons, clears the old spread and has the new one written.
 * ChangePage moves the spread number first and then runs a routine that calls OpenJournalPackage
 * again halfway through. Meanwhile m_isTransitioning makes changes of section, day, profile or
 * page return early, and OnDisable restores the state if the routine is cut short.
 */
#include "extras/journal/journal_controller.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "extras/journal/journal_widgets.h"
#include "media/sound/sound_service.h"
#include "media/tweens/tween_fade.h"
#include "state/game_utility.h"
#include "story/engine/vn_manager.h"

namespace hm {
namespace {

using enum JournalSections;

constexpr float kMansionUpperOffset = 50;
constexpr float kPauseAfterFade = 0.05f;

void ToggleDefault(const Object& controls) {
  Ref(controls.GetComponent<JournalDefaultButtonScript>())->ToggleDefault();
}

}  // namespace

HM_COMPONENT(JournalController);

void JournalController::Describe(Fields& fields) {
  fields.Required("m_CanvasGroup", m_CanvasGroup);
  fields("m_FadeTime", m_FadeTime);
  fields.Required("m_JournalSectionControls", m_JournalSectionControls);
  fields.Required("m_JournalSequenceButtons", m_JournalSequenceButtons);
  fields.Required("m_JournalSides", m_JournalSides);
  fields.Required("m_JournalContents", m_JournalContents);
  fields.Required("m_JournalImage", m_JournalImage);
  fields.Required("m_VellmoorMansionContainer", m_VellmoorMansionContainer);
  fields.Required("m_VellmoorMansionImage", m_VellmoorMansionImage);
  fields.Required("m_VellmoorMansionText", m_VellmoorMansionText);
  fields.Required("m_ProfilePortrait", m_ProfilePortrait);
  fields.Required("m_ProfileName", m_ProfileName);
  fields.Required("m_ProfileBio", m_ProfileBio);
  fields.Required("m_ProfileDesc", m_ProfileDesc);
  fields.Required("m_ProfileFoot", m_ProfileFoot);
  fields("m_BookMark", m_BookMark);
  fields.Required("m_Leaf", m_Leaf);
  fields("m_SectionNewTexts", m_SectionNewTexts);
  fields("m_TimelineNewTexts", m_TimelineNewTexts);
  fields("m_ProfileNewTexts", m_ProfileNewTexts);
  fields.Handler("LoadJournalSection", this, &JournalController::LoadJournalSection);
  fields.Handler("OpenTimeline", this, &JournalController::OpenTimeline);
  fields.Handler("OpenProfile", this, &JournalController::OpenProfile);
  fields.Handler("ChangePage", this, &JournalController::ChangePage);
  fields.Handler("CloseJournal", this, &JournalController::CloseJournal);
  fields.Handler("OnPointerEnter", this, &JournalController::OnPointerEnter);
}

void JournalController::Awake() {
  m_JournalController = this;
  m_journalData = &GameUtility::GetJournalData();
}

void JournalController::Start() {
  // Made before the first section opens, because clearing a spread already hides this header. It
  // is reused for every day and not destroyed between spreads.
  const Ref header = Owner().scene().Instantiate(*Content(JournalContents::TimelineHeader), &Side(Left));
  m_dayHeader = header->GetComponent<JournalTimelineHeader>();
  // The first day opens by itself, not by a click, so it stays silent.
  m_bypassSound = true;
  LoadJournalSection(Timeline);
  m_isInitiated = true;
}

void JournalController::OnEnable() {
  // Until Start has run there is neither a day header nor an open section.
  if (!m_isInitiated) return;
  m_bypassSound = true;
  // The story may have added notes since, and choosing the mansion's section again would not show them.
  m_CurrentSection == VellmoorMansion ? OpenVellmoorMansion() : LoadJournalSection(m_CurrentSection);
  // Opening worked out the marks before it set the shown entries as seen, so they are worked out
  // again.
  SetNewIndicators();
}

// A turn's routine ends with the object's activity, so what it would have put back is put back here.
void JournalController::OnDisable() {
  if (!m_isTransitioning) return;
  for (const Ref<TweenFade>& fade : Fades()) {
    fade->SetEnabled(false);
    fade->setAlpha(1);
  }
  // Left set, the flag would make the journal ignore its controls from then on. The spread that
  // ChangePage already counted needs no undoing, as OnEnable opens at spread 1.
  SetTransitioning(false);
}

void JournalController::OnPointerEnter() { SoundService::PlayHover(); }

void JournalController::CloseJournal() {
  Ref(VNManager::Instance())->ChangePopup(VNPopupScreen::NONE);
  SoundService::PlayClick();
}

Object& JournalController::ControlsOf(JournalSections section) const {
  return *m_JournalSectionControls.at(static_cast<size_t>(section));
}

void JournalController::LoadJournalSection(JournalSections whichSection) {
  if (m_isTransitioning) return;
  if (whichSection == m_CurrentSection) {
    // The open day or profile is shown again from its first spread; the open mansion section stays
    // as it is.
    if (whichSection == Profiles) OpenProfile(m_CurrentProfile);
    if (whichSection == Timeline) OpenTimeline(m_CurrentTimeline);
    return;
  }
  if (whichSection == Profiles) {
    ToggleDefault(ControlsOf(Profiles));
    OpenProfile(0);
  } else if (whichSection == VellmoorMansion) {
    SoundService::PlayClick();
    OpenVellmoorMansion();
  } else {
    // OpenTimeline returns at once while this value is set, so a call raised by toggling the
    // default button has no effect, and day 0 is opened once, by the call below.
    m_CurrentTimeline = kResettingDays;
    ToggleDefault(ControlsOf(Timeline));
    m_CurrentTimeline = kNoDay;
    OpenTimeline(0);
  }
  m_CurrentSection = whichSection;
  for (const Ref<Object>& controls : m_JournalSectionControls) {
    controls->SetActive(controls == &ControlsOf(m_CurrentSection));
  }
}

void JournalController::OpenTimeline(int32_t _timeline) {
  if (m_CurrentTimeline == kResettingDays || m_isTransitioning) return;
  if (!std::exchange(m_bypassSound, false)) SoundService::PlayClick();
  m_CurrentTimeline = _timeline;
  OpenTimelineTab(_timeline);
}

void JournalController::OpenVellmoorMansion() { OpenVellmoorMansionTab(0); }

void JournalController::OpenProfile(int32_t whoseProfile) {
  if (m_isTransitioning) return;
  m_CurrentProfile = whoseProfile;
  SoundService::PlayClick();
  OpenProfileTab(whoseProfile);
}

void JournalController::OpenAtFirstSpread(JournalSections tab, int32_t package) {
  SetUpperOffset(tab == VellmoorMansion ? kMansionUpperOffset : 0);
  m_CurrentSpread = 1;
  OpenJournalPackage(tab, package);
}

void JournalController::SetUpperOffset(float offset) {
  for (const auto& child : m_CanvasGroup->Owner().Children()) {
    auto& rect = child->GetOrAddComponent<RectTransform>();
    Insets margins = rect.Margins();
    // 50 for the mansion gives -50; the 0 of the other sections takes it back.
    margins.max.y = -offset;
    rect.SetMargins(margins);
  }
}

void JournalController::OpenJournalPackage(JournalSections tab, int32_t package) {
  m_CurrentTab = tab;
  m_CurrentPackage = package;
  m_UnlockedPages = GameUtility::GetGamePlayer().getUnlockedJournalData(tab);
  if (tab == Timeline) {
    const std::vector<int32_t> unlocked = std::exchange(m_UnlockedPages, {});
    // Leaves the ids of the open day, in the data file's order: with 5, 2 and 9 unlocked and a day
    // of 1, 2 and 5, the result is 2 and 5.
    for (const VNJournalPage& page : PagesOf(tab, package)) {
      if (std::ranges::count(unlocked, page.id) > 0) m_UnlockedPages.push_back(page.id);
    }
  }
  MinUnlockedChecker();
  // Comes before the writing, since it hides the day header that the new page may show again.
  ClearJournalContentObjects();
  OpenJournalPage(tab, package);
}

void JournalController::MinUnlockedChecker() {
  // Counts the entries up to the end of this spread. The mansion shows six a spread, so on the
  // first one Next is off with 6 notes and on with 7; a day shows one.
  const int32_t shownSoFar = m_CurrentSpread * (m_CurrentTab == VellmoorMansion ? kNotesOnASpread : 1);
  m_JournalSequenceButtons.at(Previous)->SetActive(m_CurrentSpread > 1);
  m_JournalSequenceButtons.at(Next)->SetActive(m_CurrentTab != Profiles &&
                                               shownSoFar < std::ssize(m_UnlockedPages));
}

void JournalController::ChangePage(bool _isNext) {
  if (m_isTransitioning) return;
  // The number is kept in range by MinUnlockedChecker, which hides Previous on the first spread
  // and Next on the last.
  m_CurrentSpread += _isNext ? 1 : -1;
  StartRoutine(TransitionContent(_isNext));
}

Routine JournalController::TransitionContent(bool isNext) {
  // With the default fade of 0.3 s this is 0.35 s, and the leaf turns for 0.7 s. The pause lets
  // the fade finish before the contents change.
  const float half = m_FadeTime + kPauseAfterFade;
  // Also activates the leaf's object, so it comes before Turn.
  SetTransitioning(true);
  m_Leaf->Turn(isNext, 2 * half);
  ControlFade(false);
  co_await Seconds(half);
  Service::Get<SoundService>().PlayOneShot("PageFlipSFX");
  OpenJournalPackage(m_CurrentTab, m_CurrentPackage);
  ControlFade(true);
  co_await Seconds(half);
  SetTransitioning(false);
}

void JournalController::SetTransitioning(bool transitioning) {
  m_isTransitioning = transitioning;
  m_CanvasGroup->SetCatchesPointer(!transitioning);
  ControlsOf(Timeline).GetOrAddComponent<CanvasGroup>().SetCatchesPointer(!transitioning);
  m_Leaf->Owner().SetActive(transitioning);
}

void JournalController::ControlFade(bool isInverse) {
  for (const Ref<TweenFade>& fade : Fades()) {
    fade->fadeTime = m_FadeTime;
    fade->isInverse = isInverse;
    fade->ForceExecuteFade();
  }
}

std::vector<Ref<TweenFade>> JournalController::Fades() const {
  std::vector<Ref<TweenFade>> fades = {m_CanvasGroup->Owner().GetComponent<TweenFade>(), m_BookMark,
                                       ControlsOf(m_CurrentTab).GetComponent<TweenFade>()};
  // The bookmark is optional, and the other two objects may carry no fade.
  std::erase(fades, nullptr);
  return fades;
}

}  // namespace hm
