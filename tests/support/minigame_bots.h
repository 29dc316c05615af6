// Plays whichever minigame is up, as a person would: through the pointer, the keys and the tilt, going only
// by what can be seen or heard, with 300 ms to react and six taps a second at most.
#pragma once

#include <functional>

#include "driver/driver.h"
#include "engine/audio/audio_source.h"
#include "engine/core/strings.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace hm {

enum class Outcome { Win, Lose, Skip };

// The number of the minigame that is up, or 0.
inline int OpenMinigame() {
  constexpr std::string_view kPrefix = "QuicktimeEvents/QuickTimeEvent";
  for (const std::string& popup : ObservePopups()) {
    if (popup.starts_with(kPrefix)) return ParseInt(popup.substr(kPrefix.size())).value_or(0);
  }
  return 0;
}

class MinigameBot {
 public:
  static constexpr double kReaction = 0.3;

  explicit MinigameBot(Driver& driver)
      : m_driver(driver),
        m_number(OpenMinigame()),
        m_popup(driver.engine().scene().Find(fmt::format("QuickTimeEvent{}", m_number))) {
    if (!m_popup) throw DriverError("no minigame is up");
  }

  // Returns once the minigame has gone.
  void Play(Outcome outcome) {
    const double deadline = Now() + 180;
    m_driver.Wait(kReaction);
    if (outcome == Outcome::Skip) m_driver.Click("SkipMinigameButton");
    // Chance alone can keep Seven's marker in the light, so losing it takes a lean.
    if (outcome == Outcome::Lose) m_driver.Tilt(1);
    while (m_popup) {
      if (Now() > deadline) throw DriverError(fmt::format("minigame {} does not end", m_number));
      if (outcome == Outcome::Win) Act();
      m_driver.Frame();
    }
    m_driver.Tilt(0);
    Hold("");
  }

  // One move towards winning, which may be none for now.
  void Act() {
    constexpr std::array kMoves{&MinigameBot::Hammer,      &MinigameBot::TypeLetter, &MinigameBot::StopMarker,
                                &MinigameBot::AnswerCue,   &MinigameBot::Photograph, &MinigameBot::Alternate,
                                &MinigameBot::KeepBalance, &MinigameBot::EnterCode};
    (this->*kMoves.at(m_number - 1))();
  }

  // Where the marker of Three or Seven is drawn, from -1 to 1.
  float Marker() const {
    const Rect run = Seen("Run")->GetComponent<RectTransform>()->ScreenRect();
    return (Seen("Marker")->transform().Position().x - run.Center().x) / (run.Size().x / 2);
  }

  // The degrees from the view to Five's cry, positive to the right; nothing while it is silent.
  std::optional<float> CryBearing() const {
    const Object* const haunt = Seen("Haunt");
    if (!haunt || !haunt->GetComponent<AudioSource>()->IsPlaying()) return std::nullopt;
    const Vec3 way = Seen("Lens")->transform().WorldToLocal(haunt->transform().Position());
    return glm::degrees(std::atan2(way.x, way.z));
  }

  // Empty when it does not show.
  std::string Read(std::string_view path) const {
    const Object* const object = Seen(path);
    return object ? object->GetComponent<Text>()->GetText() : "";
  }

 private:
  double Now() const { return m_driver.engine().clock().Time(); }

  Object* Seen(std::string_view path) const {
    Object* const object = m_popup ? m_popup->Find(path) : nullptr;
    return object && object->ActiveInHierarchy() ? object : nullptr;
  }

  // A control can go between the wish and the touch.
  void Touch(std::string_view control) {
    if (m_popup && m_driver.FindControl(control)) m_driver.Click(control);
  }

  // A tap, this rest and the frame between two moves make a sixth of a second.
  void Rest() { m_driver.Wait(2 * Driver::kFrame); }

  void Hammer() {
    Touch("TapButton");
    Rest();
  }

  void Alternate() {
    if (!Seen("RightHint") && !Seen("LeftHint")) return;
    Touch(Seen("RightHint") ? "RightButton" : "LeftButton");
    Rest();
  }

  void TypeLetter() {
    const std::string letter = Read("Letter");
    m_driver.Wait(2 * kReaction);  // Once to read it, once to find its key.
    if (m_popup) m_driver.Key(letter);
  }

  void StopMarker() {
    const float before = Marker();
    m_driver.Frame();
    if (!m_popup) return;
    const float now = Marker();
    const float atTheTap = now + (now - before) * static_cast<float>(kReaction / Driver::kFrame);
    if (now == before || std::abs(atTheTap) > 0.08f) return;
    m_driver.Wait(kReaction);
    Touch("TapScreenButton");
  }

  void AnswerCue() {
    if (Read("Sign") != "TAP") return;
    m_driver.Wait(kReaction);
    Touch("TapScreenButton");
    while (Seen("Sign")) m_driver.Frame();
  }

