// How a component tells templates about itself. It lists its fields, events and handlers once:
//
//   void Describe(Fields& fields) override {
//     fields("speed", m_speed);                        // speed="2.5"
//     fields("mode", m_mode, {"once", "loop"});        // an enumeration's names, in the order of its values
//     fields.Required("label", m_label);               // a Ref to an object or component, by object name
//     fields("onEnd", m_onEnd);                        // a Signal, bound to handlers
//     fields.Handler("Play", this, &Lamp::Play);       // for events and Invoke; takes nothing or one value
//   }
//
// and its source file makes it known with HM_COMPONENT(Lamp). docs/templates.md has the written forms.
#pragma once

#include <optional>
#include <span>
#include <variant>

#include "engine/core/curve.h"
#include "engine/core/signal.h"
#include "engine/core/strings.h"
#include "engine/io/assets.h"
#include "engine/scene/object.h"

namespace hm {

class TemplateBuilder;
struct TemplateNode;

// The written forms of values. An overload for another type makes that type usable as a field.
bool ParseValue(std::string_view text, bool& value);
bool ParseValue(std::string_view text, int32_t& value);
bool ParseValue(std::string_view text, float& value);
bool ParseValue(std::string_view text, std::string& value);
bool ParseValue(std::string_view text, Vec2& value);
bool ParseValue(std::string_view text, Vec3& value);
bool ParseValue(std::string_view text, Vec4& value);
bool ParseValue(std::string_view text, Color& value);
bool ParseValue(std::string_view text, Curve& value);

// What an event hands to a handler.
using EventValue = std::variant<std::monostate, bool, int32_t, float, std::string>;

struct EventHandler {
  std::function<void(const EventValue&)> call;
  // Reads an argument written in a template; null for a handler that takes none.
  std::optional<EventValue> (*parseArgument)(std::string_view) = nullptr;
};

class Fields {
 public:
  // Reads `node`'s attributes for something on `object`.
  Fields(TemplateBuilder& builder, const TemplateNode& node, Object& object);

  static std::optional<EventHandler> FindHandler(Component& component, std::string_view name);

  // False while Describe only looks for a handler, when it must change nothing.
  bool Reading() const { return m_node != nullptr; }

  // Sets the field if the template gives it, and says whether it did.
  template <class T>
  bool operator()(std::string_view name, T& field) {
    const std::string* const text = Take(name);
    return text && Read(*text, field);
  }

  template <class Enum>
    requires std::is_enum_v<Enum>
  bool operator()(std::string_view name, Enum& field, std::initializer_list<std::string_view> names) {
    const auto index = TakeChoice(name, names);
    if (index) field = static_cast<Enum>(*index);
    return index.has_value();
  }

  template <class T>
  void Required(std::string_view name, T& field) {
    if (Expect(name)) (*this)(name, field);
  }

  // For a value that is applied rather than stored.
  template <class T>
  std::optional<T> Get(std::string_view name) {
    T value{};
    return (*this)(name, value) ? std::optional(std::move(value)) : std::nullopt;
  }

  // One record for each child element of that name. A record has a `Describe(Fields&)` of its own.
  template <class Record>
  void Records(std::string_view element, std::vector<Record>& records) {
    ForEachRecord(element, [&](Fields& fields) { records.emplace_back().Describe(fields); });
  }

  template <class Self, class Class, class Result, class... Parameter>
    requires(sizeof...(Parameter) <= 1)
  void Handler(std::string_view name, Self* self, Result (Class::*method)(Parameter...)) {
    if (name != m_wantedHandler) return;
    m_foundHandler = {[self, method]([[maybe_unused]] const EventValue& value) {
      (self->*method)(FromEvent<std::decay_t<Parameter>>(value)...);
    }};
    ((m_foundHandler->parseArgument = &ParseArgument<std::decay_t<Parameter>>), ...);
  }

  // Reports a fault of the attribute last read, with its file and line. The template then yields nothing.
  void Fail(std::string_view problem);
  // Fails for every attribute and child element that nothing asked for.
  void RejectUnread();

 private:
  explicit Fields(std::string_view wantedHandler) : m_wantedHandler(wantedHandler) {}

