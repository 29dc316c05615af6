// The presentation side of the story scene, which owns it: the dialogue, the characters and the background,
// and the screens that open over them. It is reached through VNManager.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "framework/services/korv_action.h"
#include "story/ui/vn_popup_screen.h"

namespace hm {

class ScreenBlur;
class Sprite;
class VNBackgroundControl;
class VNCharacterControl;
class VNDialogController;
class VNFocusObjectScript;
class VNManager;
class VNQuicktimeEventControl;
class VNSideBarScript;
struct VNItem;
struct VNQuestion;

class VNUIManager : public Component {
 public:
  using VNPopupScreen = hm::VNPopupScreen;

  // The store's review flow, which lives on a higher floor; the app fills it in.
  struct Wiring {
    std::function<void()> cacheReview;
    std::function<void(KorvAction done)> showReview;
  };
  static Wiring& Hooks();

  // Raised with (false, "say") when a line has been typed, (false, "question") when a tap completed it, and
  // (false, "visualcues") after the jump scare.
  static KorvAction& FinishSentenceAction();

  void Describe(Fields& fields) override;
  void Init();

  // The dialogue.
  void StartSentence(std::string_view sentence, std::string_view name);
  void FinishText();
  const std::string& GetCurrentSentence() const;
  void ChangeName(std::string_view VNName);
  const std::string& CurrentSpeaker() const { return m_currentSpeaker; }
  void PortraitChange(std::string_view name, std::string_view emotion);
  void charTalk(std::string Key, std::string voiceFile, int32_t overrideMouthType);
  void StopTalking();
  void VisualCues();
  void EmptyText();
  void ShowNextLineCue(bool shown);
  void ToggleUI(bool value);
  bool isUIActive() const;
  VNDialogController& Dialog() const { return *m_dialog; }
  // False when its layout is missing. `isLoad` changes nothing.
  bool QuestionPopup(const VNQuestion& question, bool isLoad);
  bool isQuestionPopupExisting() const;
  void DestroyQuestionCanvas();
  void SetPhoneCallOn(const std::string& callerName, const std::string& cellphoneName,
                      const std::string& callerImage, int32_t callType, bool isForced);
  void SetPhoneCallOff(bool isForced);

  // The characters, in a script's units: positions from -300 to 300, sizes from 0 to 100.
  VNCharacterControl* CharAdd(const std::string& Key, const std::string& armPose, const std::string& bodyPose,
                              const std::string& emotion, int32_t overrideEye);
  void CharMove(const std::string& Key, float speed, float posX, float posY, bool isForced);
  void CharScale(const std::string& Key, float size, float speed, bool isForced);
  void CharEmote(const std::string& Key, const std::string& emotion);
  void CharAnim(const std::string& Key, const std::string& animation);
  void CharChangeArm(const std::string& Key, const std::string& armPose, bool isForced);
  void CharChangePose(const std::string& Key, const std::string& bodyPose, bool isForced);
  void CharDirection(const std::string& Key, int32_t direction);
  void CharChangeEye(const std::string& Key, int32_t eyetype);
  void DestroySprite(const std::string& Key, bool isForced);
  void DestroyAllCharacters();
  // Null when the key is not on stage.
  VNCharacterControl* FindCharacter(const std::string& Key) const;

  // The background. A move or a scaling answers false when there is none, and then never calls back.
  void BGChange(const std::string& BGName, float size, bool queueBGM);
  // What happens behind a faded change: a new background, an empty stage and an empty dialogue box.
  void ChangeScenery(const std::string& BGName, float size);
  void DestroyBackground();
  bool BGMove(float posX, float posY, float speed, KorvAction action, bool isForced);
  bool BGScale(float size, float speed, KorvAction action);
  void BGAction(int32_t actionNum);
  VNBackgroundControl* Background() const { return m_VNSpriteBG.Get(); }

  // While a line is read, decodes the backgrounds and characters that come before the next one.
  void PrepareFor(std::span<const VNItem> coming);

  void SetFocusObjectOn(const std::string& objectName);
  void SetFocusObjectOff();

  // The popups that the story opens by itself. Each answers false when its layout is missing.
  bool StartQuicktime(const VNItem& p_item);
  void SkipQuickTime();
  bool ShowGameOver();
  bool ShowInGameTitle(std::string_view text, std::string_view subtext, KorvAction callback);
  void HandleOpeningCredits();
  void HandleOpeningVideo();

  // The screens that the player opens, one at a time.
  void changePopupScreen(VNPopupScreen popup);
  VNPopupScreen CurrentPopupScreen() const { return m_currentPopupScreen; }
  // A stage change leaves none of them open.
  void DestroyPopupContent() { changePopupScreen(VNPopupScreen::NONE); }

 private:
  void Awake() override;

  Routine PlayVoiceAtEndOfFrame(std::string key, std::string voiceFile);
  Routine ShowVisualCue();

  // Logs `error` and the key when it is not on stage.
  VNCharacterControl* Character(const std::string& key, std::string_view error) const;

  bool KeepStoryPopup(Object* popup);
  void CreditsCallback(const KorvArgs& param);
  void OpeningVideoCallback();
  Routine AskForReview();
  void ResumeStory();

  bool OpenScreen();
  void CloseScreen(VNPopupScreen screen);
  void OpenBranchTree();
  BranchTreeScreen* BranchTree() const;
  void SaveGamePrintScreen(const KorvArgs& param);
  Routine WriteScreenshot(int32_t slot);

  Ref<VNManager> m_story;
  Ref<VNDialogController> m_dialog;
  Ref<VNSideBarScript> m_sideBar;
  std::string m_currentSpeaker;
  Ref<VNCharacterControl> m_currentTalkingChar;
  RoutineHandle m_pendingVoice;
  RoutineHandle m_visualCue;
  Ref<Object> m_CurrentQuestionCanvas;

  std::map<std::string, Ref<VNCharacterControl>> m_CharDictionary;
  int32_t m_charAddCounter = 1;
  Ref<VNBackgroundControl> m_VNSpriteBG;
  std::vector<std::shared_ptr<Sprite>> m_comingPictures;
  Ref<VNFocusObjectScript> m_VNFocusObject;
  Ref<ScreenBlur> m_cameraBlurScript;
  Ref<VNQuicktimeEventControl> m_quickTimeObject;

  VNPopupScreen m_currentPopupScreen = VNPopupScreen::NONE;
  // These may open while a screen is up, and must outlast it.
  std::vector<Ref<Object>> m_storyPopups;
  Ref<Object> m_VNJournal;
  Ref<Object> m_VNBranchTree;
  Ref<Object> m_backlog;
};

}  // namespace hm
