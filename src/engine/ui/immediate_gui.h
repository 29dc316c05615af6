// An interface that is written as code and described anew in every frame, for developers' tools. It lies over
// every canvas. Rectangles are in pixels from the top left of the screen, or of the scroll view they are in.
#pragma once

#include <deque>

#include "engine/render/draw_layer.h"
#include "engine/scene/component.h"
#include "engine/text/text_layout.h"

namespace hm {

class ImmediateGui : public Component, public DrawLayer {
 public:
  int DrawOrder() const override { return std::numeric_limits<int>::max(); }
  void Draw(DrawList& list) override;

 protected:
  // Once a frame, after the updates.
  virtual void OnGUI() = 0;

  void Label(const Rect& rect, std::string_view text) { Add(rect, text, kBlack.WithAlpha(0)); }
  // True in the frame in which it is clicked.
  bool Button(const Rect& rect, std::string_view text);
  // Returns `position` as the wheel or a drag has moved it. Scroll views do not nest.
  Vec2 BeginScrollView(const Rect& view, Vec2 position, Vec2 contentSize);
  void EndScrollView();

  // An override calls these.
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Box {
    Rect rect, clip;
    Color color;
    TextLayout text;
  };

  void LateUpdate() final;
  void Add(const Rect& rect, std::string_view text, Color color);
  Rect Shifted(const Rect& rect) const { return {rect.min + m_origin, rect.max + m_origin}; }

  // Kept from frame to frame, so that an unchanged text is not shaped again.
  std::deque<Box> m_boxes;
  size_t m_used = 0;
  Rect m_clip;
  Vec2 m_origin{0};
  Vec2 m_pointer{0}, m_pointerMove{0}, m_pressedAt{-1};
};

}  // namespace hm