  template <class T>
  bool Read(std::string_view text, T& value) {
    return ParseValue(text, value) || Unreadable(text);
  }

  template <class T>
  bool Read(std::string_view text, std::optional<T>& value) {
    return Read(text, value.emplace());
  }

  template <class T>
  bool Read(std::string_view text, std::vector<T>& values) {
    values.clear();
    for (const std::string& item : Split(text, ',')) {
      if (!Read(Trim(item), values.emplace_back())) return false;
    }
    return true;
  }

  template <class T>
  bool Read(std::string_view text, Ref<T>& reference) {
    Object* const object = FindObject(text);
    if (!object) return false;
    if constexpr (std::is_same_v<T, Object>) {
      reference = object;
    } else {
      reference = object->GetComponent<T>();
      if (!reference) Fail("\"" + std::string(text) + "\" lacks the component that this field refers to");
    }
    return static_cast<bool>(reference);
  }

  template <class Asset>
  bool Read(std::string_view text, std::shared_ptr<Asset>& asset) {
    asset = AssetSource().template TryLoad<std::remove_const_t<Asset>>(text);
    if (!asset) ReportMissingAsset(text);
    return true;
  }

  template <class... Args>
  bool Read(std::string_view text, Signal<Args...>& event) {
    for (auto& [owner, call] : Bind(text)) {
      event.Connect(owner, [call](Args... args) { call(ToEvent(args...)); });
    }
    return true;
  }

  static EventValue ToEvent() { return {}; }
  template <class First, class... Rest>
  static EventValue ToEvent(const First& first, const Rest&...) {
    if constexpr (std::is_constructible_v<EventValue, First>) return first;
    return {};
  }

  template <class T>
  static T FromEvent(const EventValue& value) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
      if (const auto* text = std::get_if<std::string>(&value)) return *text;
    } else {
      if (const auto* flag = std::get_if<bool>(&value)) return static_cast<T>(*flag);
      if (const auto* whole = std::get_if<int32_t>(&value)) return static_cast<T>(*whole);
      if (const auto* decimal = std::get_if<float>(&value)) return static_cast<T>(*decimal);
    }
    return T{};
  }

  template <class T>
  static std::optional<EventValue> ParseArgument(std::string_view text) {
    using Plain = std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>;
    std::conditional_t<std::is_enum_v<T>, int32_t, Plain> value{};
    return ParseValue(text, value) ? std::optional<EventValue>(value) : std::nullopt;
  }

  struct Binding {
    const Tracked* owner;
    std::function<void(const EventValue&)> call;
  };

  const std::string* Take(std::string_view name);
  std::optional<size_t> TakeChoice(std::string_view name, std::span<const std::string_view> names);
  bool Expect(std::string_view name);
  bool Unreadable(std::string_view text);
  void ForEachRecord(std::string_view element, const std::function<void(Fields&)>& read);
  Object* FindObject(std::string_view path);
  Assets& AssetSource() const;
  void ReportMissingAsset(std::string_view name) const;
  std::vector<Binding> Bind(std::string_view bindings);
  std::optional<Binding> BindOne(std::string_view binding);

  TemplateBuilder* m_builder = nullptr;
  const TemplateNode* m_node = nullptr;
  Object* m_object = nullptr;
  std::vector<bool> m_attributeRead;
  std::vector<bool> m_childRead;
  std::optional<size_t> m_current;

  std::string_view m_wantedHandler;
  std::optional<EventHandler> m_foundHandler;
};

using ComponentFactory = std::function<std::unique_ptr<Component>()>;

// Makes `name` usable as an element of templates. Returns true, so that a static can be initialised with it.
bool RegisterComponent(std::string name, ComponentFactory factory);

template <class T>
bool RegisterComponent(std::string name) {
  return RegisterComponent(std::move(name), [] { return std::make_unique<T>(); });
}

#define HM_COMPONENT_AS(Type, name) \
  [[maybe_unused]] static const bool kRegistered##Type = RegisterComponent<Type>(name)
#define HM_COMPONENT(Type) HM_COMPONENT_AS(Type, #Type)

}  // namespace hm
