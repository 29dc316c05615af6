/*
 * Reads commands a line at a time, runs each on the driver and writes one JSON object back before
 * reading the next. Respond splits the name from its arguments, Execute checks the arguments and
 * calls the driver, and a refusal thrown anywhere on that path becomes an answer with "ok" false.
 * Only "state" adds more to a successful answer.
 */
#include "driver/protocol.h"

#include <cmath>
#include <istream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "driver/driver.h"
#include "engine/core/strings.h"

namespace hm {
namespace {

using Answer = nlohmann::ordered_json;

// What follows a command's name.
class Arguments {
 public:
  explicit Arguments(std::string_view text) : m_text(Trim(text)) {}

  void None() const {
    if (!m_text.empty()) Refuse("no argument");
  }

  std::string Text() const {
    if (m_text.empty()) Refuse("an argument");
    return std::string(m_text);
  }

  float Number(float least, float most, std::string_view expected) const {
    const auto number = ParseFloat(m_text);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!number || !(*number >= least && *number <= most)) Refuse(expected);
    return *number;
  }

  Vec2 Point() const {
    const auto words = Words(m_text);
    if (words.size() != 2) Refuse("X and Y");
    // Each word gets its own Arguments, so a refusal quotes the wrong word and not the whole pair.
    const auto pixels = [](std::string_view word) { return Arguments(word).Number(-1e6f, 1e6f, "pixels"); };
    return {pixels(words[0]), pixels(words[1])};
  }

 private:
  [[noreturn]] void Refuse(std::string_view expected) const {
    throw DriverError(fmt::format("expected {}, got \"{}\"", expected, m_text));
  }

  std::string_view m_text;
};

Answer Describe(const std::optional<StoryView>& story) {
  if (!story) return nullptr;
  return {{"stage", story->stage}, {"idx", story->idx},         {"state", story->state},
          {"mode", story->mode},   {"speaker", story->speaker}, {"line", story->line}};
}

Answer Describe(const std::vector<ControlView>& controls) {
  Answer list = Answer::array();
  for (const auto& [name, label, rect] : controls) {
    // The size is rounded by itself, not from rounded edges: 10.4 to 20.6 gives 10 and a width of
    // 10.
    const auto whole = [](float pixels) { return std::lround(pixels); };
    list.push_back(
        {{"name", name},
         {"label", label},
         {"rect", {whole(rect.min.x), whole(rect.min.y), whole(rect.Size().x), whole(rect.Size().y)}}});
  }
  return list;
}

void AddState(Driver& driver, Answer& answer) {
  answer["scene"] = driver.engine().scene().Name();
  answer["popups"] = ObservePopups();
  answer["story"] = Describe(ObserveStory());
  answer["variables"] = ObserveVariables();
  answer["controls"] = Describe(ObserveControls(driver.engine()));
  answer["texts"] = ObserveTexts(driver.engine());
  answer["sounds"] = driver.Sounds();
  // This empties the driver's list, so an error is reported in one answer only.
  answer["errors"] = driver.TakeErrors();
}

void Execute(Driver& driver, std::string_view name, const Arguments& arguments, Answer& answer) {
  if (name == "wait") return driver.Wait(arguments.Number(0, 1e6f, "seconds"));
  if (name == "down") return driver.Down(arguments.Point());
  if (name == "move") return driver.Move(arguments.Point());
  if (name == "tap") return driver.Tap(arguments.Point());
  if (name == "click") return driver.Click(arguments.Text());
  if (name == "keydown") return driver.KeyDown(arguments.Text());
  if (name == "keyup") return driver.KeyUp(arguments.Text());
  if (name == "key") return driver.Key(arguments.Text());
  if (name == "tilt") return driver.Tilt(arguments.Number(-1, 1, "a tilt from -1 to 1"));
  if (name == "shot") return driver.Shot(arguments.Text());
  // Unknown names are refused before None runs, so a misspelt command with arguments is told of
  // its name and not of them.
  if (name != "up" && name != "state" && name != "quit") {
    throw DriverError(fmt::format("there is no command \"{}\"", name));
  }
  arguments.None();
  if (name == "up") return driver.Up();
  if (name == "state") return AddState(driver, answer);
  // Only "quit" gets here. Its answer is still written, and then the loop in ServeCommands sees
  // that the game has quit.
  driver.engine().Shutdown();
}

Answer Respond(Driver& driver, std::string_view line) {
  const std::string_view name = line.substr(0, line.find_first_of(" \t"));
  try {
    Answer answer{{"ok", true}};
    Execute(driver, name, Arguments(line.substr(name.size())), answer);
    return answer;
  } catch (const std::runtime_error& error) {
    return {{"ok", false}, {"error", error.what()}};
  }
}

}  // namespace

void ServeCommands(Driver& driver, std::istream& commands, std::ostream& answers) {
  for (std::string line; !driver.HasQuit() && std::getline(commands, line);) {
    // Bytes that are not valid UTF-8 are replaced, since dump would otherwise throw outside
    // Respond and end the session.
    answers << Respond(driver, Trim(line)).dump(-1, ' ', false, Answer::error_handler_t::replace) << '\n'
            << std::flush;  // The script waits for each answer.
  }
}

}  // namespace hm
