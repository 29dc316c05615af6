/*
 * Reads a template element's attributes into fields and binds written event calls to handlers.
 * Describe pulls values by name through Take, which marks the attribute as read and makes it the
 * one that Fail reports. RejectUnread complains of the marks left unset, so it must come after the
 * reading. The same Describe also serves the search for a handler, with a Fields that has no node
 * and thus nothing to read. BindOne joins the two: it finds an object by name and asks its
 * components for the handler.
 */
#include "engine/scene/fields.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/scene/template_builder.h"

namespace hm {
namespace {

// The nearest object of that name: the one asking, those below it, then the same from each ancestor in turn.
Object* FindNearest(Object& from, std::string_view path) {
  if (path == ".") return &from;
  if (path == "..") return from.Parent();
  for (Object* scope = &from; scope; scope = scope->Parent()) {
    if (scope->Name() == path) return scope;
    if (Object* const found = scope->Find(path)) return found;
  }
  return nullptr;
}

// "Target.Handler(argument)", where the target and the argument may be left out.
struct BindingText {
  std::string_view target, handler;
  std::optional<std::string_view> argument;

  explicit BindingText(std::string_view text) {
    if (const size_t open = text.find('('); open != std::string_view::npos && text.ends_with(')')) {
      argument = text.substr(open + 1, text.size() - open - 2);
      // The argument is cut off before the dot is sought, or the dot in "Lamp.SetSpeed(2.5)" would
      // split the text after "Lamp.SetSpeed(2".
      text = text.substr(0, open);
    }
    const size_t dot = text.rfind('.');
    if (dot != std::string_view::npos) target = text.substr(0, dot);
    // With no dot, npos + 1 wraps to 0 and the whole text is the handler.
    handler = text.substr(dot + 1);
  }
};

}  // namespace

Fields::Fields(TemplateBuilder& builder, const TemplateNode& node, Object& object)
    : m_builder(&builder),
      m_node(&node),
      m_object(&object),
      m_attributeRead(node.attributes.size()),
      m_childRead(node.children.size()) {}

std::optional<EventHandler> Fields::FindHandler(Component& component, std::string_view name) {
  Fields search(name);
  component.Describe(search);
  return std::move(search.m_foundHandler);
}

void Fields::Fail(std::string_view problem) {
  // A search for a handler has neither a node nor a builder to report to.
  if (!m_node) return;
  if (!m_current) return m_builder->Fail(m_node->place, fmt::format("<{}>: {}", m_node->element, problem));
  const TemplateNode::Attribute& attribute = m_node->attributes[*m_current];
  m_builder->Fail(attribute.place, fmt::format("<{}> {}: {}", m_node->element, attribute.name, problem));
}

void Fields::RejectUnread() {
  for (size_t i = 0; i < m_attributeRead.size(); ++i) {
    m_current = i;
    // Take marks only the first attribute of a name, so a repeated one is reported here as well.
    if (!m_attributeRead[i]) Fail("unknown field");
  }
  for (size_t i = 0; i < m_childRead.size(); ++i) {
    const TemplateNode& child = m_node->children[i];
    if (!m_childRead[i])
      m_builder->Fail(child.place, fmt::format("<{}> takes no <{}>", m_node->element, child.element));
  }
}

const std::string* Fields::Take(std::string_view name) {
  for (size_t i = 0; i < m_attributeRead.size(); ++i) {
    const TemplateNode::Attribute& attribute = m_node->attributes[i];
    if (attribute.name != name) continue;
    m_attributeRead[i] = true;
    m_current = i;
    // An empty value leaves the field alone, which is what makes a template's parameter optional.
    return attribute.value.empty() ? nullptr : &attribute.value;
  }
  // With no such attribute, a later Fail speaks of the whole element.
  m_current.reset();
  return nullptr;
}

std::optional<size_t> Fields::TakeChoice(std::string_view name, std::span<const std::string_view> names) {
  const std::string* const text = Take(name);
  if (!text) return std::nullopt;
  if (const auto found = std::ranges::find(names, *text); found != names.end()) return found - names.begin();
  Fail(fmt::format("\"{}\" is none of: {}", *text, fmt::join(names, ", ")));
  return std::nullopt;
}

// An empty value counts as not set; the report then names the attribute rather than the element
// alone.
bool Fields::Expect(std::string_view name) {
  if (Take(name)) return true;
  Fail(fmt::format("the field {} must be set", name));
  return false;
}

bool Fields::Unreadable(std::string_view text) {
  Fail(fmt::format("cannot read \"{}\"", text));
  return false;
}

void Fields::ForEachRecord(std::string_view element, const std::function<void(Fields&)>& read) {
  for (size_t i = 0; i < m_childRead.size(); ++i) {
    if (m_node->children[i].element != element) continue;
    // The outer element marks only the child; the attributes within are for the record's own
    // RejectUnread.
    m_childRead[i] = true;
    Fields record(*m_builder, m_node->children[i], *m_object);
    read(record);
    record.RejectUnread();
  }
}

Object* Fields::FindObject(std::string_view path) {
  Object* const found = FindNearest(*m_object, path);
  if (!found) Fail(fmt::format("there is no object \"{}\"", path));
  return found;
}

Assets& Fields::AssetSource() const { return m_object->scene().assets(); }

// A screen without one of its pictures is still of use, so this is no failure of the template.
void Fields::ReportMissingAsset(std::string_view name) const {
  LogError("{}: there is no asset \"{}\"", m_node->attributes[*m_current].place.Text(), name);
}

std::vector<Fields::Binding> Fields::Bind(std::string_view bindings) {
  std::vector<Binding> bound;
  for (const std::string& text : Split(bindings, ';')) {
    if (Trim(text).empty()) continue;
    if (auto binding = BindOne(Trim(text))) bound.push_back(std::move(*binding));
  }
  return bound;
}

std::optional<Fields::Binding> Fields::BindOne(std::string_view binding) {
  const BindingText text(binding);
  Object* const first = text.target.empty() ? m_object : FindObject(text.target);
  if (!first) return std::nullopt;

  // Without a target, the nearest ancestor that has the handler takes it.
  const Tracked* owner = nullptr;
  std::optional<EventHandler> handler;
  for (Object* object = first; object && !handler;
       object = text.target.empty() ? object->Parent() : nullptr) {
    for (size_t i = 0; i < object->Components().size() && !handler; ++i) {
      Component& component = *object->Components()[i];
      handler = FindHandler(component, text.handler);
      // Both loops end at the first handler found, so owner is left at the component that gave it.
      owner = &component;
    }
  }
  if (!handler) {
    // No component took it, so SetActive is tried on the first object itself, not on an ancestor:
    // a bare "SetActive(false)" turns off the object that this Fields reads for.
    Fields builtIn(text.handler);
    builtIn.Handler("SetActive", first, &Object::SetActive);
    handler = builtIn.m_foundHandler;
    owner = first;
  }
  if (!handler) {
    Fail(fmt::format("there is no handler \"{}\"", binding));
    return std::nullopt;
  }
  // Without an argument, or with empty brackets, the handler gets the event's own value.
  if (!text.argument || text.argument->empty()) return Binding{owner, handler->call};

  // A handler that takes nothing has no parser, so a written argument is refused for it.
  const auto argument = handler->parseArgument ? handler->parseArgument(*text.argument) : std::nullopt;
  if (!argument) {
    Fail(fmt::format("{} cannot take \"{}\"", text.handler, *text.argument));
    return std::nullopt;
  }
  // The value is parsed once, here, and replaces whatever the event sends.
  return Binding{owner, [call = handler->call, value = *argument](const EventValue&) { call(value); }};
}

}  // namespace hm
