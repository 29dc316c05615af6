/*
 * Builds the list of recent lines and lets spoken ones be heard again. Each time the panel is
 * enabled, Init takes the lines waiting in the story manager, adds a row for each, drops the
 * oldest rows over the limit and scrolls to the end. Rows outlive the closing of the panel, so an
 * opening adds only what is new. Speech rows look after themselves: they start their own voice and
 * listen for the sound service to report its end.
 */
#include "story/ui/vn_backlog_text.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "media/sound/sound_service.h"
#include "story/engine/vn_manager.h"
#include "story/ui/vn_ui_manager.h"

namespace hm {

HM_COMPONENT(VNBacklogText);
HM_COMPONENT(VNBacklogSpeechScript);

void VNBacklogText::Describe(Fields& fields) {
  fields.Required("m_backlogText", m_backlogText);
  fields.Required("m_backlogSpeechText", m_backlogSpeechText);
  fields.Required("m_ChapterSeparator", m_ChapterSeparator);
  fields.Required("m_backlogTextPanel", m_backlogTextPanel);
  fields.Required("m_ScrollRectMaster", m_ScrollRectMaster);
  fields.Handler("ClosePanel", this, &VNBacklogText::ClosePanel);
}

void VNBacklogText::Init() {
  InstantiatePanelTexts();
  StartRoutine(MoveToEnd());
}

void VNBacklogText::InstantiatePanelTexts() {
  // The engine never holds more lines than the panel does.
  auto& entries = Ref(VNManager::Instance())->Backlog();
  // The engine's list is emptied as it is taken; otherwise the next opening would add the same
  // lines again.
  for (const VNBackLogData& entry : std::exchange(entries, {})) AddRow(entry);
  // Counts the rows of earlier openings too, so the oldest of those go first.
  KeepNewestRows(MAX_BACKLOG_LINES);
}

void VNBacklogText::AddRow(const VNBackLogData& entry) {
  using enum VNBackLogData::Type;
  // Types other than speech and chapter change use the plain row.
  const auto& source = entry.type == Speech          ? m_backlogSpeechText
                       : entry.type == ChangeChapter ? m_ChapterSeparator
                                                     : m_backlogText;
  Object* const row = source ? Owner().scene().Instantiate(*source, m_backlogTextPanel.Get()) : nullptr;
  // A missing template or a failed instantiation skips the entry, so m_textObjects never receives
  // a null row.
  if (!row) return;
  m_textObjects.emplace_back(row);
  // A speech row writes its own text and needs the whole entry for its button. Other rows only
  // fill the first text found in them.
  if (auto* const speech = row->GetComponent<VNBacklogSpeechScript>()) {
    speech->Init(entry);
  } else if (auto* const text = row->GetComponentInChildren<Text>()) {
    text->SetText(entry.text);
  }
}

// The front is the oldest row, since AddRow appends at the back. A count of 0 removes them all.
void VNBacklogText::KeepNewestRows(size_t count) {
  for (; m_textObjects.size() > count; m_textObjects.pop_front()) m_textObjects.front()->Destroy();
}

Routine VNBacklogText::MoveToEnd() {
  // Rows made in this frame get their layout by its end; scrolling sooner would go by the old
  // height. Position 0 is the bottom.
  co_await EndOfFrame();
  m_ScrollRectMaster->SetNormalizedPosition(kY, 0);
}

void VNBacklogText::Update() {
  if (engine().input().PointerPressed(PointerButton::Secondary)) ClosePanel();
}

void VNBacklogText::ClosePanel() {
  SoundService::PlayClick();
  Ref(VNManager::Instance())->ChangePopup(VNPopupScreen::NONE);
}

// Clears the engine's list as well, or lines still waiting there would become rows at the next
// opening.
void VNBacklogText::DestroyAllBacklogContent() {
  DestroyAllBacklogObjects();
  Ref(VNManager::Instance())->Backlog().clear();
}

void VNBacklogSpeechScript::Describe(Fields& fields) {
  fields.Required("m_speechText", m_speechText);
  fields.Required("m_animator", m_animator);
  fields.Handler("OnPlaySoundClicked", this, &VNBacklogSpeechScript::OnPlaySoundClicked);
  fields.Handler("SetHoverBool", this, &VNBacklogSpeechScript::SetHoverBool);
}

void VNBacklogSpeechScript::Init(VNBackLogData p_backlogData) {
  m_backlogData = std::move(p_backlogData);
  // The tabs leave room for the button.
  m_speechText->SetText("\t\t\t\t<b>" + m_backlogData.name + ":</b> " + m_backlogData.text);
  // The event belongs to the shared sound service, so each speech row hears the end of any voice
  // and sorts out its own in OnPlayVoiceEnd.
  Service::Get<SoundService>().PlayVoiceEndEvent.Connect(
      this, [this](const KorvArgs& param) { OnPlayVoiceEnd(param); });
}

void VNBacklogSpeechScript::OnPlaySoundClicked() {
  SoundService& sound = Service::Get<SoundService>();
  sound.PlayVoice(m_backlogData.soundFile, m_backlogData.ActualCharName);
  // Asks the service instead of assuming success, so a voice that did not start leaves the button
  // at rest.
  m_animator->SetBool("isPlaying", sound.isVoiceStillPlaying());
}

void VNBacklogSpeechScript::OnPlayVoiceEnd(const KorvArgs& param) {
  // Compares the file that ended with this row's own, so the end of another line does not stop
  // this button's animation.
  if (m_animator && param.Get<std::string>(0) == m_backlogData.soundFile)
    m_animator->SetBool("isPlaying", false);
}

void VNBacklogSpeechScript::SetHoverBool(bool value) { m_animator->SetBool("isHovered", value); }

}  // namespace hm
