#include "engine/io/preferences.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace hm {
namespace {

// Numbers are written as floats, so that 0.7 is written as 0.7. They are read as doubles, so that one number
// beyond a float's range costs only its own entry.
using PreferencesJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, int64_t, uint64_t, float>;
using ReadJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, int64_t, uint64_t, double>;

// Whether a number that a double cannot hold lies beyond its range, rather than too near 0.
bool Overflows(std::string_view number) {
  const size_t mark = number.find_first_of("eE");
  std::string_view digits = number.substr(0, mark);
  if (digits.starts_with('-')) digits.remove_prefix(1);
  const size_t first = digits.find_first_not_of("0.");
  if (first == std::string_view::npos) return false;
  // The power of ten of the first digit that is not 0.
  const auto point = static_cast<int64_t>(std::min(digits.find('.'), digits.size()));
  const auto at = static_cast<int64_t>(first);
  int64_t power = at < point ? point - at - 1 : point - at;
  if (mark == std::string_view::npos) return power > 0;
  std::string_view exponent = number.substr(mark + 1);
  if (exponent.starts_with('+')) exponent.remove_prefix(1);
  int64_t shift = 0;
  if (std::from_chars(exponent.data(), exponent.data() + exponent.size(), shift).ec != std::errc()) {
    return !exponent.starts_with('-');
  }
  // The power is no larger than the text is long, so only a shift near the ends of its range overflows.
  if (shift > 0 && power > std::numeric_limits<int64_t>::max() - shift) return true;
  if (shift < 0 && power < std::numeric_limits<int64_t>::min() - shift) return false;
  return power + shift > 0;
}

// The reader stops at a number beyond a double's range, and the file would be lost for one entry. Such a
// number is read as the largest double of its sign, which is then left out as any number too large to keep.
std::string WithinDoubleRange(std::string_view text) {
  std::string tamed;
  size_t copied = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') {
      for (++at; at < text.size() && text[at] != '"'; ++at) at += text[at] == '\\';
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) continue;
    const size_t end = std::min(text.find_first_not_of("+-.eE0123456789", at), text.size());
    const std::string_view number = text.substr(at, end - at);
    double value = 0;
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec ==
            std::errc::result_out_of_range &&
        Overflows(number)) {
      tamed.append(text.substr(copied, at - copied));
      tamed.append(fmt::format(
          "{}", c == '-' ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max()));
      copied = end;
    }
    at = end - 1;
  }
  if (copied == 0) return std::string(text);
  tamed.append(text.substr(copied));
  return tamed;
}

}  // namespace

Preferences::Preferences(std::string path) : m_path(std::move(path)) {
  if (!m_path.empty()) Load();
}

Preferences::~Preferences() { Save(); }

void Preferences::Load() {
  const FileContents read = ReadRegularFile(m_path);
  if (!read.bytes && read.refusal.empty()) return;
  const auto json = ReadJson::parse(WithinDoubleRange(read.bytes.value_or("")), nullptr, false);
  if (!json.is_object()) {
    LogError("{}: {}; the preferences start afresh", m_path,
             read.bytes ? "expected one JSON object" : read.refusal);
    try {
      MoveFile(m_path, m_path + ".damaged");
    } catch (const FileError& error) {
      LogError("{}", error.what());
    }
    return;
  }
  for (const auto& [key, value] : json.items()) {
    if (value.is_string()) {
      m_values[key] = value.get<std::string>();
    } else if (value.is_number_integer() && value.get<double>() == value.get<int32_t>()) {
      m_values[key] = value.get<int32_t>();
    } else if (value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max()) {
      m_values[key] = static_cast<float>(value.get<double>());
    } else if (value.is_number()) {
      LogError("{}: \"{}\" is a number too large to keep; it is left out", m_path, key);
    } else {
      LogError("{}: \"{}\" should be a number or a text", m_path, key);
    }
  }
}

bool Preferences::Save() {
  if (!m_changed || m_path.empty()) return true;
  auto json = PreferencesJson::object();
  for (const auto& [key, value] : m_values) std::visit([&](const auto& held) { json[key] = held; }, value);
  try {
    WriteFile(m_path, json.dump(2, ' ', false, PreferencesJson::error_handler_t::replace) + '\n');
  } catch (const FileError& error) {
    LogError("{}", error.what());
    return false;
  }
  m_changed = false;
  return true;
}

template <class T>
const T* Preferences::Find(std::string_view key) const {
  const auto found = m_values.find(key);
  return found == m_values.end() ? nullptr : std::get_if<T>(&found->second);
}

int32_t Preferences::GetInt(std::string_view key, int32_t fallback) const {
  const auto* value = Find<int32_t>(key);
  return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  if (const auto* whole = Find<int32_t>(key)) return static_cast<float>(*whole);
  const auto* value = Find<float>(key);
  return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  const auto* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

void Preferences::Set(std::string_view key, Value value) {
  const auto [entry, added] = m_values.try_emplace(std::string(key));
  m_changed |= added || entry->second != value;
  entry->second = std::move(value);
}

void Preferences::DeleteKey(std::string_view key) { m_changed |= m_values.erase(std::string(key)) > 0; }

void Preferences::DeleteAll() {
  m_changed |= !m_values.empty();
  m_values.clear();
}

}  // namespace hm
