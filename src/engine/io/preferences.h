// Stored preferences: integers, decimals and texts by key, kept in one JSON file. The engine owns the one
// instance. Changes reach the file at Save and when the instance goes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace hm {

class Preferences {
 public:
  // A damaged file is logged, kept beside as ".damaged", and reads as empty. An empty path stores nothing.
  explicit Preferences(std::string path);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // A missing key, or one of another type, gives the fallback. An integer also reads as a decimal.
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;

  void SetInt(std::string_view key, int32_t value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

  bool HasKey(std::string_view key) const { return m_values.contains(key); }
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes only after a change. A failure is logged and answered with false; the next Save tries again.
  bool Save();

 private:
  using Value = std::variant<int32_t, float, std::string>;

  template <class T>
  const T* Find(std::string_view key) const;
  void Set(std::string_view key, Value value);
  void Load();

  std::string m_path;
  std::map<std::string, Value, std::less<>> m_values;
  bool m_changed = false;
};

}  // namespace hm
