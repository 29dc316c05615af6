// The base of every minigame: a popup that the story opens and that ends itself with exactly one result. It
// holds the rules; the template makes a picture of them through the events below.
#pragma once

#include "engine/core/signal.h"
#include "stage/story_link.h"
#include "state/data/vn_stage_data.h"

namespace hm {

class CanvasGroup;
class SoundService;

class VNQuicktimeEventControl : public Component {
 public:
  using Status = QuicktimeStatus;

  void Describe(Fields& fields) override;

  virtual void Init(const VNItem& p_Item);
  // Only the first call counts, and nothing of the minigame runs after it.
  void OnQuickTimeEnd(Status status);

 protected:
  static SoundService& Sound();

  bool IsEasy() const;
  void ShowObjective(std::string_view text);
  void RemoveObjective();
  // The looping sound is shared with the story, so a minigame stops only a loop that it started.
  void PlayLoop(std::string_view soundName);
  void StopLoop();
  static void RecordCompletion(std::string_view id);
  // Raises onWon or onLost, once: the outcome is settled, and what is left is to show it.
  void Decide(bool won);
  Routine FadeGroup(Ref<CanvasGroup> group, float alpha);

  // An override calls this.
  void OnDestroy() override { StopLoop(); }

  Signal<> onHit, onMiss;
  Signal<float> onProgress;  // From 0 to 1.

 private:
  void Skip();

  Signal<> onWon, onLost;
  VNItem m_Item;
  Ref<Object> m_prompts;  // The instruction and the skip button, which go with the decision.
  bool m_looping = false;
  bool m_decided = false;
  bool m_ended = false;
};

}  // namespace hm
