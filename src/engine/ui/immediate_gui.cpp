/*
 * Gathers boxes of text once a frame and paints them when its layer is drawn. LateUpdate runs
 * OnGUI, whose labels, buttons and scroll views append to m_boxes through Add; Draw then replays
 * the first m_used boxes in the same order, so later ones lie on top. Layout has y down, so the
 * pointer is flipped on its way in and the rectangles on their way out.
 */
#include "engine/ui/immediate_gui.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/text/text_painter.h"

namespace hm {
namespace {

constexpr Color kViewColor{0.03f, 0.04f, 0.07f, 0.9f};
constexpr Color kButtonColor{0.09f, 0.13f, 0.18f, 1};
constexpr Color kHoverColor{0.56f, 0.1f, 0.16f, 1};
constexpr float kWheelStep = 60;
constexpr float kLongestClick = 12;

}  // namespace

void ImmediateGui::OnEnable() { engine().graphics().AddLayer(*this); }

void ImmediateGui::OnDisable() { engine().graphics().RemoveLayer(*this); }

void ImmediateGui::LateUpdate() {
  const Input& input = engine().input();
  const Vec2 pointer(input.PointerPosition().x, engine().screen().size.y - input.PointerPosition().y);
  m_pointerMove = pointer - std::exchange(m_pointer, pointer);
  if (input.PointerPressed()) {
    m_pressedAt = pointer;
    // The pointer may land far from where it last was, and that jump must not scroll a view.
    m_pointerMove = Vec2(0);
  }
  m_used = 0;
  // Resets origin and clip to the whole screen, even if the last OnGUI left a scroll view open.
  EndScrollView();
  OnGUI();
}

void ImmediateGui::Add(const Rect& rect, std::string_view text, Color color) {
  if (m_used == m_boxes.size()) m_boxes.emplace_back();
  Box& box = m_boxes[m_used++];
  box.rect = Shifted(rect);
  box.clip = m_clip;
  box.color = color;
  // Boxes are matched by their index, so a text is shaped again only when the box with this number
  // held another one.
  if (box.text.PlainText() != text) box.text.Set(engine().textPainter().GetFonts(), text, {.size = 22});
}

bool ImmediateGui::Button(const Rect& rect, std::string_view text) {
  const bool hovered = Shifted(rect).Intersection(m_clip).Contains(m_pointer);
  Add(rect, text, hovered ? kHoverColor : kButtonColor);
  // Pressing at (100, 100) and releasing at (106, 108) is a move of 10 and clicks; releasing at
  // (109, 108) is just over 12 and does not.
  return hovered && engine().input().PointerReleased() &&
         glm::length(m_pointer - m_pressedAt) < kLongestClick;
}

Vec2 ImmediateGui::BeginScrollView(const Rect& view, Vec2 position, Vec2 contentSize) {
  Add(view, {}, kViewColor);
  const Input& input = engine().input();
  if (view.Contains(m_pointer)) position.y -= input.Wheel() * kWheelStep;
  if (input.PointerHeld() && view.Contains(m_pressedAt)) position -= m_pointerMove;
  // Content 500 high in a view of 300 scrolls from 0 to 200. Content smaller than the view stays
  // at 0.
  position = glm::clamp(position, Vec2(0), glm::max(contentSize - view.Size(), 0.0f));
  m_origin = view.min - position;
  m_clip = view;
  return position;
}

void ImmediateGui::EndScrollView() {
  m_origin = Vec2(0);
  m_clip = {{0, 0}, engine().screen().size};
}

void ImmediateGui::Draw(DrawList& list) {
  const float height = list.ScreenSize().y;
  const auto upright = [height](const Rect& rect) {
    // Flipping swaps the edges: on a screen 1000 high, 100 to 150 from the top becomes 850 to 900
    // from the bottom.
    return Rect{{rect.min.x, height - rect.max.y}, {rect.max.x, height - rect.min.y}};
  };
  for (size_t i = 0; i < m_used; ++i) {
    const Box& box = m_boxes[i];
    list.PushClip(upright(box.clip));
    list.AddQuad(nullptr, upright(box.rect), box.color);
    engine().textPainter().Draw(list, box.text, {upright(box.rect), Vec2(0.5f)});
    list.PopClip();
  }
}

}  // namespace hm
