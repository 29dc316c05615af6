// Minigame Five: turn about in a dark room, follow the ghost's cry and photograph her before the battery is
// empty.
#pragma once

#include "engine/core/math.h"
#include "stage/minigames/vn_quicktime_event_control.h"

namespace hm {

class AudioListener;
class AudioSource;
class Camera;
class CameraPan;
class CameraShake;
class Image;
class Light;
class Text;

class QuickTimeEventFive : public VNQuicktimeEventControl {
 public:
  void Describe(Fields& fields) override;
  // Called by Update on Space and by the template's TakePicture handler.
  void TakePicture();

  // Counts the pictures taken, the winning one among them; presses refused during the cooldown do
  // not add to it.
  int32_t attemptsMade = 0;

 private:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void BeginHunt();
  Routine MoveGhost();
  void PlaceGhost();
  void DrainBattery();
  Routine WarnOfLowBattery();
  void CoolDown();
  bool IsGhostInShot() const;
  void Win();
  void Lose();
  Routine Flash();
  Routine ShowDeduction();
  Routine SlideHint();
  std::string Percentage(float battery) const;
  static void PlayOn(AudioSource& source, std::string_view soundName);

  Ref<Camera> m_Camera;
  Ref<CameraPan> m_CameraPan;
  Ref<Light> m_Light;
  // The holder is moved and turned; the ghost herself is shown, hidden and looked for in the shot.
  Ref<Object> m_GhostContainer, m_Ghost, m_Pivot;
  Ref<AudioSource> m_ghostAudioSource, m_cameraAudioSource;
  // The second is looked up in Start and may be null.
  Ref<AudioListener> m_audioListener, m_serviceAudioListener;
  Ref<Object> m_GhostCam;
  Ref<CameraShake> m_GhostCamShake;
  Ref<Object> m_BlackScreen, m_CameraFrame, m_BatteryContainer, m_CoolDownContainer;
  Ref<Image> m_CoolDownImage;
  std::vector<Ref<Object>> m_BatteryBars;
  Ref<Text> m_BatteryPercentageText, m_DeductionText;
  Ref<Object> m_ControlHint, m_MobileControlsContainer;
  // m_batteryLife, the drain a second and the cost of a missed picture are in the same units.
  float m_batteryCapacity = 100;
  float m_batteryDrainRate = 0;
  float m_batteryDrainFlash = 0;
  // In seconds, and above zero, as Update divides by it.
  float m_cameraCooldownDuration = 1;

  float m_flashIntensity = 0;
  float m_batteryLife = 0;
  // Stays set once the warning has begun.
  bool m_isBatteryLow = false;
  bool m_inCooldown = false;
  float m_cooldownTime = 0;
  bool m_isStarted = false;  // The hunt is on, and the battery drains.
  RoutineHandle m_ghostMoves, m_lowBatteryWarning;
};

}  // namespace hm