  // The ear tells only the side. Within kInView degrees she is on the screen, and the eye takes over.
  void Photograph() {
    constexpr float kInView = 30, kInBrackets = 18;
    const auto within = [this](float degrees) { return std::abs(CryBearing().value_or(0)) <= degrees; };
    const std::optional<float> bearing = CryBearing();
    if (!bearing) return;
    const bool framed = within(kInBrackets);
    m_driver.Wait(kReaction);
    if (framed) return Touch("ShutterButton");
    const auto arrow = m_driver.FindControl(*bearing > 0 ? "TurnRightButton" : "TurnLeftButton");
    if (!arrow) return;
    m_driver.Down(arrow->rect.Center());
    while (!within(kInView)) m_driver.Frame();
    m_driver.Wait(kReaction);
    m_driver.Up();
  }

  // Holds Left or Right, choosing afresh four times a second by the marker's place against the light on the
  // screen and how far it went since the look before. It acts on a look at once, so it reacts within a
  // quarter of a second, and the lean then takes a fifth of a second to come in full.
  void KeepBalance() {
    constexpr double kLookEvery = 0.25;
    constexpr float kAhead = 0.35f, kSlack = 0.5f;
    if (Now() < m_nextLook) return;
    m_nextLook = Now() + kLookEvery - Driver::kFrame / 2;
    const std::optional<float> seen = LookAtTrack(m_driver.Capture());
    const std::optional<float> before = std::exchange(m_lastSeen, seen);
    if (!seen || !before) return Hold("");
    const float ahead = *seen + (*seen - *before) / static_cast<float>(kLookEvery) * kAhead;
    Hold(ahead > kSlack ? "Left" : ahead < -kSlack ? "Right" : "");
  }

  // Where the marker is against the light of Seven's track: 0 in its middle, 1 and -1 at its edges. The light
  // and the ends of the track are found once, around the marker where it starts.
  std::optional<float> LookAtTrack(const Bitmap& screen) {
    const auto red = [](Pixel p) { return p.r > 150 && p.g < 80 && p.b < 90; };
    const auto lit = [](Pixel p) { return p.r > 120 && p.r > p.b + 50 && p.g > 80; };
    // The marker's heart is the only red on the track.
    const int width = screen.Size().x;
    const auto [from, to] = m_track ? std::pair(m_track->ends.x, m_track->ends.y) : std::pair(0, width - 1);
    int count = 0, left = width, right = -1, row = 0;
    for (int y = screen.Size().y * 2 / 3; y < screen.Size().y; ++y) {
      for (int x = from; x <= to; ++x) {
        if (!red(screen.At(x, y))) continue;
        ++count, row += y, left = std::min(left, x), right = std::max(right, x);
      }
    }
    if (count < 20) return std::nullopt;
    if (!m_track) {
      row /= count;
      constexpr int kBridge = 20;  // the marker's outline, beside its heart
      int begin = left - kBridge, end = right + kBridge;
      while (begin > 0 && lit(screen.At(begin - 1, row))) --begin;
      while (end + 1 < width && lit(screen.At(end + 1, row))) ++end;
      if (end - begin < 2 * (right - left + 2 * kBridge)) return std::nullopt;
      const auto dark = [&](int x) { return x > 0 && x + 1 < width && screen.At(x, row).r < 100; };
      int first = begin - 1, last = end + 1;
      while (dark(first)) --first;
      while (dark(last)) ++last;
      m_track = {{(begin + end) / 2.0f, (end - begin) / 2.0f}, {first + 1, last - 1}};
    }
    return ((left + right) / 2.0f - m_track->light.x) / m_track->light.y;
  }

  void EnterCode() {
    if (!Seen("Cue0/Ring")) return;
    m_driver.Wait(2 * kReaction);
    for (int cue = 0; cue < 5; ++cue) {
      const std::string digit = Read(fmt::format("Cue{}/Sign", cue));
      m_driver.Wait(kReaction + 0.1);
      Touch("Key" + digit);
    }
  }

  // Keeps this arrow key down and the other up; none for neither.
  void Hold(std::string_view key) {
    if (key == m_held) return;
    if (!m_held.empty()) m_driver.KeyUp(m_held);
    m_held = key;
    if (!m_held.empty()) m_driver.KeyDown(m_held);
  }

  // Seven's, as seen, in pixels.
  struct Track {
    Vec2 light;  // its middle and half its width
    IVec2 ends;  // the first and last pixel inside the frame
  };

  Driver& m_driver;
  int m_number;
  Ref<Object> m_popup;
  double m_nextLook = 0;
  std::optional<float> m_lastSeen;
  std::optional<Track> m_track;
  std::string m_held;
};

inline void PlayMinigame(Driver& driver, Outcome outcome) { MinigameBot(driver).Play(outcome); }

}  // namespace hm
