/*
 * Places content within its parent by one offset per axis: how far the viewport's lower left
 * corner lies inside the content. Dragging, gliding, the wheel and the bar each work out a new
 * offset and pass it to SetOffset, which clamps it and moves the content. OnLaidOut clamps again
 * once sizes are known and then fits the bar, whose own drags come back as a normalised position.
 * Update compares that position with the last one reported, so onScroll is raised at most once an
 * Update, whatever moved the content.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/scene/fields.h"

namespace hm {
namespace {

// Distances are in the design's pixels, times in seconds.
constexpr float kGlideTime = 0.4f;  // in which a flick slows to about a third
constexpr float kFlickMemory = 0.06f;
// Pixels a second. A glide dropped at this speed had only 8 * 0.4 = 3.2 pixels left to go.
constexpr float kRestingSpeed = 8;
constexpr float kWheelStep = 120;
constexpr float kShortestHandle = 64;

}  // namespace

HM_COMPONENT(ScrollRect);
HM_COMPONENT(Scrollbar);

void ScrollRect::Describe(Fields& fields) {
  fields.Required("content", m_content);
  fields("bar", m_bar);
  fields("horizontal", m_horizontal);
  fields("vertical", m_vertical);
  fields("onScroll", onScroll);
  fields.Handler("ScrollToStart", this, &ScrollRect::ScrollToStart);
}

// The content must have a parent, which is given a RectTransform if it has none.
RectTransform& ScrollRect::Viewport() const {
  return m_content->Owner().Parent()->GetOrAddComponent<RectTransform>();
}

Vec2 ScrollRect::Slack() const {
  return glm::max(m_content->Size() - Viewport().Size(), 0.0f) * Vec2(m_horizontal, m_vertical);
}

Vec2 ScrollRect::Offset() const {
  return Viewport().LocalRect().min - m_content->LocalRect().min -
         Vec2(m_content->transform().LocalPosition());
}

void ScrollRect::SetOffset(Vec2 offset) {
  // Content that is too short to scroll rests at the top left.
  const Vec2 excess = m_content->Size() - Viewport().Size();
  // y grows upwards, so the top is the largest offset. With 300 pixels of excess, y may run from 0
  // to 300; with -100, both bounds are -100, which holds the content against the top. A negative x
  // excess gives 0 to 0, the left.
  offset = glm::clamp(offset, {0, std::min(excess.y, 0.0f)}, {std::max(excess.x, 0.0f), excess.y});
  // Moving the content right or up lowers its offset, hence old minus new.
  const Vec2 move = (Offset() - offset) * Vec2(m_horizontal, m_vertical);
  if (glm::length(move) > 0.01f) m_content->SetAnchoredPosition(m_content->AnchoredPosition() + move);
}

Vec2 ScrollRect::NormalizedPosition() const {
  const Vec2 slack = Slack(), offset = Offset();
  // An axis without slack reports its resting place, left or top, as ScrollToStart would leave it.
  return {slack.x > 0 ? Clamp01(offset.x / slack.x) : 0, slack.y > 0 ? Clamp01(offset.y / slack.y) : 1};
}

void ScrollRect::SetNormalizedPosition(int axis, float position) {
  rect().LayOutNow();
  Vec2 offset = Offset();
  // A position outside 0 to 1 is allowed here, since SetOffset clamps the result.
  offset[axis] = Slack()[axis] * position;
  SetOffset(offset);
  m_velocity = Vec2(0);
}

void ScrollRect::ScrollToStart() {
  SetNormalizedPosition(kX, 0);
  SetNormalizedPosition(kY, 1);
}

void ScrollRect::OnLaidOut() {
  // The same offset may be out of bounds after a change of size. This comes before Follow, which
  // reads the position.
  SetOffset(Offset());
  if (!m_bar) return;
  const bool needed = glm::length(Slack()) > 0.5f;
  if (m_bar->Owner().ActiveSelf() != needed) m_bar->Owner().SetActive(needed);
  if (needed) m_bar->Follow(*this);
}

void ScrollRect::Update() {
  if (Hovered() && engine().input().PointerPressed()) m_velocity = Vec2(0);
  if (!m_dragging && glm::length(m_velocity) > kRestingSpeed) {
    const float kept = std::exp(-engine().clock().UnscaledDeltaTime() / kGlideTime);
    // The exact distance covered under exponential slowing, so the frame rate does not alter where
    // a flick ends. At 1000 pixels a second, a frame of 0.1 s keeps 0.78 of the speed and moves
    // about 88 pixels.
    SetOffset(Offset() + m_velocity * kGlideTime * (1 - kept));
    m_velocity *= kept;
  }
  // The new position is stored before the signal goes out. As m_reported starts at (0, 0), content
  // resting at the top, (0, 1), raises it on the first Update.
  if (const Vec2 position = NormalizedPosition(); std::exchange(m_reported, position) != position) onScroll();
}

bool ScrollRect::BeginDrag(Vec2 travel) {
  // The longer direction of travel decides: (30, 10) needs slack along x, and a tie counts as
  // vertical.
  if (Slack()[std::abs(travel.x) > std::abs(travel.y) ? kX : kY] <= 0) return false;
  // Starting from before the travel lets the first OnDrag make up for it.
  m_lastPointer = Viewport().ToLocal(PointerPosition() - travel);
  m_velocity = Vec2(0);
  return m_dragging = true;
}

void ScrollRect::OnDrag() {
  const Vec2 pointer = Viewport().ToLocal(PointerPosition());
  const Vec2 move = std::exchange(m_lastPointer, pointer) - pointer;
  SetOffset(Offset() + move);
  const float seconds = engine().clock().UnscaledDeltaTime();
  // A running average, so that one uneven frame does not set the speed of the flick. A frame of
  // 0.06 s weighs 0.63. Without the test, a frame of no length would divide by zero.
  if (seconds > 0) m_velocity = Lerp(m_velocity, move / seconds, 1 - std::exp(-seconds / kFlickMemory));
}

bool ScrollRect::OnWheel(float notches) {
  const Vec2 slack = Slack();
  if (slack == Vec2(0) || !GroupsAllowInput()) return false;
  // Content that can scroll both ways takes the wheel vertically. Positive notches go towards the
  // top, or towards the left.
  SetOffset(Offset() + (slack.y > 0 ? Vec2(0, notches) : Vec2(-notches, 0)) * kWheelStep);
  m_velocity = Vec2(0);
  return true;
}

void ScrollRect::OnDisable() {
  m_dragging = false;
  m_velocity = Vec2(0);
  PointerHandler::OnDisable();
}

void Scrollbar::Describe(Fields& fields) {
  Control::Describe(fields);
  fields.Required("handle", m_handle);
}

float Scrollbar::PointerFraction() const {
  return ((rect().ToLocal(PointerPosition()) - rect().LocalRect().min) / rect().Size())[Axis()];
}

void Scrollbar::Follow(const ScrollRect& scroll) {
  const int axis = Axis();
  const float shown = scroll.Viewport().Size()[axis] / scroll.Content().Size()[axis];
  // A viewport of 400 over content of 1600 gives 0.25. Over 8000 it would give 0.05, but on a bar
  // of 400 the handle stops shrinking at 64 / 400 = 0.16.
  m_length = std::min(1.0f, std::max(shown, kShortestHandle / rect().Size()[axis]));
  m_start = scroll.NormalizedPosition()[axis] * (1 - m_length);

  Anchors anchors = m_handle->GetAnchors();
  anchors.min[axis] = m_start;
  anchors.max[axis] = m_start + m_length;
  m_handle->SetAnchors(anchors);
}

// The handle is held where it was touched, or by its middle after a touch beside it.
void Scrollbar::OnPointerDown() {
  m_grip = PointerFraction() - m_start;
  if (m_grip < 0 || m_grip > m_length) m_grip = m_length / 2;
  // Touching the handle leaves the position as it was; touching beside it brings the handle's
  // middle there at once.
  OnDrag();
}

void Scrollbar::OnDrag() {
  auto* const scroll = Owner().GetComponentInParent<ScrollRect>();
  // A handle that fills the bar has nowhere to go, and would make the division below one by zero.
  if (!scroll || !Interactable() || m_length >= 1) return;
  // The reverse of Follow: with a length of 0.25, a grip of 0.1 and the pointer at 0.475, the
  // position is 0.375 / 0.75 = 0.5.
  scroll->SetNormalizedPosition(Axis(), (PointerFraction() - m_grip) / (1 - m_length));
}

}  // namespace hm
