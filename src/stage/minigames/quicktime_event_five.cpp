/*
 * Runs a hunt in which battery life is both clock and cost. Start sets the scene, BeginHunt
 * follows 2.5 seconds later, and MoveGhost then shifts the ghost every five seconds. Each Update
 * drains the battery, lights the room and passes the Space key to TakePicture, which ends in Win
 * or in a Flash that takes more charge; Lose follows once the battery is empty. m_isStarted gates
 * drain, pictures and both endings, and delayed callbacks report the result.
 */
#include "stage/minigames/quicktime_event_five.h"

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/services/d.h"
#include "media/sound/sound_service.h"
#include "stage/effects/camera_pan.h"
#include "stage/effects/camera_shake.h"

namespace hm {
namespace {

constexpr float kMaxLightIntensity = 1;
constexpr float kMaxLightIncrease = 0.4f;
constexpr float kGhostDistance = 3.25f;

}  // namespace

HM_COMPONENT(QuickTimeEventFive);

void QuickTimeEventFive::Describe(Fields& fields) {
  VNQuicktimeEventControl::Describe(fields);
  fields.Required("camera", m_Camera);
  fields.Required("pan", m_CameraPan);
  fields.Required("light", m_Light);
  fields.Required("ghostHolder", m_GhostContainer);
  fields.Required("ghost", m_Ghost);
  fields.Required("pivot", m_Pivot);
  fields.Required("ghostSource", m_ghostAudioSource);
  fields.Required("cameraSource", m_cameraAudioSource);
  fields.Required("listener", m_audioListener);
  fields.Required("closeUp", m_GhostCam);
  fields.Required("closeUpShake", m_GhostCamShake);
  fields.Required("blackScreen", m_BlackScreen);
  fields.Required("frame", m_CameraFrame);
  fields.Required("battery", m_BatteryContainer);
  fields.Required("batteryBars", m_BatteryBars);
  fields.Required("percentage", m_BatteryPercentageText);
  fields.Required("deduction", m_DeductionText);
  fields.Required("coolDown", m_CoolDownContainer);
  fields.Required("coolDownFill", m_CoolDownImage);
  fields.Required("keyHint", m_ControlHint);
  fields.Required("controls", m_MobileControlsContainer);
  fields("batteryCapacity", m_batteryCapacity);
  fields.Required("batteryDrainRate", m_batteryDrainRate);
  fields.Required("batteryDrainFlash", m_batteryDrainFlash);
  fields("cameraCooldownDuration", m_cameraCooldownDuration);
  fields.Handler("TakePicture", this, &QuickTimeEventFive::TakePicture);
}

void QuickTimeEventFive::Start() {
  m_ControlHint->SetActive(false);
  m_MobileControlsContainer->SetActive(true);
  m_CameraPan->SetInputMode(CameraPan::InputMode::Axis);
  m_serviceAudioListener = Service::ServiceObject().GetComponent<AudioListener>();
  // Off for the length of the game; OnDestroy turns it on again.
  if (m_serviceAudioListener) m_serviceAudioListener->SetEnabled(false);
  // An empty battery in the first Update would set off the low battery warning.
  m_batteryLife = m_batteryCapacity;
  PlayLoop("ZachBreathHeartbeatSFX");
  m_Camera->Owner().SetActive(true);
  m_Ghost->SetActive(false);
  ShowObjective("Objective: Capture the ghost! Use sound to your advantage!");
  StartRoutine(SlideHint());
  Invoke([this] { BeginHunt(); }, 2.5f);
}

void QuickTimeEventFive::Update() {
  m_GhostContainer->transform().LookAt(m_Pivot->transform().Position());
  DrainBattery();
  m_Light->SetIntensity(kMaxLightIntensity + m_flashIntensity +
                        kMaxLightIncrease * (1 - m_batteryLife / m_batteryCapacity));
  m_CoolDownImage->SetFillAmount(m_cooldownTime / m_cameraCooldownDuration);
  if (engine().input().KeyPressed("Space")) TakePicture();
  // The picture comes first and Win clears m_isStarted, so a hit in the very frame the battery
  // runs out still wins. Lose clears it too and so runs only once.
  if (m_isStarted) m_batteryLife > 0 ? CoolDown() : Lose();
}

void QuickTimeEventFive::OnDestroy() {
  VNQuicktimeEventControl::OnDestroy();
  m_audioListener->SetEnabled(false);
  if (m_serviceAudioListener) m_serviceAudioListener->SetEnabled(true);
}

void QuickTimeEventFive::BeginHunt() {
  m_isStarted = true;
  D::Log("Attempt Start");
  m_ghostMoves = StartRoutine(MoveGhost());
  PlayOn(*m_ghostAudioSource, "GhostCryNormalSFX");
}

Routine QuickTimeEventFive::MoveGhost() {
  while (true) {
    PlaceGhost();
    co_await Seconds(5);
    m_Ghost->SetActive(false);
  }
}

void QuickTimeEventFive::PlaceGhost() {
  // Zero is straight behind the camera, so even at 130 degrees either way she appears 50 degrees
  // off its line of sight and has to be looked for.
  const int32_t degrees = engine().random().Range(-130, 130);
  const Vec3 way = FromEulerDegrees({0, degrees, 0}) * -m_Camera->transform().Forward();
  // Dropping y keeps her level with the pivot, whatever the tilt of the camera.
  m_GhostContainer->transform().SetPosition(m_Pivot->transform().Position() +
                                            kGhostDistance * Vec3(way.x, 0, way.z));
  m_Ghost->SetActive(true);
}

void QuickTimeEventFive::DrainBattery() {
  if (m_isStarted) m_batteryLife -= m_batteryDrainRate * DeltaTime();
  // Flash also takes charge, and may take more than is left.
  m_batteryLife = std::max(m_batteryLife, 0.0f);
  // With a capacity of 100 and four bars each stands for 25: the first goes out at 0, the last at
  // 75.
  const float barAmount = std::trunc(m_batteryCapacity / m_BatteryBars.size());
  for (size_t i = 0; i < m_BatteryBars.size(); ++i)
    m_BatteryBars[i]->SetActive(m_batteryLife > i * barAmount);
  m_BatteryPercentageText->SetText(Percentage(m_batteryLife));
  // The exchange lets the warning start only once, when no more than one bar's charge is left.
  if (m_batteryLife <= barAmount && !std::exchange(m_isBatteryLow, true)) {
    m_lowBatteryWarning = StartRoutine(WarnOfLowBattery());
  }
}

Routine QuickTimeEventFive::WarnOfLowBattery() {
  // Starts hidden, so it beeps at once and then every 0.4 seconds, until its handle is stopped.
  for (bool shown = false;; shown = !shown) {
    if (!shown) PlayOn(*m_cameraAudioSource, "LowBattBeepSFX");
    m_BatteryContainer->SetActive(shown);
    co_await Seconds(0.2f);
  }
}

void QuickTimeEventFive::CoolDown() {
  if (!m_inCooldown) return;
  m_cooldownTime += DeltaTime();
  if (m_cooldownTime < m_cameraCooldownDuration) return;
  m_cooldownTime = 0;
  m_inCooldown = false;
  m_CoolDownContainer->SetActive(false);
}

void QuickTimeEventFive::TakePicture() {
  if (!m_isStarted || m_inCooldown) return;
  ++attemptsMade;
  // Flash turns the panning on again; after a win it stays off.
  m_CameraPan->SetActive(false);
  // Set before the shot is judged, so a second press in this frame is refused.
  m_inCooldown = true;
  D::Log("Take Picture");
  PlayOn(*m_cameraAudioSource, "CameraShutterSFX");
  if (IsGhostInShot()) return Win();
  D::Log("Attempt Failed");
  // Beside the cry, not in its place: the player still needs that to find her.
  m_ghostAudioSource->PlayOneShot(Sound().getUIClip("GhostLaughShortSFX"));
  StartRoutine(Flash());
}

bool QuickTimeEventFive::IsGhostInShot() const {
  const Transform& lens = m_Camera->transform();
  const OrientedBox shot{transform().Position() + 2.0f * lens.Forward(), {1.25f, 1, 2}, lens.Rotation()};
  const std::vector<BoxCollider*> inside = OverlapBox(engine().scene(), shot);
  // Only the first collider found is compared, and it must sit on m_Ghost itself, not on a child.
  return !inside.empty() && m_Ghost == &inside.front()->Owner();
}

void QuickTimeEventFive::Win() {
  D::Log("Attempt Success");
  m_isStarted = false;
  // Otherwise MoveGhost could hide her and move her during the close-up.
  m_ghostMoves.Stop();
  m_GhostCam->SetActive(true);
  m_GhostCamShake->DoShake(0.4f, 0.2f);
  m_ghostAudioSource->Stop();
  StopLoop();
  Sound().PlayOneShot("GhostWailSFX");
  Sound().PlayOneShot("MaleGaspSFX");
  RemoveObjective();
  m_MobileControlsContainer->SetActive(false);
  Decide(true);
  Invoke(
      [this] {
        D::Log("QUICKTIME SUCCESS");
        RecordCompletion("5QTE");
        OnQuickTimeEnd(Status::Completed);
      },
      2);
}

void QuickTimeEventFive::Lose() {
  m_isStarted = false;
  m_ghostMoves.Stop();
  m_lowBatteryWarning.Stop();
  m_BlackScreen->SetActive(true);
  m_CameraFrame->SetActive(false);
  RemoveObjective();
  Decide(false);
  Invoke(
      [this] {
        D::Log("QUICKTIME FAILED");
        OnQuickTimeEnd(Status::Failed);
      },
      1);
}

// Each rise takes a quarter of kDuration: 8 in 0.0875 seconds, about 91 a second. The fall stops
// at 1 and cuts to 0, so two flashes last roughly a third of a second.
Routine QuickTimeEventFive::Flash() {
  constexpr float kPeak = 8;
  constexpr float kDuration = 0.35f;
  constexpr float kRate = kPeak / (0.25f * kDuration);
  co_await NextFrame();
  m_batteryLife -= m_batteryDrainFlash;
  StartRoutine(ShowDeduction());
  for (int flash = 0; flash < 2; ++flash) {
    while (m_flashIntensity < kPeak) {
      m_flashIntensity = MoveTowards(m_flashIntensity, kPeak, kRate * DeltaTime());
      co_await NextFrame();
    }
    while (m_flashIntensity > kMaxLightIntensity) {
      m_flashIntensity = MoveTowards(m_flashIntensity, 0.0f, kRate * DeltaTime());
      co_await NextFrame();
    }
    m_flashIntensity = 0;
  }
  // A cooldown shorter than the flash is already over here, and CoolDown would not hide the
  // container again.
  m_CoolDownContainer->SetActive(m_inCooldown);
  PlayOn(*m_cameraAudioSource, "CameraProcessingSFX");
  m_CameraPan->SetActive(true);
}

Routine QuickTimeEventFive::ShowDeduction() {
  Object& text = m_DeductionText->Owner();
  m_DeductionText->SetText("-" + Percentage(m_batteryDrainFlash));
  text.SetActive(true);
  const Vec3 start = text.transform().LocalPosition();
  for (float time = 0; time < 2; time += DeltaTime()) {
    text.transform().SetLocalPosition(start + Vec3(0, 10 * time, 0));
    co_await NextFrame();
  }
  text.SetActive(false);
  text.transform().SetLocalPosition(start);
}

Routine QuickTimeEventFive::SlideHint() {
  Transform& hint = m_ControlHint->transform();
  const Vec3 place = hint.LocalPosition();
  hint.SetLocalPosition(place + Vec3(0, 100, 0));
  co_await Seconds(2);
  // MoveTowards lands on the place itself, so the exact comparison ends the loop; 100 units at 150
  // a second take two thirds of a second.
  while (hint.LocalPosition() != place) {
    hint.SetLocalPosition(MoveTowards(hint.LocalPosition(), place, 150 * DeltaTime()));
    co_await NextFrame();
  }
}

std::string QuickTimeEventFive::Percentage(float battery) const {
  // Cuts the charge to a whole unit before scaling: 57.9 of 100 gives 57%, and 57.9 of 200 gives
  // 28.5%.
  return fmt::format("{:g}%", std::trunc(battery) * 100 / m_batteryCapacity);
}

// Replaces the source's clip, so the beep, shutter and processing sounds, which share the camera's
// source, cut each other off.
void QuickTimeEventFive::PlayOn(AudioSource& source, std::string_view soundName) {
  source.SetClip(Sound().getUIClip(soundName));
  source.SetVolume(Sound().GetSoundEffectsVolume());
  source.Play();
}

}  // namespace hm
