// One run of one stage command: what it does, and how the engine goes on from it. The engine makes one for
// each command and drops it afterwards.
#pragma once

#include "story/engine/vn_manager.h"

namespace hm {

class StageCommands {
 public:
  StageCommands(VNManager& story, const VNItem& item);

  void handleVNActions();

 private:
  using enum VNManager::VNManagerState;
  using enum VNManager::VNManagerInputMode;

  enum class Then {
    Continue,  // The next command runs at once.
    Stay,      // A tap or a completion advances, unless the command's attributes say otherwise.
    Wait,      // The player must see this, whatever the attributes say.
    Left,      // The stage is over.
  };

  void ReadAttributes();
  Then Run();
  void GoOn(Then then);

  bool Replaying() const { return m_story.isInSkipStates(); }
  bool Loading() const { return m_story.m_currentState == LOADING_GAME_DATA; }
  bool Skipping() const { return m_story.m_currentInputMode == SKIP_MODE; }
  bool Audible() const { return !Replaying() && !Skipping(); }
  static int32_t Integer(std::string_view text);
  // What follows runs as normal play.
  void EndReplay();
  // For a command whose worker is missing or silent, so that no completion will come.
  Then WithoutWaiting();
  Then Forced();

  // stage_commands.cpp
  Then CharAdd();
  Then Else();
  Then ConditionEnd();
  Then GoToChapter();
  Then BGChange();
  Then Fade();
  Then WaitSeconds();
  Then PlaySound();
  Then ChangeBGM();
  Then PlaySoundLoop();
  Then StopSoundLoop();
  Then BGMove();
  Then BGScale();
  Then GameOver();
  Then Checkpoint();
  Then Achievement();
  Then AddPhoneCall();
  Then PlayEffects();
  Then UnlockJournal();
  Then PlayVoice();
  Then UnlockBranchTreeNode();
  Then ShowGameNotification();
  Then ShowInGameTitle();

  // stage_commands_dialogue.cpp
  Then Say();
  void StopSkippingIfUnread();
  void Speak(const std::string& text, const std::string& speaker, const std::string& key,
             const std::string& portrait);
  void Narrate(const std::string& text);
  void AutoSave();
  Then Question();
  std::vector<VNQuestion::VNChoice> parseQuestionChoices();
  Then Quicktime();
  bool IsLocalized() const;
  std::string TextOf(const VNItem& item) const;

  VNManager& m_story;
  VNUIManager& m_ui;
  const VNItem& m_item;
  VNManager::VNManagerState m_nextState;
  bool m_continues = false;
  bool m_timed = false;
  // The loading replay has come to the saved command.
  bool m_reached = false;
};

}  // namespace hm
