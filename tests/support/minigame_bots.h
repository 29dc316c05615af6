// Plays whichever minigame is up, as a person would: through the pointer, the keys and the tilt, going only
// by what can be seen or heard, with 300 ms to react and six taps a second at most.
#pragma once

#include <deque>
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

  // Leans as the arrow keys do, against where the marker was seen to be heading and allowing for the leaning
  // that has not shown yet.
  void KeepBalance() {
    constexpr size_t kFramesToReact = 9;
    constexpr float kLeanPerFrame = 1.0f / 6, kTravelPerLean = 0.6f / 30;
    if (!Seen("Marker")) return;
    m_memory.push_back({Marker(), m_tilt});
    if (m_memory.size() < kFramesToReact + 2) return;
    float expected = m_memory[1].marker + (m_memory[1].marker - m_memory[0].marker) * 5;
    m_memory.pop_front();
    for (const Moment& moment : m_memory) expected += moment.tilt * kTravelPerLean;
    const float wanted = std::abs(expected) < 0.1f ? 0 : -std::copysign(1.0f, expected);
    m_tilt = MoveTowards(m_tilt, wanted, kLeanPerFrame);
    m_driver.Tilt(m_tilt);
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

  struct Moment {
    float marker, tilt;
  };

  Driver& m_driver;
  int m_number;
  Ref<Object> m_popup;
  std::deque<Moment> m_memory;
  float m_tilt = 0;
};

inline void PlayMinigame(Driver& driver, Outcome outcome) { MinigameBot(driver).Play(outcome); }

}  // namespace hm
