// Typed reads from a JSON object: what every record's FromDict takes. Copies share the map.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/services/json.h"

namespace hm::inline KorvBase {

class InvalidCastError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DictionaryExtended {
 public:
  DictionaryExtended() = default;
  explicit DictionaryExtended(Json map);

  // Null when there is no map.
  const Json* GetDictionaryInfo() const { return m_info.get(); }
  explicit operator bool() const { return m_info != nullptr; }

  // The value under `name`: T{} when it is missing or null, InvalidCastError when it is of another type.
  // T is bool, int32_t, int64_t, double, std::string, std::optional<std::string>, DictionaryExtended (a
  // nested map) or Json (anything).
  template <class T>
  T Get(std::string_view name) const;

  // The same rule for a value met while walking a list or map; `name` is for the message.
  template <class T>
  static T As(const Json& value, std::string_view name);

  // The list under `name`; empty when it is missing or null.
  template <class T>
  std::vector<T> GetList(std::string_view name) const;

  // The value under `name` where it lies, for a large one that a copy would cost; null when it is missing or
  // null.
  const Json* Find(std::string_view name) const;

 private:
  std::shared_ptr<const Json> m_info;
};

// Reads from a serialization record, which for us is a JSON object too. Unlike DictionaryExtended it
// converts: a number to another kind of number (rounding to the nearest, ties to even) or to text, text that
// spells a number or a truth value to it, a truth value to 1 or 0 or "True" or "False".
class SerializationInfoExtended : private DictionaryExtended {
 public:
  using DictionaryExtended::DictionaryExtended;

  const Json* GetSerializationInfo() const { return GetDictionaryInfo(); }

  // The value under `name` as a T: T{} when it is missing or null, InvalidCastError when it cannot be
  // converted. T is one of DictionaryExtended's.
  template <class T>
  T Get(std::string_view name) const;
};

}  // namespace hm::inline KorvBase
