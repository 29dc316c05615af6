/*
 * Plays the game from outside, one frame of fixed length at a time, with a clock, random numbers,
 * input and screen of its own. Each input call changes the input state and then runs a frame, so
 * the game has seen it by the time the call returns. Errors arrive through Hear and wait until
 * TakeErrors fetches them. Real time matters only while a server is slow to answer.
 */
#include "driver/driver.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/mixer.h"
#include "engine/io/files.h"
#include "engine/io/http_client.h"
#include "engine/io/workers.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "framework/services/d.h"

namespace hm {
namespace {

constexpr double kStartDate = 1'761'912'000;  // 2025-10-31 12:00 UTC
constexpr double kSilenceSeconds = 1;
// A server that keeps sending without ever finishing would hold the game's clock still, and with it the
// game's own deadlines: past this much real time, frames go on at their real length while it sends.
constexpr double kLongestSettleSeconds = 20;

}  // namespace

// The listener comes before the app so that errors during the app's start are heard. Both
// callbacks hold `this`, so a driver must stay where it was built.
Driver::Driver(const DriverOptions& options)
    : m_listener(std::bind_front(&Driver::Hear, this)),
      m_clock(kStartDate),
      m_random(options.seed),
      m_app(options.app, PrepareHost(options)) {
  D::SetObserver(std::bind_front(&Driver::Hear, this));
}

// Runs among the constructor's initialisers, just before m_app is built. The members it uses
// therefore have to be declared ahead of m_app.
EngineHost Driver::PrepareHost(const DriverOptions& options) {
  m_screen.size = options.size;
  m_platform.script = options.device;
  return {.clock = m_clock,
          .random = m_random,
          .input = m_input,
          .screen = m_screen,
          .platform = m_platform,
          .window = options.window};
}

void Driver::Frame() {
  if (HasQuit()) return;
  // Background work is finished first, so that its results do not depend on how fast the threads
  // happen to run.
  engine().workers().WaitIdle();
  // While a server keeps silent, frames take their real length so that time-outs keep their meaning.
  HttpClient& http = engine().http();
  const auto now = std::chrono::steady_clock::now();
  if (!http.Busy()) m_busySince.reset();
  // In the first busy frame m_busySince is still empty and this is 0. After 12 seconds of traffic
  // 8 are left for settling, and from 20 on none.
  const std::chrono::duration<double> busy = now - m_busySince.value_or(now);
  if (http.Busy() && !m_busySince) m_busySince = now;
  if (!http.Settle(kSilenceSeconds, std::max(0.0, kLongestSettleSeconds - busy.count())))
    std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
  engine().RunFrame(kFrame);
}

void Driver::Wait(double seconds) {
  // Rounds to whole frames but runs at least one, so Wait(0) still moves the game on. A game that
  // quits ends the wait early.
  for (auto frames = std::max(1LL, std::llround(seconds / kFrame)); frames > 0 && !HasQuit(); --frames)
    Frame();
}

void Driver::Down(Vec2 point) {
  // Set before Move runs the frame, so the press and its position reach the game together.
  m_input.SetPointerButton(PointerButton::Primary, true);
  Move(point);
}

void Driver::Move(Vec2 point) {
  // Points are measured from the top of the screen, the input from the bottom: on a height of 720,
  // y 20 becomes 700.
  m_input.MovePointer({point.x, m_screen.size.y - point.y});
  Frame();
}

void Driver::Up() {
  m_input.SetPointerButton(PointerButton::Primary, false);
  Frame();
}

// Takes two frames, so that the game sees the press and the release apart.
void Driver::Tap(Vec2 point) {
  Down(point);
  Up();
}

void Driver::Click(std::string_view text) {
  const auto control = FindControl(text);
  if (!control) throw DriverError(fmt::format("no control is named or labelled \"{}\"", text));
  Tap(control->rect.Center());
}

std::optional<ControlView> Driver::FindControl(std::string_view text) const {
  // The text must match the name or the label exactly; of several matches the first one observed
  // is taken.
  for (const ControlView& control : ObserveControls(engine())) {
    if (control.name == text || control.label == text) return control;
  }
  return std::nullopt;
}

void Driver::KeyDown(std::string_view name) { SetKey(name, true); }

void Driver::KeyUp(std::string_view name) { SetKey(name, false); }

void Driver::Key(std::string_view name) {
  KeyDown(name);
  KeyUp(name);
}

void Driver::SetKey(std::string_view name, bool down) {
  const std::string key = CanonicalKeyName(std::string(name));
  // An unknown name throws before the input is touched or a frame is run.
  if (key.empty()) throw DriverError(fmt::format("there is no key \"{}\"", name));
  m_input.SetKey(key, down);
  Frame();
}

Bitmap Driver::Capture() const { return engine().graphics().Capture(); }

void Driver::Shot(const std::string& file) const {
  const Bitmap screen = Capture();
  // Checked before writing, so no empty picture file is left behind.
  if (screen.Empty()) throw DriverError("this machine cannot draw the screen");
  WriteFile(file, screen.EncodePng());
}

std::vector<std::string> Driver::Sounds() const { return engine().mixer().PlayingClips(); }

std::vector<std::string> Driver::TakeErrors() {
  const std::scoped_lock lock(m_errorsMutex);
  // Empties the list as it hands it over, so each error is given out once and belongs to whatever
  // ran since the last call.
  return std::exchange(m_errors, {});
}

void Driver::Hear(Severity severity, std::string_view line) {
  if (severity != Severity::Error) return;
  const std::scoped_lock lock(m_errorsMutex);
  // Copies the text, since the view need not outlive the call. The lock lets lines come from other
  // threads while the list is being taken.
  m_errors.emplace_back(line);
}

}  // namespace hm
