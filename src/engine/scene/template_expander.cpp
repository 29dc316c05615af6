/*
 * Resolves includes, repeats and parameters into a plain tree. ExpandRoot gathers the parameter
 * values, Expand copies a node with them filled in, and ExpandChildren unrolls repeats in place.
 * What stands inside an include is expanded with the parameters of the template it is written in;
 * Include then expands the named template with the include's attributes as arguments, and Amend
 * lays the rest over the result. A broken spot throws TemplateError, which ends the whole
 * expansion.
 */
#include "engine/scene/template_expander.h"

#include <algorithm>
#include <map>

#include <fmt/core.h>

#include "engine/core/strings.h"
#include "engine/io/assets.h"

namespace hm {
namespace {

using Attribute = TemplateNode::Attribute;
using Parameters = std::map<std::string, std::string, std::less<>>;

constexpr int kDeepestInclude = 16;
constexpr int kMostRepeats = 1000;

std::string Substitute(const Attribute& attribute, const Parameters& parameters) {
  std::string result;
  std::string_view rest = attribute.value;
  // With side set to Left, "${side}Door" becomes "LeftDoor". The scan goes on behind the brace, so
  // a value put in is not searched for parameters itself.
  for (size_t open; (open = rest.find("${")) != std::string_view::npos;) {
    const size_t close = rest.find('}', open);
    const std::string_view name = rest.substr(open + 2, close - open - 2);
    const auto found = parameters.find(name);
    // Without a closing brace, name is the whole rest of the value and only serves the message.
    if (close == std::string_view::npos || found == parameters.end()) {
      throw TemplateError(attribute.place, fmt::format("there is no parameter \"{}\"", name));
    }
    result.append(rest.substr(0, open)).append(found->second);
    rest.remove_prefix(close + 1);
  }
  return result.append(rest);
}

void SetAttribute(TemplateNode& node, Attribute attribute) {
  // Replaced whole, place included, so a later fault points to where the override was written.
  std::erase_if(node.attributes, [&](const Attribute& old) { return old.name == attribute.name; });
  node.attributes.push_back(std::move(attribute));
}

// The first object, `node` itself included, with that value of that attribute.
TemplateNode* FindObject(TemplateNode& node, std::string_view attribute, std::string_view value) {
  if (!node.IsObject()) return nullptr;
  if (node.Value(attribute) == value) return &node;
  for (TemplateNode& child : node.children) {
    if (TemplateNode* const found = FindObject(child, attribute, value)) return found;
  }
  return nullptr;
}

// A component's fields go over those of the object's component of that type; without one, it is added.
void MergeComponent(TemplateNode& object, TemplateNode component) {
  const auto existing = std::ranges::find(object.children, component.element, &TemplateNode::element);
  if (existing == object.children.end()) return object.children.push_back(std::move(component));
  for (Attribute& attribute : component.attributes) SetAttribute(*existing, std::move(attribute));
  std::ranges::move(component.children, std::back_inserter(existing->children));
}

// Applies what stands inside an <Include> or a <Modify> to the object it is about.
void Amend(TemplateNode& object, TemplateNode changes, bool intoContent) {
  for (Attribute& attribute : changes.attributes) {
    if (attribute.name != "object") SetAttribute(object, std::move(attribute));
  }
  // Held back until the end, so that neither a later Modify nor the search for the content object
  // finds a newcomer.
  std::vector<TemplateNode> newChildren;
  for (TemplateNode& change : changes.children) {
    if (change.IsObject()) {
      newChildren.push_back(std::move(change));
    } else if (change.element == "Modify") {
      TemplateNode* target = &object;
      // The path "Door/Handle" finds the first Door at or below the object, then the first Handle
      // from there; levels between them may be left out.
      for (const std::string& name : Split(change.Value("object"), '/')) {
        target = FindObject(*target, "name", name);
        if (!target)
          throw TemplateError(change.place, fmt::format("there is no object \"{}\" to modify", name));
      }
      Amend(*target, std::move(change), false);
    } else {
      MergeComponent(object, std::move(change));
    }
  }
  TemplateNode* const content = intoContent ? FindObject(object, "content", "true") : nullptr;
  // Moving the nodes out leaves newChildren its size, so the test for emptiness below still works.
  std::ranges::move(newChildren, std::back_inserter((content ? *content : object).children));
  // Once filled, it must not catch the children of whoever includes this template in turn.
  if (content && content != &object && !newChildren.empty())
    SetAttribute(*content, {"content", "", content->place});
}

class Expander {
 public:
  explicit Expander(Assets& assets) : m_assets(assets) {}

