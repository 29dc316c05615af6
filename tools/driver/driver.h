// Plays the whole game on a simulated clock, with no window and no sound device. It does only what a player
// can, so the same seed, data folder and calls give the same game. Destroying it is the ordinary quit.
#pragma once

#include <chrono>
#include <mutex>
#include <stdexcept>

#include "app/app.h"
#include "driver/observations.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/platform/scripted_platform.h"
#include "engine/render/bitmap.h"

namespace hm {

struct DriverOptions {
  AppOptions app;
  uint64_t seed = 1;
  IVec2 size{1280, 720};
  ScriptedPlatform::Script device;
  Surface* window = nullptr;  // For benchmarks: every frame is drawn to it, as in the game.
};

// A request that cannot be carried out; the game is as it was.
class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Driver {
 public:
  static constexpr double kFrame = 1.0 / 30;

  // Runs no frame yet. Throws as App does.
  explicit Driver(const DriverOptions& options);

  // Once the game has quit by itself, frames do nothing.
  void Frame();
  // At least one frame.
  void Wait(double seconds);
  bool HasQuit() const { return engine().Quitting(); }

  // The pointer, in pixels from the top left. Each step takes one frame.
  void Down(Vec2 point);
  void Move(Vec2 point);
  void Up();
  void Tap(Vec2 point);
  // Taps the first control with this name or label.
  void Click(std::string_view text);
  std::optional<ControlView> FindControl(std::string_view text) const;

  // A key by its SDL name. Each step takes one frame.
  void KeyDown(std::string_view name);
  void KeyUp(std::string_view name);
  void Key(std::string_view name);

  // These hold from the next frame on.
  void Tilt(float tilt) { m_input.SetTilt(tilt); }
  void TurnWheel(float notches) { m_input.TurnWheel(notches); }
  void Resize(IVec2 size) { m_screen.size = size; }

  Bitmap Capture() const;
  void Shot(const std::string& file) const;

  std::vector<std::string> Sounds() const;
  // The error lines logged since the last call.
  std::vector<std::string> TakeErrors();

  Engine& engine() const { return m_app.engine(); }
  ScriptedPlatform& platform() { return m_platform; }

 private:
  EngineHost PrepareHost(const DriverOptions& options);
  void Hear(Severity severity, std::string_view line);
  void SetKey(std::string_view name, bool down);

  std::mutex m_errorsMutex;
  std::vector<std::string> m_errors;
  LogListener m_listener;
  Clock m_clock;
  Random m_random;
  Input m_input;
  Screen m_screen;
  ScriptedPlatform m_platform;
  App m_app;
  // When the transfers under way began, without a moment between them when none was.
  std::optional<std::chrono::steady_clock::time_point> m_busySince;
};

}  // namespace hm
