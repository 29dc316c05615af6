/*
 * Turns presses on the side bar into popup requests to VNManager, and runs the auto, skip and
 * hover behaviour of its buttons. The markers for new journal and relationship entries depend on
 * flags kept in VNManager: opening the screen clears the flag, while hovering only hides the
 * marker for a time. Auto and skip act on release, using what was recorded at the press.
 */
#include "story/ui/vn_side_bar_script.h"

#include "engine/scene/fields.h"
#include "media/sound/sound_service.h"
#include "story/engine/vn_manager.h"
#include "story/ui/vn_ui_manager.h"
#include "story/ui/widgets/button_feedback.h"

namespace hm {
namespace {

constexpr float kHoverScale = 1.1f;
constexpr float kSettleRate = 4;

VNManager& Story() { return *Ref(VNManager::Instance()); }

// The shared path for the panels: a click sound, then the change of popup, which VNManager carries
// out.
void Open(VNPopupScreen screen) {
  SoundService::PlayClick();
  Story().ChangePopup(screen);
}

}  // namespace

HM_COMPONENT(VNSideBarScript);
HM_COMPONENT(AutoSkipButtonScript);
HM_COMPONENT(MenuButtonScript);

void VNSideBarScript::Describe(Fields& fields) {
  fields.Required("m_AutoHighlightObject", m_AutoHighlightObject);
  fields.Required("m_SkipHighlightObject", m_SkipHighlightObject);
  fields.Required("m_NewRelationshipTextObject", m_NewRelationshipTextObject);
  fields.Required("m_NewJournalTextObject", m_NewJournalTextObject);
  fields.Required("m_NextLineQue", m_NextLineQue);
  fields("m_SoundToggle", m_SoundToggle);
  fields.Handler("SaveGamePanel", this, &VNSideBarScript::SaveGamePanel);
  fields.Handler("LoadGamePanel", this, &VNSideBarScript::LoadGamePanel);
  fields.Handler("BacklogPanel", this, &VNSideBarScript::BacklogPanel);
  fields.Handler("OptionsPanel", this, &VNSideBarScript::OptionsPanel);
  fields.Handler("ControlsPanel", this, &VNSideBarScript::ControlsPanel);
  fields.Handler("QuitPanel", this, &VNSideBarScript::QuitPanel);
  fields.Handler("OpenRelationship", this, &VNSideBarScript::OpenRelationship);
  fields.Handler("OpenJournal", this, &VNSideBarScript::OpenJournal);
  fields.Handler("OpenBranchTree", this, &VNSideBarScript::OpenBranchTree);
  fields.Handler("OnSoundToggleClick", this, &VNSideBarScript::OnSoundToggleClick);
}

void VNSideBarScript::SaveGamePanel() { Open(VNPopupScreen::SAVE); }
void VNSideBarScript::LoadGamePanel() { Open(VNPopupScreen::LOAD); }
void VNSideBarScript::BacklogPanel() { Open(VNPopupScreen::BACKLOG); }
void VNSideBarScript::OptionsPanel() { Open(VNPopupScreen::OPTIONS); }
void VNSideBarScript::ControlsPanel() { Open(VNPopupScreen::CONTROLS); }
void VNSideBarScript::QuitPanel() { Open(VNPopupScreen::EXIT_GAME); }
void VNSideBarScript::OpenBranchTree() { Open(VNPopupScreen::BRANCH_TREE); }

void VNSideBarScript::OpenRelationship() {
  // The flag has to be cleared along with the marker. If it stayed set, the pointer leaving the
  // button would bring the marker back through ShowPendingMarker.
  Story().m_NewRelationshipFound = false;
  m_NewRelationshipTextObject->SetActive(false);
  Open(VNPopupScreen::RELATIONSHIP);
}

void VNSideBarScript::OpenJournal() {
  // As with relationships, clearing the flag keeps the marker from returning when the pointer
  // leaves.
  Story().m_NewJournalFound = false;
  m_NewJournalTextObject->SetActive(false);
  Open(VNPopupScreen::JOURNAL);
}

void VNSideBarScript::OnSoundToggleClick() {
  SoundService::PlayClick();
  Service::Get<SoundService>().ToogleSounds();
}

void AutoSkipButtonScript::Describe(Fields& fields) {
  fields("button", m_button, {"AutoNext", "Skip"});
  fields.Handler("OnButtonDown", this, &AutoSkipButtonScript::OnButtonDown);
  fields.Handler("OnButtonUp", this, &AutoSkipButtonScript::OnButtonUp);
}

void AutoSkipButtonScript::OnButtonDown() {
  // The mode is read at the press because by the release it may already have ended. Pressing Skip
  // in skip mode records false, so the release does not switch skipping on again; pressing Skip in
  // auto mode records true and changes over.
  m_mayAct =
      Story().GetInputMode() != (m_button == ButtonName::Skip ? VNManager::SKIP_MODE : VNManager::AUTO_MODE);
}

void AutoSkipButtonScript::OnButtonUp() {
  // The exchange uses up the permission, so a release without a new press does nothing.
  if (std::exchange(m_mayAct, false)) ForceExecuteFunction();
}

// Enters the mode without looking at m_mayAct, for a caller that has no press and release to go
// by.
void AutoSkipButtonScript::ForceExecuteFunction() {
  m_button == ButtonName::Skip ? Story().SkipMode() : Story().AutoMode();
}

void MenuButtonScript::Describe(Fields& fields) {
  fields.Required("label", m_label);
  fields("special", m_special, {"None", "Journal", "Relationship"});
}

void MenuButtonScript::OnEnable() {
  // The base class has its own work on enabling, so it is called first. The label is then hidden
  // in case the button was disabled while the pointer was on it.
  PointerHandler::OnEnable();
  m_label->SetActive(false);
}

void MenuButtonScript::Update() {
  // Each frame closes part of the gap to 1. At 60 frames a second the part is 4 / 60, so 1.1
  // becomes about 1.093, and the size settles in a little over a second. This also runs while the
  // pointer stays on the button, so the swelling is a brief pulse.
  const float scale = Lerp(transform().LocalScale().x, 1.0f, DeltaTime() * kSettleRate);
  // It must come to rest, or no frame would equal the last.
  transform().SetLocalScale(scale < 1.001f ? Vec3(1) : Vec3(scale, scale, 0));
}

void MenuButtonScript::OnPointerEnter() {
  m_label->SetActive(true);
  transform().SetLocalScale({kHoverScale, kHoverScale, 0});
  // The marker makes room for the label and comes back on exit if its flag is still set.
  ShowPendingMarker(false);
  PlayHoverIfUsable(Owner());
}

void MenuButtonScript::OnPointerExit() {
  m_label->SetActive(false);
  ShowPendingMarker(true);
}

// Does nothing unless this button's own flag is set, so leaving the button cannot show a marker
// when there are no new entries. The side bar is looked up among the parents, so a journal or
// relationship button must sit below it.
void MenuButtonScript::ShowPendingMarker(bool show) {
  const Ref sideBar(Owner().GetComponentInParent<VNSideBarScript>());
  if (m_special == SpecialButton::Journal && Story().m_NewJournalFound) {
    sideBar->NewJournalTextObject()->SetActive(show);
  } else if (m_special == SpecialButton::Relationship && Story().m_NewRelationshipFound) {
    sideBar->NewRelationshipTextObject()->SetActive(show);
  }
}

}  // namespace hm
