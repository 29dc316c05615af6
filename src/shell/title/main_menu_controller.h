// The title's menu: it takes the buttons' clicks and shows the version.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/control.h"

namespace hm {

class Text;
class Toggle;

class MainMenuController : public Component {
 public:
  // What each button sends.
  enum class ButtonId { Continue, NewGame, Load, Options, Gallery, Extras, Exit = 7, News };

  void Describe(Fields& fields) override;

  void OnButtonClick(ButtonId id);
  void OnSoundToggleClick();
  void OnUpdateClick();
  void LocalizeUITexts();
  // For developers; nothing is bound to it.
  void UnlockAllContents();

  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }

  Button& ContinueButton() const { return *m_ContinueButton; }
  Button& GalleryButton() const { return *m_GalleryButton; }
  Button& UpdateButton() const { return *m_UpdateButton; }
  Object& SpecialBlackCover() const { return *m_specialBlackCover; }
  // A layout may lack these two.
  Text* VersionInfoText() const { return m_VersionInfo.Get(); }
  Toggle* SoundToggle() const { return m_SoundToggle.Get(); }

 private:
  void Start() override;
  void Act(ButtonId id);

  Ref<Button> m_ContinueButton, m_GalleryButton, m_UpdateButton;
  Ref<Text> m_VersionInfo;
  Ref<Toggle> m_SoundToggle;
  Ref<Object> m_specialBlackCover;
  bool interactable = true;
};

}  // namespace hm
