// The Extras screen: the achievements, and the way to the trailer, the credits and the closing note.
#pragma once

#include "extras/title_panel.h"

namespace hm {

class RotationPingPongScript;
class Text;
class VNAchievementScript;

class VNExtras : public TitlePanel {
 public:
  enum class VNExtrasList : int32_t { MusicRoom, Trailer, Achievements, Credits, TheHollowmere, Sountrack };

  void Describe(Fields& fields) override;

  void ExtrasButtonSelected(VNExtrasList indexSelected);
  // After new content was installed.
  void RefreshAssets();

 private:
  void OnEnable() override;
  void Start() override;
  void InitiateSelectedSection(VNExtrasList section);
  void ToggleChandelier();
  void OnCreditsEnd();

  Ref<Object> m_trailerButton, m_closingNoteButton;
  Ref<VNAchievementScript> m_achievements;
  Ref<Text> AchievementProgressText;
  Ref<RotationPingPongScript> chandelierScript;  // Optional.
  VNExtrasList m_CurrentSection = VNExtrasList::MusicRoom;
};

}  // namespace hm
