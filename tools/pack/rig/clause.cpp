/*
 * Splits clause text into a verb and its words and turns the words into numbers, property values,
 * waves and curves. Tables map each verb to what it means, and a verb's properties take their
 * values by position. Signs are turned here from the drawing's axes to the rig's, so callers must
 * not flip them again. Errors are thrown as plain messages, and each enclosing Within adds where
 * they arose.
 */
#include "pack/rig/clause.h"

#include <charconv>
#include <map>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/core/strings.h"

namespace hm::pack {
namespace {

using enum RigProperty;

// The order within a list is the order of the values: "move 3,4" gives 3 to X and 4 to Y.
const std::map<std::string_view, std::vector<RigProperty>> kProperties = {{"x", {X}},
                                                                          {"y", {Y}},
                                                                          {"move", {X, Y}},
                                                                          {"rot", {Rotation}},
                                                                          {"shear", {Shear}},
                                                                          {"sx", {ScaleX}},
                                                                          {"sy", {ScaleY}},
                                                                          {"scale", {ScaleX, ScaleY}},
                                                                          {"alpha", {Alpha}},
                                                                          {"color", {Red, Green, Blue}},
                                                                          {"slot-alpha", {SlotAlpha}}};

const std::map<std::string_view, WaveShape> kWaves = {{"sway", WaveShape::Sway},
                                                      {"pulse", WaveShape::Pulse},
                                                      {"flicker", WaveShape::Flicker},
                                                      {"drift", WaveShape::Drift}};

const std::map<std::string_view, KeyCurve> kCurves = {
    {"smooth", KeyCurve::Smooth}, {"linear", KeyCurve::Linear}, {"step", KeyCurve::Step},
    {"in", KeyCurve::In},         {"out", KeyCurve::Out},       {"back", KeyCurve::Back}};

// A colour counts as three values from 0 to 1, and anything else as numbers with commas between.
// "#c9a15e" holds 201, 161 and 94, which become about 0.79, 0.63 and 0.37.
std::vector<float> ParseValues(std::string_view text) {
  std::vector<float> values;
  if (!text.starts_with('#')) {
    for (const std::string& piece : Split(text, ',')) values.push_back(ParseNumber(piece));
    return values;
  }
  uint32_t rgb = 0;
  // The parse must stop exactly at the end, which rejects a digit that is not hexadecimal.
  if (text.size() != 7 || std::from_chars(text.data() + 1, text.data() + 7, rgb, 16).ptr != text.data() + 7) {
    throw std::runtime_error("expected a colour like #c9a15e");
  }
  for (const int shift : {16, 8, 0}) values.push_back(static_cast<float>(rgb >> shift & 255) / 255);
  return values;
}

}  // namespace

const std::string& Clause::Word(size_t index) const {
  if (index >= words.size()) throw std::runtime_error("a word is missing");
  return words[index];
}

// The limits count numbers and not words, as one word can hold several: "3,4 5" makes three.
std::vector<float> Clause::Numbers(size_t fewest, size_t most, size_t first) const {
  std::vector<float> numbers;
  for (size_t i = first; i < words.size(); ++i) {
    for (const float value : ParseValues(words[i])) numbers.push_back(value);
  }
  if (numbers.size() >= fewest && numbers.size() <= most) return numbers;
  throw std::runtime_error(fewest == most ? fmt::format("expected {} numbers", most)
                                          : fmt::format("expected {} to {} numbers", fewest, most));
}

// Nested calls build a path from the outside in, such as: animation walk: arm: "rot 5 10": times
// must rise. Whatever standard exception comes in, a runtime_error goes out.
void Within(std::string_view place, const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& error) {
    throw std::runtime_error(fmt::format("{}: {}", place, error.what()));
  }
}

void ForEachClause(std::string_view text, const std::function<void(const Clause&)>& visit) {
  for (const std::string& piece : Split(text, ';')) {
    const auto words = Words(piece);
    // Lets a text end in a semicolon or hold blank clauses.
    if (words.empty()) continue;
    // The clause is a temporary that lives until visit returns, so a visitor must copy what it
    // keeps.
    Within(fmt::format("\"{}\"", Trim(piece)),
           [&] { visit({std::string(words[0]), {words.begin() + 1, words.end()}}); });
  }
}

float ParseNumber(std::string_view word) {
  if (const auto number = ParseFloat(word)) return *number;
  throw std::runtime_error(fmt::format("\"{}\" is no number", word));
}

std::vector<PropertyValue> ParseProperty(std::string_view verb, std::string_view value) {
  const auto found = kProperties.find(verb);
  if (found == kProperties.end()) throw std::runtime_error(fmt::format("\"{}\" means nothing here", verb));
  const std::vector<RigProperty>& properties = found->second;
  std::vector<float> values = ParseValues(value);
  // One value serves for all the properties, so "scale 2" sets both axes. "move" is left out and
  // must be given both numbers.
  if (values.size() == 1 && verb != "move") values.resize(properties.size(), values[0]);
  if (values.size() != properties.size()) {
    throw std::runtime_error(fmt::format("expected {} numbers with commas between", properties.size()));
  }
  std::vector<PropertyValue> result;
  for (size_t i = 0; i < values.size(); ++i) {
    // With y pointing the other way, heights and turning directions change sign: "rot 10" becomes
    // -10. Wave amounts pass through here too.
    const bool flips = properties[i] == Y || properties[i] == Rotation || properties[i] == Shear;
    result.push_back({properties[i], flips ? -values[i] : values[i]});
  }
  return result;
}

// In "sway rot 3 4.5 0.25", the first two words give the property and amount, and the numbers from
// the third word on are the timing. A verb with several properties makes one wave for each. The
// rig compiler replaces the bone given here once the real one exists.
std::optional<std::vector<Wave>> ParseWaves(const Clause& clause, int bone) {
  const auto shape = kWaves.find(clause.verb);
  if (shape == kWaves.end()) return std::nullopt;
  const auto amounts = ParseProperty(clause.Word(0), clause.Word(1));
  std::vector<float> timing = clause.Numbers(1, 2, 2);
  // A missing second number becomes 0.
  timing.resize(2);
  if (timing[0] <= 0) throw std::runtime_error("the period must be above 0");

  std::vector<Wave> waves;
  for (const auto [property, amount] : amounts) {
    if (property == SlotAlpha) throw std::runtime_error("slot-alpha cannot wave");
    waves.push_back({{property, bone}, shape->second, amount, timing[0], timing[1]});
  }
  return waves;
}

std::optional<KeyCurve> ParseCurve(std::string_view word) {
  const auto found = kCurves.find(word);
  return found == kCurves.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace hm::pack
