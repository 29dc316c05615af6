// A panel for trying a character's emotions, poses, animations and voice, over the story's own stage.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace hm {

class Dropdown;
class VNUIManager;

struct VoiceFile {
  void Describe(Fields& fields);

  std::string name, type;
};

struct CharacterPackage {
  void Describe(Fields& fields);

  std::string name;
  std::vector<VoiceFile> VoiceFiles;  // One for each choice of loudness.
};

class CharacterVoiceData : public Component {
 public:
  void Describe(Fields& fields) override;

  std::vector<CharacterPackage> Characters;
};

class VATestControl : public Component {
 public:
  void Describe(Fields& fields) override;

  void OpenCharacter();
  void ChangeEmotion();
  void ChangePose();
  void ChangeArm();
  void PlayAnimation();
  void CharTalk();
  // Null for an unknown name.
  const CharacterPackage* GetCharacter(std::string_view name) const;

 private:
  void Awake() override;
  void Start() override;

  Ref<Dropdown> m_characterDropDown, m_loudnessDropDown, m_mouthTypeDropDown, m_emotionDropDown;
  Ref<Dropdown> m_poseDropDown, m_armDropDown, m_animationDropDown;
  Ref<VNUIManager> m_uiManager;
  Ref<CharacterVoiceData> m_characterVoiceData;
  std::string currentCharacter;
};

}  // namespace hm
