// The journal: the days, the notes on the mansion and the profiles that this save has unlocked. It lives with
// the story scene, which shows it by activating its object. journal_controller.cpp follows the controls, and
// journal_pages.cpp writes the pages.
#pragma once

#include <span>

#include "engine/scene/object.h"
#include "state/data/collection_data.h"
#include "state/records/game_player.h"

namespace hm {

class CanvasGroup;
class JournalLeaf;
class JournalTimelineHeader;
class Template;
class TweenFade;

class JournalController final : public Component {
 public:
  enum JournalSides { Left, Right };
  enum class JournalContents { Text, TimelineHeader };
  enum JournalSequence { Previous, Next };

  static inline Ref<JournalController> m_JournalController;

  void Describe(Fields& fields) override;

  // These three are ignored while a page turns.
  void LoadJournalSection(JournalSections whichSection);
  void OpenTimeline(int32_t _timeline);
  void OpenProfile(int32_t whoseProfile);
  void ChangePage(bool _isNext);
  void CloseJournal();

  // Each opens a package at its first spread.
  void OpenTimelineTab(int32_t package) { OpenAtFirstSpread(JournalSections::Timeline, package); }
  void OpenVellmoorMansionTab(int32_t /*package*/) { OpenAtFirstSpread(JournalSections::VellmoorMansion, 0); }
  void OpenProfileTab(int32_t package) { OpenAtFirstSpread(JournalSections::Profiles, package); }

 private:
  using TemplatePtr = std::shared_ptr<const Template>;

  static constexpr int32_t kNotesOnAPage = 3;
  static constexpr int32_t kNotesOnASpread = 2 * kNotesOnAPage;
  // Values of m_CurrentTimeline that are no day.
  static constexpr int32_t kNoDay = -1;
  static constexpr int32_t kResettingDays = -2;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerEnter();

  void OpenVellmoorMansion();
  void OpenAtFirstSpread(JournalSections tab, int32_t package);
  void OpenJournalPackage(JournalSections tab, int32_t package);
  void MinUnlockedChecker();
  void SetUpperOffset(float offset);
  Object& ControlsOf(JournalSections section) const;

  Routine TransitionContent(bool isNext);
  void SetTransitioning(bool transitioning);
  void ControlFade(bool isInverse);
  std::vector<Ref<TweenFade>> Fades() const;

  void OpenJournalPage(JournalSections tab, int32_t package);
  void DisplayJournalPageContent(JournalSides side, JournalSections tab, int32_t package, int32_t page);
  void DisplayVellmoorMansionPage(JournalSides side, int32_t package);
  bool DisplayVellmoorMansionPageContent(JournalSides side, JournalSections tab, int32_t package,
                                         int32_t position);
  void DisplayProfilePageContent(JournalSections tab, int32_t package);
  void DisplayUndiscoveredEntry(JournalSides side);
  void CreateMobileHeader(int32_t index, bool isNew);
  void CreateHeader(std::string_view text, JournalSides side, bool isNew);
  void ClearJournalContentObjects();
  void SetNewIndicators();

  // These make something for the open spread.
  Object& Add(const TemplatePtr& source, Object& parent);
  void AddText(const TemplatePtr& source, Object& parent, std::string_view text);
  void AddPicture(const TemplatePtr& source, Object& parent, std::string_view name);
  void AddItems(const VNJournalPage& page, Object& parent, const TemplatePtr& text,
                const TemplatePtr& picture, std::string_view translation);

  Object& Side(JournalSides side) const { return *m_JournalSides.at(side); }
  const TemplatePtr& Content(JournalContents which) const { return m_JournalContents.at(size_t(which)); }
  // Both are empty where the data file has no such thing.
  std::span<const VNJournalPackage> PackagesOf(JournalSections tab) const;
  std::span<const VNJournalPage> PagesOf(JournalSections tab, int32_t package) const;

  Ref<CanvasGroup> m_CanvasGroup;
  float m_FadeTime = 0.3f;
  std::vector<Ref<Object>> m_JournalSectionControls, m_JournalSequenceButtons, m_JournalSides;
  std::vector<TemplatePtr> m_JournalContents;
  TemplatePtr m_JournalImage, m_VellmoorMansionContainer, m_VellmoorMansionImage, m_VellmoorMansionText;
  TemplatePtr m_ProfilePortrait, m_ProfileName, m_ProfileBio, m_ProfileDesc, m_ProfileFoot;
  Ref<TweenFade> m_BookMark;
  Ref<JournalLeaf> m_Leaf;
  std::vector<Ref<Object>> m_SectionNewTexts, m_TimelineNewTexts, m_ProfileNewTexts;

  const VNJournalData* m_journalData = nullptr;
  Ref<JournalTimelineHeader> m_dayHeader;
  JournalSections m_CurrentSection = JournalSections::TotalSections;
  JournalSections m_CurrentTab = JournalSections::Timeline;
  int32_t m_CurrentPackage = 0;
  int32_t m_CurrentTimeline = kNoDay;
  int32_t m_CurrentProfile = 0;
  int32_t m_CurrentSpread = 1;
  // The unlocked ids of the open section; in the timeline, those of the open day.
  std::vector<int32_t> m_UnlockedPages;
  std::vector<Ref<Object>> m_CurrentSpreadContents;
  bool m_isInitiated = false;
  bool m_isTransitioning = false;
  bool m_bypassSound = false;
};

}  // namespace hm
