// The column of buttons beside the story, and the two scripts that sit on those buttons.
#pragma once

#include "engine/ui/toggle.h"

namespace hm {

class VNSideBarScript : public Component {
 public:
  void Describe(Fields& fields) override;

  const Ref<Object>& AutoHighlight() const { return m_AutoHighlightObject; }
  const Ref<Object>& SkipHighlight() const { return m_SkipHighlightObject; }
  const Ref<Object>& NewRelationshipTextObject() const { return m_NewRelationshipTextObject; }
  const Ref<Object>& NewJournalTextObject() const { return m_NewJournalTextObject; }
  const Ref<Object>& NextLineQue() const { return m_NextLineQue; }
  // On while the game is not muted. Setting it does not switch the sound.
  const Ref<Toggle>& SoundToggle() const { return m_SoundToggle; }

  void SaveGamePanel();
  void LoadGamePanel();
  void BacklogPanel();
  void OptionsPanel();
  void ControlsPanel();
  void QuitPanel();
  void OpenRelationship();
  void OpenJournal();
  void OpenBranchTree();
  void OnSoundToggleClick();

 private:
  Ref<Object> m_AutoHighlightObject, m_SkipHighlightObject;
  Ref<Object> m_NewRelationshipTextObject, m_NewJournalTextObject;
  Ref<Object> m_NextLineQue;
  Ref<Toggle> m_SoundToggle;
};

// Enters auto or skip mode on release. Any press ends those modes, so one made in its own mode does no more.
class AutoSkipButtonScript : public Component {
 public:
  enum class ButtonName { AutoNext, Skip };

  void Describe(Fields& fields) override;

  void OnButtonDown();
  void OnButtonUp();
  void ForceExecuteFunction();

 private:
  ButtonName m_button = ButtonName::AutoNext;
  bool m_mayAct = false;
};

// Under the pointer a button swells and shows its label, in place of the marker for new entries.
class MenuButtonScript : public PointerHandler {
 public:
  enum class SpecialButton { None, Journal, Relationship };

  void Describe(Fields& fields) override;

 private:
  void OnEnable() override;
  void Update() override;
  void OnPointerEnter() override;
  void OnPointerExit() override;
  void ShowPendingMarker(bool show);

  Ref<Object> m_label;
  SpecialButton m_special = SpecialButton::None;
};

}  // namespace hm
