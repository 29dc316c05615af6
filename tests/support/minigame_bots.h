// Plays whichever minigame is up, as a person would: through the pointer, the keys and the tilt, going only
// by what can be seen or heard, with 300 ms to react and six taps a second at most. Seven's marker is watched
// all the time, so there the bot looks ten times a second and acts on each look a quarter of a second later.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>

#include "driver/driver.h"
#include "engine/audio/audio_source.h"
#include "engine/core/strings.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "media/text/localization_service.h"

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

  // Returns once the minigame has gone, and throws when it did not end as asked.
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
    if (outcome == Outcome::Skip) return;
    const bool won = Shows(Localized("qteWonText")), lost = Shows(Localized("qteLostText"));
    if (won != lost && won == (outcome == Outcome::Win)) return;
    const char* const verdict = won == lost ? "not shown" : won ? "won" : "lost";
    throw DriverError(fmt::format("minigame {} was to be {}, but the verdict is {}", m_number,
                                  outcome == Outcome::Win ? "won" : "lost", verdict));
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
  // Seven's, as seen, in pixels.
  struct Track {
    Vec2 light;  // its middle and half its width
    IVec2 ends;  // the first and last column inside the frame
    IVec2 rows;  // the first and last row where the marker's heart can be
    bool operator==(const Track&) const = default;
  };

  double Now() const { return m_driver.engine().clock().Time(); }

  bool Shows(const std::string& text) const {
    const std::vector<std::string> texts = ObserveTexts(m_driver.engine());
    return std::ranges::find(texts, text) != texts.end();
  }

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

  // Holds Left, Right or neither as a person on the keys does: looks ten times a second and acts on each look
  // a quarter of a second later. It presses against where the marker will be once the key has acted, a tenth
  // of a second after that: its place at the look, run on at the speed it had since the look before. Within
  // half the light of its middle it holds neither.
  void KeepBalance() {
    constexpr double kLookEvery = 0.1, kLate = 0.25;
    constexpr float kAhead = kLate + 0.1f, kSlack = 0.5f;
    if (Now() >= m_nextLook - Driver::kFrame / 2) {
      m_nextLook = Now() + kLookEvery;
      const std::optional<float> seen = LookAtTrack(m_driver.Capture());
      const std::optional<float> before = std::exchange(m_lastSeen, seen);
      std::string_view key;
      if (seen && before) {
        const float ahead = *seen + (*seen - *before) / static_cast<float>(kLookEvery) * kAhead;
        key = ahead > kSlack ? "Left" : ahead < -kSlack ? "Right" : "";
      }
      m_plans.push_back({Now() + kLate, key});
    }
    for (; !m_plans.empty() && m_plans.front().due <= Now() + 1e-6; m_plans.pop_front())
      Hold(m_plans.front().key);
  }

  // Where the marker is against the light of Seven's track: 0 in its middle, 1 and -1 at its edges. The track
  // is learnt around the marker where it starts, from two looks that agree on it: while it fades in, its
  // frame does not yet stand out from the scene behind, which has red and orange of its own.
  std::optional<float> LookAtTrack(const Bitmap& screen) {
    const auto red = [](Pixel p) { return p.r > 150 && p.g < 80 && p.b < 90; };
    const IVec2 size = screen.Size();
    // Inside the frame, on the marker's rows, the marker's heart is the only red.
    const Track whole{{}, {0, size.x - 1}, {size.y * 2 / 3, size.y - 1}};
    const Track& area = m_track ? *m_track : whole;
    int count = 0, left = size.x, right = -1, top = size.y, bottom = -1;
    for (int y = area.rows.x; y <= area.rows.y; ++y) {
      for (int x = area.ends.x; x <= area.ends.y; ++x) {
        if (!red(screen.At(x, y))) continue;
        ++count;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    if (count < 20) return std::nullopt;
    if (!m_track) {
      const std::optional<Track> track = FindTrack(screen, {left, right}, {top, bottom});
      if (!track || track != std::exchange(m_lastTrack, track)) return std::nullopt;
      m_track = track;
    }
    return ((left + right) / 2.0f - m_track->light.x) / m_track->light.y;
  }

  // The light runs on from the marker's outline on both sides, and the dark of the track from the light to
  // its frame.
  static std::optional<Track> FindTrack(const Bitmap& screen, IVec2 heart, IVec2 rows) {
    const auto lit = [](Pixel p) { return p.r > 120 && p.r > p.b + 50 && p.g > 80; };
    const auto frame = [](Pixel p) { return p.r > 100 && p.r > p.b + 30; };
    constexpr int kBridge = 20;  // the marker's outline, beside its heart
    const int width = screen.Size().x, row = (rows.x + rows.y) / 2;
    const auto inside = [&](int x) { return x > 0 && x + 1 < width; };
    int begin = heart.x - kBridge, end = heart.y + kBridge;
    if (!inside(begin) || !inside(end)) return std::nullopt;
    while (inside(begin - 1) && lit(screen.At(begin - 1, row))) --begin;
    while (inside(end + 1) && lit(screen.At(end + 1, row))) ++end;
    if (end - begin < 2 * (heart.y - heart.x + 2 * kBridge)) return std::nullopt;
    int first = begin - 1, last = end + 1;
    while (inside(first) && !frame(screen.At(first, row))) --first;
    while (inside(last) && !frame(screen.At(last, row))) ++last;
    if (!inside(first) || !inside(last)) return std::nullopt;
    constexpr int kMargin = 4;
    return Track{{(begin + end) / 2.0f, (end - begin) / 2.0f},
                 {first + 1, last - 1},
                 {rows.x - kMargin, rows.y + kMargin}};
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

  Driver& m_driver;
  int m_number;
  Ref<Object> m_popup;
  double m_nextLook = 0;
  std::optional<float> m_lastSeen;
  struct Plan {
    double due;
    std::string_view key;
  };
  std::deque<Plan> m_plans;
  std::optional<Track> m_track, m_lastTrack;
  std::string m_held;
};

inline void PlayMinigame(Driver& driver, Outcome outcome) { MinigameBot(driver).Play(outcome); }

}  // namespace hm