  // Takes the values of the root's parameters out of `arguments`.
  TemplateNode ExpandRoot(const TemplateNode& root, std::vector<Attribute>& arguments) {
    if (!root.IsObject() && root.element != "Include") {
      throw TemplateError(root.place, "a template starts with <Object> or <Include>");
    }
    Parameters parameters;
    for (const TemplateNode& child : root.children) {
      if (child.element != "Param") continue;
      const std::string name(child.Value("name"));
      const auto given = std::ranges::find(arguments, name, &Attribute::name);
      // An argument given as empty counts as not given.
      const bool useDefault = given == arguments.end() || given->value.empty();
      parameters[name] = useDefault ? std::string(child.Value("default")) : given->value;
      // Used up here, since what remains in arguments becomes attributes of the included object.
      // With a Param named color, color="red" goes, while position stays.
      if (given != arguments.end()) arguments.erase(given);
    }
    return Expand(root, parameters);
  }

 private:
  TemplateNode Expand(const TemplateNode& written, const Parameters& parameters) {
    TemplateNode node{written.element, written.place};
    for (const Attribute& attribute : written.attributes) {
      node.attributes.push_back({attribute.name, Substitute(attribute, parameters), attribute.place});
    }
    // The children of a Repeat wait, as they need the value of each round, which ExpandChildren
    // supplies.
    if (node.element != "Repeat") ExpandChildren(written, parameters, node.children);
    return node.element == "Include" ? Include(std::move(node)) : node;
  }

  void ExpandChildren(const TemplateNode& written, const Parameters& parameters,
                      std::vector<TemplateNode>& out) {
    for (const TemplateNode& child : written.children) {
      if (child.element == "Param") continue;
      TemplateNode node = Expand(child, parameters);
      if (node.element != "Repeat") {
        out.push_back(std::move(node));
        continue;
      }
      // A copy, so the names end with the Repeat, while inner repeats still see those of outer
      // ones. Given as="i" and over="a, b", the first round has i = a and i.index = 0, the second
      // b and 1.
      Parameters inner = parameters;
      const std::string name(node.Value("as"));
      int index = 0;
      for (const std::string& value : RepeatValues(node)) {
        inner[name] = Trim(value);
        inner[name + ".index"] = std::to_string(index++);
        ExpandChildren(child, inner, out);
      }
    }
  }

  static std::vector<std::string> RepeatValues(const TemplateNode& repeat) {
    // A list takes precedence over a count; a count of 3 yields 0, 1 and 2.
    if (!repeat.Value("over").empty()) return Split(repeat.Value("over"), ',');
    const auto count = ParseInt(repeat.Value("count"));
    if (!count || *count > kMostRepeats)
      throw TemplateError(repeat.place, "<Repeat> needs a count or a list to go over");
    std::vector<std::string> values;
    values.reserve(*count);
    for (int i = 0; i < *count; ++i) values.push_back(std::to_string(i));
    return values;
  }

  TemplateNode Include(TemplateNode include) {
    const std::string name(include.Value("template"));
    const auto source = m_assets.TryLoad<Template>(name);
    if (!source) throw TemplateError(include.place, fmt::format("there is no template \"{}\"", name));
    // Cycles show only as depth: sixteen nested includes pass, the next throws.
    if (++m_depth > kDeepestInclude)
      throw TemplateError(include.place, fmt::format("\"{}\" includes itself", name));

    // Otherwise the name would go on as an argument and end up as an attribute of the object.
    std::erase_if(include.attributes,
                  [](const Attribute& attribute) { return attribute.name == "template"; });
    // Starts from the written tree, not the expanded one, because each include brings arguments of
    // its own.
    TemplateNode object = ExpandRoot(source->Written(), include.attributes);
    --m_depth;
    Amend(object, std::move(include), true);
    return object;
  }

  Assets& m_assets;
  int m_depth = 0;
};

}  // namespace

TemplateNode ExpandTemplate(const TemplateNode& root, Assets& assets) {
  // Nothing is passed to the outermost template, so its parameters take their defaults.
  std::vector<Attribute> noArguments;
  return Expander(assets).ExpandRoot(root, noArguments);
}

}  // namespace hm
