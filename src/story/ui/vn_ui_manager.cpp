// The dialogue half of the presentation.

#include "story/ui/vn_ui_manager.h"

#include "engine/engine.h"
#include "engine/render/camera_effects.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "engine/text/unicode.h"
#include "framework/assets/asset_bundle_constants.h"
#include "framework/assets/asset_service.h"
#include "media/sound/sound_service.h"
#include "stage/characters/vn_character_control.h"
#include "story/engine/vn_manager.h"
#include "story/ui/vn_dialog_controller.h"
#include "story/ui/vn_focus_object_script.h"
#include "story/ui/vn_phone_call_script.h"
#include "story/ui/vn_question_display.h"
#include "story/ui/vn_side_bar_script.h"

namespace hm {
namespace {

// Stands for no speaker or no portrait. It is turned into an empty string before it reaches the
// dialogue box.
constexpr std::string_view kNobody = "None";

struct Events {
  KorvAction finishSentence;
};

}  // namespace

HM_COMPONENT(VNUIManager);

VNUIManager::Wiring& VNUIManager::Hooks() { return Runtime::Static<Wiring>(); }

KorvAction& VNUIManager::FinishSentenceAction() { return Runtime::Static<Events>().finishSentence; }

void VNUIManager::Describe(Fields& fields) {
  fields.Required("vnManager", m_story);
  fields.Required("vnDialogController", m_dialog);
  fields.Required("vnSideBarScript", m_sideBar);
  fields.Required("m_VNFocusObject", m_VNFocusObject);
  fields.Required("m_cameraBlurScript", m_cameraBlurScript);
  fields.Required("m_backlog", m_backlog);
  fields("m_VNJournal", m_VNJournal);
  fields("m_VNBranchTree", m_VNBranchTree);
  fields.Handler("SkipQuickTime", this, &VNUIManager::SkipQuickTime);
}

void VNUIManager::Awake() {
  ShowNextLineCue(false);
  // This covers a line that types to its end by itself. The cue is shown before the event, since a
  // listener may start a new line and hide the cue again.
  m_dialog->onTyped.Connect(this, [this] {
    ShowNextLineCue(true);
    InvokeEvent(FinishSentenceAction(), {false, "say"});
  });
}

void VNUIManager::Init() { m_CharDictionary.clear(); }

// Puts up the name and starts typing, with the cue hidden until the line is complete. Completion
// comes either through onTyped or through FinishText.
void VNUIManager::StartSentence(std::string_view sentence, std::string_view name) {
  ChangeName(name);
  MarkedLine line(sentence);
  // Stray markers are logged before the move below, after which the line no longer holds its text.
  line.LogStrayMarkers();
  m_dialog->Type(std::move(line));
  ShowNextLineCue(false);
}

// Completes the line early. onTyped is raised only when typing ends by itself, so the cue and the
// finish event have to be handled here as well.
void VNUIManager::FinishText() {
  m_dialog->ShowWholeLine();
  // Before the event, whose listeners may already start the next line.
  ShowNextLineCue(true);
  InvokeEvent(FinishSentenceAction(), {false, "question"});
}

const std::string& VNUIManager::GetCurrentSentence() const { return m_dialog->Line().tagged; }

void VNUIManager::ChangeName(std::string_view VNName) {
  // The speaker is stored as given, including "None"; only the displayed name is put in upper
  // case.
  m_currentSpeaker = VNName;
  m_dialog->ShowName(VNName == kNobody ? std::string() : ToUpper(VNName));
}

// The emotion selects the portrait. The name only decides whether there is one, so "None" for
// either of them clears it.
void VNUIManager::PortraitChange(std::string_view name, std::string_view emotion) {
  m_dialog->ShowPortrait(std::string(name == kNobody || emotion == kNobody ? "" : emotion));
}

// A speaker with no character on stage still gets a voice; only the character's own talking is
// left out. The strings are moved into the routine last, after the character has used them.
void VNUIManager::charTalk(std::string Key, std::string voiceFile, int32_t overrideMouthType) {
  if (VNCharacterControl* const character = FindCharacter(Key)) {
    m_currentTalkingChar = character;
    character->CharacterTalk(voiceFile, overrideMouthType);
  }
  RestartRoutine(m_pendingVoice, PlayVoiceAtEndOfFrame(std::move(Key), std::move(voiceFile)));
}

// Waiting for the end of the frame means that several calls in one frame play only the last voice,
// because each restart replaces the routine before it. The strings are taken by value since the
// routine outlives its caller.
Routine VNUIManager::PlayVoiceAtEndOfFrame(std::string key, std::string voiceFile) {
  co_await EndOfFrame();
  Service::Get<SoundService>().PlayVoice(voiceFile, key);
}

void VNUIManager::StopTalking() {
  if (const auto talker = std::exchange(m_currentTalkingChar, nullptr)) talker->StopTalking();
  // A voice still waiting for the end of the frame must be cancelled too, or it would start after
  // StopVoice.
  m_pendingVoice.Stop();
  Service::Get<SoundService>().StopVoice();
}

void VNUIManager::VisualCues() { RestartRoutine(m_visualCue, ShowVisualCue()); }

// Shows the cue for one second and then reports it as finished. A restart within that second
// begins the wait again, and the interrupted run raises no event.
Routine VNUIManager::ShowVisualCue() {
  m_dialog->VisualQue().SetActive(true);
  co_await Seconds(1);
  m_dialog->VisualQue().SetActive(false);
  InvokeEvent(FinishSentenceAction(), {false, "visualcues"});
}

void VNUIManager::EmptyText() {
  ShowNextLineCue(false);
  m_dialog->ClearLine();
  // Going through ChangeName also resets the stored speaker to "None", so the previous one is not
  // remembered.
  ChangeName(kNobody);
  PortraitChange(kNobody, kNobody);
}

void VNUIManager::ShowNextLineCue(bool shown) { m_sideBar->NextLineQue()->SetActive(shown); }

void VNUIManager::ToggleUI(bool value) {
  // The text box alone is asked for the state, so it stands for the side bar too. Both should be
  // switched through here to stay in step.
  if (isUIActive() == value) return;
  m_dialog->TextBoxContainer().SetActive(value);
  m_sideBar->Owner().SetActive(value);
}

bool VNUIManager::isUIActive() const { return m_dialog->TextBoxContainer().ActiveSelf(); }

// Without the layout it returns false before any text is started, and the canvas reference is
// null. The unnamed second argument is not used.
bool VNUIManager::QuestionPopup(const VNQuestion& question, bool) {
  const auto layout = Service::Get<AssetService>().GetRegularAsset<Template>(
      AssetBundleConstants::MOB_UI_LAYERS, "MobileQuestionCanvas");
  m_CurrentQuestionCanvas = layout ? engine().scene().Instantiate(*layout) : nullptr;
  if (!m_CurrentQuestionCanvas) return false;
  // The popup is set up before the sentence starts, because the end of that sentence is what
  // reveals its answers.
  Ref(m_CurrentQuestionCanvas->GetComponent<VNQuestionDisplay>())->Init(question);
  StartSentence(question.questionText, kNobody);
  return true;
}

bool VNUIManager::isQuestionPopupExisting() const {
  // An answered popup destroys itself while this reference still points to it, so a doomed canvas
  // counts as gone.
  return m_CurrentQuestionCanvas && !m_CurrentQuestionCanvas->Doomed();
}

void VNUIManager::DestroyQuestionCanvas() {
  if (isQuestionPopupExisting()) m_CurrentQuestionCanvas->Destroy();
}

void VNUIManager::SetPhoneCallOn(const std::string& callerName, const std::string& cellphoneName,
                                 const std::string& callerImage, int32_t callType, bool isForced) {
  // The enum has int32_t as its underlying type, so any script number survives the cast.
  // ShowStatus deals with values outside the list.
  m_dialog->PhoneCall().Init(callerName, cellphoneName, callerImage,
                             static_cast<VNPhoneCallScript::CallType>(callType), isForced);
}

void VNUIManager::SetPhoneCallOff(bool isForced) { m_dialog->PhoneCall().Close(isForced); }

}  // namespace hm
