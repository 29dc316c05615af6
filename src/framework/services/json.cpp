#include "framework/services/json.h"

#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace hm::inline KorvBase {
namespace {

// Copying and printing a value recurse, so depth is refused before there is a value.
bool TooDeep(std::string_view text) {
  constexpr int kDeepest = 64;
  int depth = 0;
  bool inText = false;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') {
      inText = !inText;
    } else if (inText) {
      at += c == '\\';
    } else if (c == '{' || c == '[') {
      if (++depth > kDeepest) return true;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return false;
}

// Builds the value as the library's own reader does, but gathers the members of an object first and makes the
// object once they are all known: an ordered object searches every key that it holds to add one, and copies
// all its values when it grows. A repeated key keeps its first place and takes its last value.
class Builder {
 public:
  explicit Builder(Json& root) : m_root(root) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(Json::number_integer_t value) { return Put(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
  bool number_float(Json::number_float_t value, const std::string& /*text*/) { return Put(value); }
  bool string(std::string& value) { return Put(std::move(value)); }
  bool binary(Json::binary_t& value) { return Put(std::move(value)); }
  bool start_object(size_t /*size*/);
  bool start_array(size_t /*size*/) {
    m_open.push_back(Place(Json::value_t::array));
    return true;
  }
  bool key(std::string& name) {
    m_member = &m_gathered[m_objects - 1].emplace_back(std::move(name), nullptr).second;
    return true;
  }
  bool end_object();
  bool end_array() {
    m_open.pop_back();
    return true;
  }
  template <class Error>
  bool parse_error(size_t /*at*/, const std::string& /*token*/, const Error& /*error*/) {
    return false;
  }

 private:
  using Members = std::vector<std::pair<std::string, Json>>;

  template <class Value>
  Json* Place(Value&& value) {
    if (m_open.empty()) return &(m_root = Json(std::forward<Value>(value)));
    Json& container = *m_open.back();
    if (!container.is_array()) return &(*m_member = Json(std::forward<Value>(value)));
    auto& elements = container.get_ref<Json::array_t&>();
    elements.emplace_back(std::forward<Value>(value));
    return &elements.back();
  }
  template <class Value>
  bool Put(Value&& value) {
    Place(std::forward<Value>(value));
    return true;
  }

  // Moves the last value of a repeated key to its first place, and marks the later places.
  static std::vector<bool> SettleRepeatedKeys(Members& members);

  Json& m_root;
  std::vector<Json*> m_open;
  // One list for each object open, kept with its room for the next object as deep.
  std::vector<Members> m_gathered;
  size_t m_objects = 0;
  Json* m_member = nullptr;
};

bool Builder::start_object(size_t /*size*/) {
  m_open.push_back(Place(Json::value_t::object));
  if (m_gathered.size() == m_objects) m_gathered.emplace_back();
  ++m_objects;
  return true;
}

bool Builder::end_object() {
  Members& members = m_gathered[--m_objects];
  const std::vector<bool> repeated = SettleRepeatedKeys(members);
  auto& object = m_open.back()->get_ref<Json::object_t&>();
  object.reserve(members.size());
  for (size_t at = 0; at < members.size(); ++at) {
    if (repeated.empty() || !repeated[at])
      object.emplace_back(std::move(members[at].first), std::move(members[at].second));
  }
  members.clear();
  m_open.pop_back();
  return true;
}

std::vector<bool> Builder::SettleRepeatedKeys(Members& members) {
  // Below this many keys a search is cheaper than an index.
  constexpr size_t kIndexedFrom = 16;
  std::vector<bool> repeated;
  const auto repeats = [&](size_t first, size_t at) {
    if (repeated.empty()) repeated.resize(members.size());
    repeated[at] = true;
    members[first].second = std::move(members[at].second);
  };
  if (members.size() < kIndexedFrom) {
    for (size_t at = 1; at < members.size(); ++at) {
      for (size_t first = 0; first < at; ++first) {
        if (members[first].first != members[at].first) continue;
        repeats(first, at);
        break;
      }
    }
    return repeated;
  }
  std::unordered_map<std::string_view, size_t> firsts;
  firsts.reserve(members.size());
  for (size_t at = 0; at < members.size(); ++at) {
    const auto [first, added] = firsts.try_emplace(members[at].first, at);
    if (!added) repeats(first->second, at);
  }
  return repeated;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text) {
  if (TooDeep(text)) return std::nullopt;
  Json value;
  Builder builder(value);
  if (!Json::sax_parse(text, &builder)) return std::nullopt;
  return std::optional<Json>(std::in_place, std::move(value));
}

std::string ToJsonText(const Json& value) {
  return value.dump(-1, ' ', true, Json::error_handler_t::replace);
}

}  // namespace hm::inline KorvBase
