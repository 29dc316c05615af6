/*
 * Runs a game against two clocks: Play draws a code of distinct digits and ReadSequence takes them
 * one by one until four codes are right, while Update counts the overall limit and starts Lose
 * when it runs out. Keys reach the routines through m_KeyDown, which LateUpdate clears, so a press
 * has to be read in its own frame. m_wins sets both the pace of the next code and the stop to
 * which the doors move.
 */
#include "stage/minigames/quicktime_event_eight.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/services/d.h"
#include "media/sound/sound_service.h"
#include "media/text/localization_service.h"
#include "stage/effects/camera_wiggle.h"

namespace hm {
namespace {

constexpr float kTimeLimit = 20;
constexpr float kSequenceDuration = 8;
constexpr float kRoundTimeIncreaseCoef = 0.25f;
constexpr int32_t kWinsNeeded = 4;
// Where the doors stand after each number of wins.
constexpr float kDoorStops[kWinsNeeded + 1] = {1.8f, 1.5f, 1.2f, 0.9f, 0.62f};
constexpr float kOpen = kDoorStops[0];
constexpr float kShut = kDoorStops[kWinsNeeded];

}  // namespace

HM_COMPONENT(QuickTimeEventEight);
HM_COMPONENT(QuickTimeEventNine);

void QuickTimeEventEight::Cue::Describe(Fields& fields) {
  fields.Required("animator", animator);
  fields.Required("timer", timer);
  fields.Required("text", text);
}

void QuickTimeEventEight::Describe(Fields& fields) {
  VNQuicktimeEventControl::Describe(fields);
  fields.Required("ghost", m_GhostAnimator);
  fields.Records("Cue", m_cues);
  // DrawSequence does not repeat a digit within a code, so a tenth cue would keep it drawing for
  // ever.
  if (m_cues.size() > 9) fields.Fail("has more cues than there are digits");
  fields.Required("leftDoor", m_LeftDoor);
  fields.Required("rightDoor", m_RightDoor);
  fields.Required("wiggle", m_CameraWiggle);
  fields.Required("black", m_BlackCanvasGroup);
  fields.Required("timerBar", m_TimerBarImage);
  fields.Required("strike", m_GhostScratch);
  fields.Required("keypad", m_MobileControlsContainer);
  fields.Handler("PressKey", this, &QuickTimeEventEight::PressKey);
}

void QuickTimeEventEight::Start() {
  m_MobileControlsContainer->SetActive(true);
  ShowObjective(Localized("qte6Toast"));
  m_GhostAnimator->Owner().SetActive(false);
  // Update scales from this saved value; scaling the current duration would compound from frame to
  // frame.
  m_initialWiggleDuration = m_CameraWiggle->duration;
  StartRoutine(Play());
}

void QuickTimeEventEight::Update() {
  if (!m_hasStarted || m_isDecided) return;
  m_time += DeltaTime();
  for (int32_t digit = 1; digit <= 9; ++digit) {
    if (engine().input().KeyPressed(std::to_string(digit))) m_KeyDown = digit;
  }
  m_TimerBarImage->SetFillAmount(1 - m_time / kTimeLimit);
  // The extra five seconds keep the duration from reaching zero: the factor is 0.6 after ten
  // seconds and 0.2 at the limit.
  m_CameraWiggle->duration = m_initialWiggleDuration * (1 - m_time / (kTimeLimit + 5));
  if (m_time < kTimeLimit) return;
  m_isDecided = true;
  // Ends Play and any door movement first, so that Lose alone moves the doors. Lose has to start
  // afterwards or it would be stopped too.
  StopAllRoutines();
  StartRoutine(Lose());
}

void QuickTimeEventEight::PressKey(int32_t value) {
  if (m_hasStarted && value <= 9) m_KeyDown = value;
}

Routine QuickTimeEventEight::Play() {
  co_await NextFrame();
  m_GhostAnimator->SetSpeed(1 / kTimeLimit);
  co_await Seconds(0.2f);
  m_GhostAnimator->Owner().SetActive(true);
  m_hasStarted = true;
  while (true) {
    DrawSequence();
    co_await ReadSequence();
    SetTextsShown(false);
    if (m_wins >= kWinsNeeded) break;
    co_await Seconds(0.5f);
  }
  // Set before the wait for the doors, so that time cannot run out on a game already won.
  m_isDecided = true;
  Decide(true);
  co_await m_moveDoorsEnumerator;
  D::Log("Move Doors closed");
  RecordCompletion("8QTE");
  OnQuickTimeEnd(Status::Completed);
}

void QuickTimeEventEight::DrawSequence() {
  m_keySequence.clear();
  for (const Cue& cue : m_cues) {
    int32_t digit = 0;
    do {
      digit = engine().random().Range(1, 10);
    } while (std::ranges::count(m_keySequence, digit));
    m_keySequence.push_back(digit);
    cue.text->SetText(std::to_string(digit));
    cue.animator->SetTrigger("startAppearing");
  }
  ShowTexts();
}

// One allowance of eight seconds covers the whole code, and each cue's timer carries on from where
// the last stood. Each win adds a quarter to its rate: after three wins that is 1.75, which leaves
// about 4.6 seconds.
Routine QuickTimeEventEight::ReadSequence() {
  float time = 0;
  for (size_t position = 0; position < m_cues.size(); ++position) {
    const Cue& cue = m_cues[position];
    cue.timer->Owner().SetActive(true);
    do {
      cue.timer->SetFillAmount(time / kSequenceDuration);
      // Waiting a frame before looking at the key keeps one press from answering two digits.
      co_await NextFrame();
      time += DeltaTime() * (kRoundTimeIncreaseCoef * m_wins + 1);
      if (time >= kSequenceDuration) co_return FailSequence(position);
    } while (m_KeyDown == 0);

    if (m_KeyDown != m_keySequence[position]) {
      Sound().PlayOneShot("HeartShatterSFX");
      co_await NextFrame();
      co_return FailSequence(position);
    }
    cue.animator->SetTrigger("startCorrect");
    cue.timer->Owner().SetActive(false);
    Sound().PlayOneShot("QTEElevatorButtonPress");
  }
  WinSequence();
}

void QuickTimeEventEight::WinSequence() {
  onProgress(static_cast<float>(++m_wins) / kWinsNeeded);
  // Replaces a movement still under way; the new one goes on from where the doors stand.
  RestartRoutine(m_moveDoorsEnumerator, MoveDoors());
}

// Digits already right keep their mark; this one and the rest turn wrong. No win is taken away.
void QuickTimeEventEight::FailSequence(size_t position) {
  Sound().PlayOneShot("HeartShatterSFX");
  m_cues[position].timer->Owner().SetActive(false);
  for (; position < m_cues.size(); ++position) m_cues[position].animator->SetTrigger("startWrong");
}

void QuickTimeEventEight::SetTextsShown(bool shown) {
  for (const Cue& cue : m_cues) cue.text->Owner().SetActive(shown);
}

// The doors ease after a point that strains forwards and slips back by turns, until the last win slams it
// home.
Routine QuickTimeEventEight::MoveDoors() {
  constexpr float kArrived = 1e-5f;
  const float from = Doors(), to = kDoorStops[m_wins];
  const bool slams = m_wins >= kWinsNeeded;
  if (slams) Sound().PlayOneShot("ElevatorCloseSFX");
  float lead = from, forwardSpeed = 0.5f, backSpeed = 0.05f, alternation = 0;
  bool forwards = true;
  // Lerp closes only part of the gap in each frame, so arrival is judged by a small tolerance.
  while (std::abs(Doors() - to) > kArrived) {
    if (alternation >= 0.1f) {
      forwards = !forwards;
      alternation = 0;
      forwardSpeed = engine().random().Range(0.2f, 0.8f);
      backSpeed = engine().random().Range(0.03f, 0.1f);
    }
    if (slams) {
      lead = MoveTowards(lead, to, 3 * std::abs(to - from) * DeltaTime());
    } else if (lead != to) {
      // At the first speeds the lead gains about 0.05 in a tenth of a second and then loses 0.005,
      // and it cannot slip back past its start.
      lead = MoveTowards(lead, forwards ? to : from, (forwards ? forwardSpeed : backSpeed) * DeltaTime());
    }
    SetDoors(Lerp(Doors(), lead, 7 * DeltaTime()));
    alternation += DeltaTime();
    co_await NextFrame();
  }
  D::Log("MoveDoor done");
}

Routine QuickTimeEventEight::Lose() {
  m_GhostAnimator->Owner().SetActive(false);
  m_MobileControlsContainer->SetActive(false);
  for (const Cue& cue : m_cues) cue.animator->Owner().SetActive(false);
  Decide(false);
  // After at least one win the doors first jerk shut for a twentieth of a second, by about 0.11.
  for (float time = 0; m_wins > 0 && time < 0.05f; time += DeltaTime()) {
    SetDoors(MoveTowards(Doors(), kShut, 2.25f * DeltaTime()));
    co_await NextFrame();
  }
  // The gap divided by 0.242 seconds, so opening takes the same time however far the doors had
  // closed.
  const float speed = (kOpen - Doors()) / 2.42f * 10;
  while (Doors() < kOpen) {
    SetDoors(MoveTowards(Doors(), kOpen, speed * DeltaTime()));
    co_await NextFrame();
  }
  m_CameraWiggle->SetEnabled(false);
  m_GhostScratch->SetActive(true);
  Sound().PlayOneShot("GhostSlashSFX");
  co_await Seconds(1.5f);
  co_await FadeGroup(m_BlackCanvasGroup, 1);
  OnQuickTimeEnd(Status::Failed);
}

float QuickTimeEventEight::Doors() const { return m_RightDoor->transform().LocalPosition().x; }

void QuickTimeEventEight::SetDoors(float distance) {
  m_RightDoor->transform().SetLocalPosition({distance, 0, 0});
  m_LeftDoor->transform().SetLocalPosition({-distance, 0, 0});
}

}  // namespace hm
