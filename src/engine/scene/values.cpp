// The written forms of the values that template fields take.

#include <charconv>

#include "engine/scene/fields.h"

namespace hm {
namespace {

// Empty when any word is no number.
std::vector<float> Numbers(std::string_view text) {
  std::vector<float> numbers;
  for (const std::string_view word : Words(text)) {
    const auto number = ParseFloat(word);
    // One bad word discards the numbers before it, so that callers can tell failure by the count
    // alone.
    if (!number) return {};
    numbers.push_back(*number);
  }
  return numbers;
}

// One number stands for every axis; axes beyond those given keep their values.
template <int kAxes>
bool ParseVector(std::string_view text, glm::vec<kAxes, float>& value, size_t fewest) {
  const std::vector<float> numbers = Numbers(text);
  // Comes before the count check, so even a Vec4, which otherwise needs all four, takes a single
  // number: "2" gives (2, 2, 2, 2).
  if (numbers.size() == 1) {
    value = glm::vec<kAxes, float>(numbers[0]);
    return true;
  }
  if (numbers.size() < fewest || numbers.size() > kAxes) return false;
  std::ranges::copy(numbers, &value[0]);
  return true;
}

bool ParseHexColor(std::string_view digits, Color& value) {
  uint32_t bits = 0;
  const char* const begin = digits.data();
  const char* const end = begin + digits.size();
  // Eight digits just fill the 32 bits. The end check refuses a text such as "12345g", where
  // reading stops early.
  if ((digits.size() != 6 && digits.size() != 8) || std::from_chars(begin, end, bits, 16).ptr != end) {
    return false;
  }
  // Without alpha the color is opaque: ff8000 becomes ff8000ff, which gives 1, 0.502, 0 and 1.
  if (digits.size() == 6) bits = bits << 8 | 0xff;
  const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255; };
  value = {channel(24), channel(16), channel(8), channel(0)};
  return true;
}

}  // namespace

bool ParseValue(std::string_view text, bool& value) {
  // Any text but "true" leaves false in `value`, even when the parse fails.
  value = text == "true";
  return value || text == "false";
}

bool ParseValue(std::string_view text, int32_t& value) {
  const auto number = ParseInt(text);
  // A failed parse writes the old value back.
  value = number.value_or(value);
  return number.has_value();
}

bool ParseValue(std::string_view text, float& value) {
  const auto number = ParseFloat(text);
  value = number.value_or(value);
  return number.has_value();
}

bool ParseValue(std::string_view text, std::string& value) {
  value = text;
  return true;
}

bool ParseValue(std::string_view text, Vec2& value) { return ParseVector(text, value, 2); }
bool ParseValue(std::string_view text, Vec3& value) { return ParseVector(text, value, 2); }
bool ParseValue(std::string_view text, Vec4& value) { return ParseVector(text, value, 4); }

bool ParseValue(std::string_view text, Color& value) {
  if (text.starts_with('#')) return ParseHexColor(text.substr(1), value);
  const std::vector<float> channels = Numbers(text);
  // One number is not spread over the channels as it is in a vector.
  if (channels.size() != 3 && channels.size() != 4) return false;
  value = {channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1};
  return true;
}

bool ParseValue(std::string_view text, Curve& value) {
  std::vector<Curve::Key> keys;
  // "0 1, 2 5" gives the keys (0, 1) and (2, 5). `value` is assigned only after the last pair, so
  // a bad one leaves the old curve.
  for (const std::string& key : Split(text, ',')) {
    const std::vector<float> pair = Numbers(key);
    if (pair.size() != 2) return false;
    keys.push_back({pair[0], pair[1]});
  }
  value = Curve(keys);
  return true;
}

}  // namespace hm
