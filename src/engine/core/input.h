// What the player is doing in this frame. The window or the driver feeds it and owns it; components read it.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace hm {

// The platform's back key.
inline constexpr std::string_view kBackKey = "Escape";

enum class PointerButton { Primary, Secondary, Middle };

class Input {
 public:
  // Keys go by their SDL names: "Escape", "Space", "Left", "Z", "1".
  bool KeyHeld(std::string_view key) const { return m_keys.Held(key); }
  bool KeyPressed(std::string_view key) const { return m_keys.Pressed(key); }
  bool KeyReleased(std::string_view key) const { return m_keys.Released(key); }

  // In pixels from the bottom left of the screen. A finger is the primary button.
  Vec2 PointerPosition() const { return m_pointer; }
  bool PointerHeld(PointerButton button = PointerButton::Primary) const { return m_buttons.Held(button); }
  bool PointerPressed(PointerButton button = PointerButton::Primary) const {
    return m_buttons.Pressed(button);
  }
  bool PointerReleased(PointerButton button = PointerButton::Primary) const {
    return m_buttons.Released(button);
  }

  // A key or a pointer button went down in this frame, or is down.
  bool AnyPressed() const { return !m_keys.pressed.empty() || !m_buttons.pressed.empty(); }
  bool AnyHeld() const { return !m_keys.held.empty() || !m_buttons.held.empty(); }

  // Notches turned in this frame, positive away from the player.
  float Wheel() const { return m_wheel; }
  // From -1 (left side down) to 1: the device's own tilt, with the lean of the arrow keys on top of it.
  float Tilt() const { return std::clamp(m_tilt + m_lean, -1.0f, 1.0f); }

  void SetKey(std::string_view key, bool down) { m_keys.Set(std::string(key), down); }
  void SetPointerButton(PointerButton button, bool down) { m_buttons.Set(button, down); }
  void MovePointer(Vec2 position) { m_pointer = position; }
  void TurnWheel(float notches) { m_wheel += notches; }
  // The device's own tilt.
  void SetTilt(float tilt) { m_tilt = std::clamp(tilt, -1.0f, 1.0f); }

  // Before each frame. A held Left or Right leans the device right over in a twentieth of a second, and back
  // as fast when let go, so that a keyboard plays what a phone plays by tilting, whoever feeds the keys. The
  // lean comes in almost at once because a player at the keys is already late on what they see.
  void Lean(double seconds) {
    constexpr float kLeanPerSecond = 20;
    const float wanted = static_cast<float>(KeyHeld("Right")) - static_cast<float>(KeyHeld("Left"));
    const float step = kLeanPerSecond * static_cast<float>(seconds);
    m_lean = std::clamp(wanted, m_lean - step, m_lean + step);
  }

  void EndFrame() {
    m_keys.EndFrame();
    m_buttons.EndFrame();
    m_wheel = 0;
  }

 private:
  // Edges are kept apart from the level, so a press and release within one frame is still seen.
  template <class Id>
  struct Switches {
    std::vector<Id> held, pressed, released;

    static bool Has(const std::vector<Id>& ids, const auto& id) {
      return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    bool Held(const auto& id) const { return Has(held, id); }
    bool Pressed(const auto& id) const { return Has(pressed, id); }
    bool Released(const auto& id) const { return Has(released, id); }

    void Set(const Id& id, bool down) {
      if (down == Held(id)) return;
      (down ? pressed : released).push_back(id);
      if (down) {
        held.push_back(id);
      } else {
        std::erase(held, id);
      }
    }

    void EndFrame() {
      pressed.clear();
      released.clear();
    }
  };

  Switches<std::string> m_keys;
  Switches<PointerButton> m_buttons;
  Vec2 m_pointer{-1};
  float m_wheel = 0;
  float m_tilt = 0;
  float m_lean = 0;
};

}  // namespace hm
