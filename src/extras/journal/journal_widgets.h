// The small components of the journal's pages and controls.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace hm {

// The head of a page: a title, a date and a new-mark.
class JournalTimelineHeader final : public Component {
 public:
  void Describe(Fields& fields) override;

  void SetTitle(std::string_view text) { m_Title->SetText(text); }
  void SetMonthText(std::string_view text) { m_MonthText->SetText(text); }
  void SetDayText(std::string_view text) { m_DayText->SetText(text); }
  void SetNewIndicatorActive(bool value) { m_NewIndicator->SetActive(value); }

 private:
  Ref<Text> m_Title, m_MonthText, m_DayText;
  Ref<Object> m_NewIndicator;
};

// On a group of toggles: the one that is on to begin with.
class JournalDefaultButtonScript final : public Component {
 public:
  void Describe(Fields& fields) override;

  void ToggleDefault();

 private:
  void Start() override { toggleDefault->SetOn(true); }

  Ref<Toggle> toggleDefault;
};

// On a toggle's label: white while the toggle is on, faded ink while it is off.
class JournalTextColorChanger final : public Component {
 public:
  void Describe(Fields& fields) override;

  void Switcher();

 private:
  void OnEnable() override { Switcher(); }
};

// The sheet that curls over the spine, which is the middle of its rectangle. Its object is active for as long
// as it turns.
class JournalLeaf final : public Graphic {
 public:
  JournalLeaf() : Graphic(kWhite, false) {}

  void Describe(Fields& fields) override;

  void Turn(bool forwards, float seconds);

 private:
  void Update() override { m_progress = Clamp01(m_progress + DeltaTime() / m_seconds); }
  void PaintIn(DrawList& list, Color color) override;

  std::shared_ptr<Sprite> m_sprite;  // A right-hand page.
  bool m_forwards = true;
  float m_seconds = 1;
  float m_progress = 0;
};

}  // namespace hm
