/*
 * Drives a test stage from seven drop-down lists. Awake fills five of them, and Start readies the
 * stage and has the first character opened after three seconds. OpenCharacter keeps the name it
 * put on stage in currentCharacter, and later changes, animations and speech go to that name, not
 * to whatever the character list shows by then. The selected texts reach the stage unaltered, so
 * the spelling of an option is also the argument of a call.
 */
#include "shell/developer/va_test_control.h"

#include <fmt/core.h>

#include "engine/scene/fields.h"
#include "engine/ui/dropdown.h"
#include "story/ui/vn_ui_manager.h"

namespace hm {
namespace {

constexpr float kSecondsBeforeFirstCharacter = 3;
constexpr int kArmPoses = 12;
// By number.
constexpr std::string_view kEmotions[] = {
    "Default",  "Smile",    "Happy",     "Jolly",     "Taunting",   "Embarrassed", "Shy",
    "Confused", "Worried",  "Sad",       "Afraid",    "Annoyed",    "Outrage",     "Manic",
    "Strict",   "Cry",      "Surprised", "Concerned", "Shocked",    "Tsundere",    "WarmSmile",
    "Angry",    "Thinking", "Disgust",   "Judging",   "Suspicious", "Provoking"};

std::string Selected(const Ref<Dropdown>& list) { return std::string(list->SelectedText()); }

}  // namespace

HM_COMPONENT(CharacterVoiceData);
HM_COMPONENT(VATestControl);

// The name may be left out here, unlike a character's; CharTalk passes over an entry without one.
void VoiceFile::Describe(Fields& fields) {
  fields("name", name);
  fields("type", type);
}

void CharacterPackage::Describe(Fields& fields) {
  fields.Required("name", name);
  fields.Records("VoiceFile", VoiceFiles);
}

void CharacterVoiceData::Describe(Fields& fields) { fields.Records("Character", Characters); }

void VATestControl::Describe(Fields& fields) {
  fields.Required("characterDropDown", m_characterDropDown);
  fields.Required("loudnessDropDown", m_loudnessDropDown);
  fields.Required("mouthTypeDropDown", m_mouthTypeDropDown);
  fields.Required("emotionDropDown", m_emotionDropDown);
  fields.Required("poseDropDown", m_poseDropDown);
  fields.Required("armDropDown", m_armDropDown);
  fields.Required("animationDropDown", m_animationDropDown);
  fields.Required("uiManager", m_uiManager);
  fields.Required("characterVoiceData", m_characterVoiceData);
  fields.Handler("OpenCharacter", this, &VATestControl::OpenCharacter);
  fields.Handler("ChangeEmotion", this, &VATestControl::ChangeEmotion);
  fields.Handler("ChangePose", this, &VATestControl::ChangePose);
  fields.Handler("ChangeArm", this, &VATestControl::ChangeArm);
  fields.Handler("PlayAnimation", this, &VATestControl::PlayAnimation);
  fields.Handler("CharTalk", this, &VATestControl::CharTalk);
}

void VATestControl::Awake() {
  std::vector<std::string> characters, emotions, armPoses;
  for (const CharacterPackage& character : m_characterVoiceData->Characters)
    characters.push_back(character.name);
  // The number is the list's size before the new name goes in: Default becomes Emotion00Default,
  // and Provoking, the last of 27, becomes Emotion26Provoking. Inserting a name in the table
  // renumbers those after it.
  for (const std::string_view name : kEmotions)
    emotions.push_back(fmt::format("Emotion{:02}{}", emotions.size(), name));
  for (int pose = 1; pose <= kArmPoses; ++pose) armPoses.push_back(fmt::format("Pose{:02}", pose));

  // With no characters in the data, the list keeps the options it already has.
  if (!characters.empty()) m_characterDropDown->SetOptions(std::move(characters));
  m_emotionDropDown->SetOptions(std::move(emotions));
  m_armDropDown->SetOptions(std::move(armPoses));
  m_poseDropDown->SetOptions({"Side01", "Side02", "Side03"});
  m_animationDropDown->SetOptions({"Side01-HeadNod", "Side01-HeadShake", "Side01-Idle", "Side01-Side02",
                                   "Side01-Side03", "Side01-Side04", "Side02-HeadNod", "Side02-HeadShake",
                                   "Side02-Idle", "Side02-Side01", "Side02-Side03", "Side03-Idle",
                                   "Side03-Side01", "Side03-Side02"});
}

void VATestControl::Start() {
  // The stage is readied before the delayed call, because OpenCharacter works on it at once.
  m_uiManager->Init();
  Invoke("OpenCharacter", kSecondsBeforeFirstCharacter);
}

// Clearing the stage first keeps it to one character, also when the same one is opened again.
void VATestControl::OpenCharacter() {
  currentCharacter = Selected(m_characterDropDown);
  m_uiManager->DestroyAllCharacters();
  m_uiManager->CharAdd(currentCharacter, Selected(m_armDropDown), Selected(m_poseDropDown),
                       Selected(m_emotionDropDown), 0);
}

void VATestControl::ChangeEmotion() { m_uiManager->CharEmote(currentCharacter, Selected(m_emotionDropDown)); }

void VATestControl::ChangePose() {
  m_uiManager->CharChangePose(currentCharacter, Selected(m_poseDropDown), false);
}

void VATestControl::ChangeArm() {
  m_uiManager->CharChangeArm(currentCharacter, Selected(m_armDropDown), false);
}

void VATestControl::PlayAnimation() {
  m_uiManager->CharAnim(currentCharacter, Selected(m_animationDropDown));
}

// The loudness list's value is the index into the character's voice files: with three files, 0 to
// 2 can speak and 3 does nothing. An unknown character is passed over as well. The mouth type is
// handed on as a number, not as text.
void VATestControl::CharTalk() {
  const CharacterPackage* const character = GetCharacter(currentCharacter);
  const size_t loudness = m_loudnessDropDown->Value();
  if (!character || loudness >= character->VoiceFiles.size()) return;
  const std::string& file = character->VoiceFiles[loudness].name;
  if (!file.empty()) m_uiManager->charTalk(currentCharacter, file, m_mouthTypeDropDown->Value());
}

const CharacterPackage* VATestControl::GetCharacter(std::string_view name) const {
  const std::vector<CharacterPackage>& all = m_characterVoiceData->Characters;
  // The first of two equal names wins. The pointer leads into the component's own vector, so it
  // holds only until that list changes.
  const auto found = std::ranges::find(all, name, &CharacterPackage::name);
  return found == all.end() ? nullptr : &*found;
}

}  // namespace hm
