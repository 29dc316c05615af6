/*
 * Plays rounds until enough hits or misses have been counted. Each round shows the ghost at a
 * random place; a decoy goes away unanswered, while a real one brings up the cue and opens Window,
 * which ends in Answer. Update notes the key press in m_keyPressed and Window acts on it. The
 * vignette, blur and dark image follow the misses through a single routine, m_distortion, which
 * each new easing replaces. Finish gives that routine the closing effect and reports the result
 * after a delay.
 */
#include "stage/minigames/quicktime_event_four.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/camera_effects.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/services/d.h"
#include "media/sound/sound_service.h"
#include "media/text/localization_service.h"
#include "stage/effects/camera_shake.h"
#include "stage/effects/camera_wiggle.h"

namespace hm {
namespace {

constexpr std::string_view kKeys = "ABCDEGHIJKLMNOPQRSTUVWXYZ";
constexpr float kDecoyChance = 0.25f;

}  // namespace

HM_COMPONENT(QuickTimeEventFour);

void QuickTimeEventFour::Place::Describe(Fields& fields) {
  fields.Required("position", position);
  fields.Required("scale", scale);
  fields.Required("cue", cue);
}

void QuickTimeEventFour::Describe(Fields& fields) {
  VNQuicktimeEventControl::Describe(fields);
  fields.Required("ghost", m_ghostObject);
  fields.Required("cue", m_visualQue);
  fields.Required("cueAnimator", m_visualQueAnimator);
  fields.Required("cueTimer", m_imageTimer);
  fields.Required("cueText", m_textKey);
  fields.Required("dark", m_darkImage);
  fields.Required("camera", m_vignetteCamera);
  fields.Required("wiggle", m_cameraWiggle);
  fields.Required("vignette", m_vignetteScript);
  fields.Required("button", m_button);
  fields.Records("Place", m_places);
  fields("maxDecoys", m_maxDecoys);
  fields("countdownTime", m_countdownTime);
  fields("maxFailedAttempts", m_maxFailedAttempts);
  fields("winningCount", m_winningCount);
  fields("delayTime", m_delayTime);
  fields("vignetteStartingValue", m_vignetteStartingValue);
  fields("vignetteNormalRate", m_vignetteNormalRate);
  fields("vignetteIncreasingRate", m_vignetteIncreasingRate);
  fields("vignetteReducingRate", m_vignetteReducingRate);
  fields.Handler("OnButtonDown", this, &QuickTimeEventFour::OnButtonDown);
}

void QuickTimeEventFour::Start() {
  m_button->SetActive(true);
  TextStyle style = m_textKey->Style();
  style.size = 30;
  m_textKey->SetStyle(style);
  // Real windows last half as long again as the countdown; decoys keep the plain countdown.
  if (IsEasy()) m_difficultyRate = 1.5f;
  m_vignetteCamera->SetEnabled(true);
  m_vignetteScript->intensity = m_vignetteStartingValue;
  m_ghostObject->Owner().SetActive(false);
  ShowObjective(Localized("qte3Toast"));
  Invoke([this] { StartRoutine(Play()); }, 1);
}

void QuickTimeEventFour::Update() {
  if (engine().input().KeyPressed(m_keyCode)) m_keyPressed = true;
}

Routine QuickTimeEventFour::Play() {
  while (m_correctAttempts < m_winningCount && m_failedAttempts < m_maxFailedAttempts) {
    D::Log("Starting...");
    m_imageTimer->SetFillAmount(0);
    const int32_t place = engine().random().Range(0, static_cast<int32_t>(m_places.size()));
    co_await Seconds(m_delayTime);
    ShowGhost(m_places.at(place));
    if (DrawDecoy()) {
      co_await Seconds(m_countdownTime);
      m_ghostObject->Owner().SetActive(false);
      // A decoy counts neither as a hit nor as a miss.
      continue;
    }
    m_visualQueAnimator->SetTrigger("startAppearing");
    // Holds the screen as the last answer left it until Window sets a new aim.
    m_distortion.Stop();
    D::Log("Entering...");
    co_await UntilCueIs("Visible");
    co_await Window();
    D::Log("Exiting...");
    // The next round must not trigger the cue while it still shows the last result.
    co_await UntilCueIs("Hidden");
  }
  Finish(m_correctAttempts >= m_winningCount);
}

void QuickTimeEventFour::ShowGhost(const Place& place) {
  m_ghostObject->transform().SetPosition({Vec2(place.position), 0});
  m_ghostObject->transform().SetLocalScale({place.scale, 0});
  // The z of a place gives the drawing order, not a depth.
  m_ghostObject->SetSortingOrder(static_cast<int32_t>(place.position.z));
  m_ghostObject->Owner().SetActive(true);
  PlayLoop("GhostMainSFX");
  m_keyCode = kKeys[engine().random().Range(0, static_cast<int32_t>(kKeys.size()))];
  m_visualQue->SetAnchoredPosition(place.cue);
  m_textKey->SetText("TAP");
}

bool QuickTimeEventFour::DrawDecoy() {
  // Once the decoys are used up the chance is no longer drawn.
  const bool isDecoy = m_decoyCount < m_maxDecoys && engine().random().Value() <= kDecoyChance;
  m_decoyCount += isDecoy;
  return isDecoy;
}

Routine QuickTimeEventFour::UntilCueIs(std::string_view state) {
  while (!m_visualQueAnimator->IsInState(state)) co_await NextFrame();
}

Routine QuickTimeEventFour::Window() {
  D::Log("Quicktime...");
  // Drifts towards the look of one more miss while the player hesitates.
  Distort(m_failedAttempts + 1, m_vignetteNormalRate);
  const float length = m_countdownTime * m_difficultyRate;
  for (float counter = 0; counter < length; counter += DeltaTime()) {
    if (m_keyPressed) co_return Answer(true);
    m_imageTimer->SetFillAmount(counter / length);
    co_await NextFrame();
  }
  Answer(false);
}

void QuickTimeEventFour::Answer(bool hit) {
  m_ghostObject->Owner().SetActive(false);
  StopLoop();
  m_visualQueAnimator->SetTrigger(hit ? "startCorrect" : "startWrong");
  Sound().PlayOneShot(hit ? "WinSFX" : "HeartShatterSFX");
  if (hit) {
    onProgress(static_cast<float>(++m_correctAttempts) / m_winningCount);
    // After one miss this aims at -0.5, below the starting look, and so settles back there; after
    // two it aims at 0.5 and some distortion remains.
    Distort(m_failedAttempts - 1.5f, m_vignetteReducingRate);
  } else {
    // Counted before Distort and Jolt, which both depend on the new number.
    Distort(++m_failedAttempts, m_vignetteIncreasingRate);
    StartRoutine(Jolt());
  }
}

Routine QuickTimeEventFour::Jolt() {
  // The wiggle rests for the shake and returns only while attempts are left.
  m_cameraWiggle->SetEnabled(false);
  m_vignetteCamera->Owner().GetOrAddComponent<CameraShake>().DoShake(0.1f, 0.05f);
  co_await Seconds(0.1f);
  m_cameraWiggle->SetEnabled(m_failedAttempts < m_maxFailedAttempts);
}

void QuickTimeEventFour::Finish(bool won) {
  D::Log(won ? "QUICKTIME SUCCESS" : "QUICKTIME FAILED");
  RemoveObjective();
  // Takes the place of the last easing, which would otherwise go on pulling the screen towards its
  // own aim.
  RestartRoutine(m_distortion, won ? Darken() : Clear());
  Decide(won);
  Invoke(
      [this, won] {
        if (won) RecordCompletion("4QTE");
        OnQuickTimeEnd(won ? Status::Completed : Status::Failed);
      },
      won ? 2 : 2.5f);
}

// Runs evenly from the starting value at no misses to 1 at the last one allowed. With a start of
// 0.4 and three attempts, one miss gives 0.6 and -0.5 gives 0.3.
float QuickTimeEventFour::VignetteAt(float misses) const {
  return m_vignetteStartingValue + (1 - m_vignetteStartingValue) * misses / m_maxFailedAttempts;
}

void QuickTimeEventFour::Distort(float misses, float rate) {
  RestartRoutine(m_distortion, EaseDistortion(misses, rate));
}

// Aiming below no misses at all only hurries the easing, which ends where the screen began.
Routine QuickTimeEventFour::EaseDistortion(float misses, float rate) {
  Vignette& vignette = *m_vignetteScript;
  while (true) {
    EaseScreen(VignetteAt(misses), rate, DarkAt(misses), rate);
    // Reached only with an aim below the start; a higher aim is held until the routine is replaced
    // or stopped.
    if (vignette.intensity < m_vignetteStartingValue) break;
    co_await NextFrame();
  }
  vignette.intensity = vignette.blur = vignette.blurSpread = m_vignetteStartingValue;
}

void QuickTimeEventFour::EaseScreen(float intensity, float intensityRate, float dark, float darkRate) {
  Vignette& vignette = *m_vignetteScript;
  // Closes a share of the gap each frame: at rate 5 and 0.02 seconds, a tenth of it.
  vignette.intensity = Lerp(vignette.intensity, intensity, intensityRate * DeltaTime());
  vignette.blur = vignette.blurSpread = vignette.intensity;
  m_darkImage->SetAlpha(Clamp01(Lerp(m_darkImage->Alpha(), dark, darkRate * DeltaTime())));
}

Routine QuickTimeEventFour::Darken() {
  // The easing nears 1 without quite landing on it, hence the lower mark.
  while (m_vignetteScript->intensity < 0.95f) {
    EaseScreen(1, 2, 1, 10);
    co_await NextFrame();
  }
}

Routine QuickTimeEventFour::Clear() {
  Camera& camera = *m_vignetteCamera;
  // Has no end of its own; it goes on easing until the routine is stopped.
  while (true) {
    EaseScreen(0, 5, 0, 5);
    const float size = camera.OrthographicSize();
    // Only a view smaller than 1 is widened.
    if (size < 1) camera.SetOrthographicSize(Lerp(size, 1.0f, 2.5f * DeltaTime()));
    camera.transform().SetPosition(Lerp(camera.transform().Position(), Vec3(0, 0, -1), 3 * DeltaTime()));
    co_await NextFrame();
  }
}

}  // namespace hm
