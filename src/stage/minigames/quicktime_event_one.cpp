/*
 * Runs a tapping contest in which a tap lifts a progress value while the fixed step drains it,
 * counts the time down and decides the result. The per-frame update reads the Z key, draws both
 * bars and reports progress. The drain, the clock and the bars all wait until the delayed call in
 * Start sets m_isStarted.
 */
#include "stage/minigames/quicktime_event_one.h"

#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "media/sound/sound_service.h"
#include "media/text/localization_service.h"
#include "stage/minigames/quicktime_props.h"

namespace hm {

HM_COMPONENT(QuicktimeEventOne);

void QuicktimeEventOne::Describe(Fields& fields) {
  VNQuicktimeEventControl::Describe(fields);
  fields.Required("progressBar", m_ProgressBarImage);
  fields.Required("timerBar", m_TimerBarImage);
  fields.Required("keyButton", m_ButtonImage);
  fields.Required("tapButton", m_MobileTapButtonImage);
  fields.Required("buttonStates", m_ButtonStates);
  fields.Required("keyText", m_TapTemplate);
  fields.Required("tapText", m_MobileTapTemplate);
  fields.Required("textArea", m_quicktimeEvent);
  fields.Required("decaySpeed", m_decaySpeed);
  fields.Required("increaseSpeed", m_increaseSpeed);
  fields.Required("timeLimit", m_timeLimit);
  fields.Handler("Tap", this, &QuicktimeEventOne::Tap);
  fields.Handler("ShowPressed", this, &QuicktimeEventOne::ShowPressed);
}

void QuicktimeEventOne::Start() {
  m_ButtonImage->Owner().SetActive(false);
  m_TapTemplate->Owner().SetActive(false);
  m_MobileTapButtonImage->Owner().SetActive(true);
  m_MobileTapTemplate->Owner().SetActive(true);
  m_time = m_timeLimit;
  if (IsEasy()) {
    m_difficultyIncreasingCoef = 1.5f;
    // A coefficient of 0 switches the drain off on easy.
    m_difficultyDecayCoef = 0;
  }
  Invoke(
      [this] {
        ShowObjective(Localized("qte1Toast"));
        m_isStarted = true;
      },
      0.15f);
}

void QuicktimeEventOne::FixedUpdate() {
  if (!m_isStarted) return;
  // Tap adds without a limit, so this clamp brings the value back into 0 to 1. The drain comes off
  // first: 1.05 less 0.01 is clamped to 1 and wins, while exactly 1 less 0.01 does not.
  m_progress = Clamp01(m_progress - m_decaySpeed * m_difficultyDecayCoef * DeltaTime());
  if (m_progress == 1) {
    RecordCompletion("1QTE");
    return OnQuickTimeEnd(Status::Completed);
  }
  m_time -= DeltaTime();
  if (m_time <= 0) OnQuickTimeEnd(Status::Failed);
}

void QuicktimeEventOne::Update() {
  if (!m_isStarted) return;
  if (engine().input().KeyPressed("Z")) {
    Tap();
    ShowPressed(true);
  }
  if (engine().input().KeyReleased("Z")) ShowPressed(false);
  m_ProgressBarImage->SetFillAmount(m_progress);
  m_TimerBarImage->SetFillAmount(m_time / m_timeLimit);
  onProgress(Clamp01(m_progress));
}

void QuicktimeEventOne::Tap() {
  // Scaled by the constant fixed step, not the frame's delta, so a tap is worth the same at any
  // frame rate.
  m_progress += m_increaseSpeed * m_difficultyIncreasingCoef * Clock::kFixedStep;
  m_MobileTapTemplate->LaunchCopy(*m_quicktimeEvent);
  Invisible();
  Sound().PlayOneShot("DoorlockSFX");
  onHit();
}

void QuicktimeEventOne::ShowPressed(bool pressed) {
  m_MobileTapButtonImage->SetSprite(m_ButtonStates.at(pressed));
}

void QuicktimeEventOne::Invisible() {
  m_MobileTapTemplate->Owner().SetActive(false);
  // A quick second tap restarts the wait, so the template returns one fade time after the last
  // tap.
  RestartRoutine(m_task, reappear());
}

Routine QuicktimeEventOne::reappear() {
  co_await Seconds(m_MobileTapTemplate->FadeTime());
  m_MobileTapTemplate->Owner().SetActive(true);
}

}  // namespace hm
