/*
 * Runs a race between two parties: Update counts presses of the shown letter, while the CountDown
 * routine drains the timer bar. ShowKey opens each round, at Start and after every hit but the
 * last. Whichever party reaches OnQuickTimeEnd first settles the result, and that call also stops
 * the other.
 */
#include "stage/minigames/quicktime_event_two.h"

#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/services/d.h"

namespace hm {

HM_COMPONENT(QuicktimeEventTwo);

void QuicktimeEventTwo::Describe(Fields& fields) {
  VNQuicktimeEventControl::Describe(fields);
  fields.Required("area", m_area);
  fields.Required("button", m_quicktimeButton);
  fields.Required("key", m_quicktimeKey);
  fields.Required("timer", m_quicktimeTimer);
  fields.Required("victory", m_victoryInt);
}

void QuicktimeEventTwo::Update() {
  if (!engine().input().KeyPressed(m_currentKey)) return;
  ++m_currentScore;
  onHit();
  // The cast keeps the fraction: 1 hit of 4 reports 0.25, not 0.
  onProgress(static_cast<float>(m_currentScore) / m_victoryInt);
  if (m_currentScore < m_victoryInt) return ShowKey();
  D::Log("SUCCESS!");
  OnQuickTimeEnd(Status::Completed);
}

void QuicktimeEventTwo::ShowKey() {
  constexpr float kMargin = 50;
  Random& random = engine().random();
  m_currentKey = static_cast<char>('A' + random.Range(0, 26));
  m_quicktimeKey->SetText(m_currentKey);
  // Both take the same value, so the bar begins full; with 0.6 at the start and 0.3 left it stands
  // at half.
  m_currentTimer = m_startTimer = random.Range(0.5f, 0.75f);
  RestartRoutine(m_countdown, CountDown());

  // The button's place is drawn from this rectangle, so its layout must be current. An area from
  // -200 to 200 gives places from -150 to 150.
  m_area->LayOutNow();
  const Rect& area = m_area->LocalRect();
  m_quicktimeButton->transform().SetLocalPosition({random.Range(area.min.x + kMargin, area.max.x - kMargin),
                                                   random.Range(area.min.y + kMargin, area.max.y - kMargin),
                                                   0});
}

// A wait lasts at least a frame, so below 100 frames a second the window is longer than its figure.
Routine QuicktimeEventTwo::CountDown() {
  constexpr float kStep = 0.01f;
  while (m_currentTimer > 0) {
    m_quicktimeTimer->SetFillAmount(m_currentTimer / m_startTimer);
    co_await Seconds(kStep);
    m_currentTimer -= kStep;
  }
  OnQuickTimeEnd(Status::Failed);
}

}  // namespace hm
