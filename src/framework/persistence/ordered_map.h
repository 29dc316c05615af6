// A hash map that iterates in the order its keys were first stored, as the dictionaries of a save file do.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/strings.h"

namespace hm::inline KorvBase {

template <class Key, class Value>
class OrderedMap {
  static constexpr bool kTextKeys = std::is_same_v<Key, std::string>;
  using KeyView = std::conditional_t<kTextKeys, std::string_view, Key>;
  using Hash = std::conditional_t<kTextKeys, StringHash, std::hash<Key>>;

 public:
  // The value under `key`, made empty when there is none. Good until the next key is stored.
  Value& operator[](KeyView key) {
    const auto [position, added] = m_positions.try_emplace(Key(key), m_entries.size());
    return added ? m_entries.emplace_back(key, Value{}).second : m_entries[position->second].second;
  }

  const Value* Find(KeyView key) const {
    const auto found = m_positions.find(key);
    return found == m_positions.end() ? nullptr : &m_entries[found->second].second;
  }
  Value* Find(KeyView key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

  bool Contains(KeyView key) const { return Find(key) != nullptr; }

  Value ValueOrDefault(KeyView key) const {
    const Value* value = Find(key);
    return value ? *value : Value{};
  }

  // Takes time in proportion to the map's size.
  void Erase(KeyView key) {
    const auto found = m_positions.find(key);
    if (found == m_positions.end()) return;
    const size_t position = found->second;
    m_positions.erase(found);
    m_entries.erase(m_entries.begin() + static_cast<ptrdiff_t>(position));
    for (auto& later : m_positions) later.second -= later.second > position;
  }

  void reserve(size_t size) {
    m_entries.reserve(size);
    m_positions.reserve(size);
  }
  bool empty() const { return m_entries.empty(); }
  size_t size() const { return m_entries.size(); }
  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }

 private:
  std::vector<std::pair<Key, Value>> m_entries;
  std::unordered_map<Key, size_t, Hash, std::equal_to<>> m_positions;
};

template <class Value>
using TextMap = OrderedMap<std::string, Value>;

}  // namespace hm::inline KorvBase
