/*
 * Turns an expanded tree into objects in two passes: MakeObject creates them inactive and attaches
 * their components, then Assemble reads the fields of each component noted in m_made. Faults are
 * logged and remembered in m_failed while the work goes on, so one run can report several. A
 * builder serves a single tree, as neither m_made nor m_failed is reset.
 */
#include "engine/scene/template_builder.h"

#include <map>

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace hm {
namespace {

// Made at first use, so components may be registered while globals are still being initialised.
std::map<std::string, ComponentFactory, std::less<>>& Factories() {
  static std::map<std::string, ComponentFactory, std::less<>> factories;
  return factories;
}

}  // namespace

bool RegisterComponent(std::string name, ComponentFactory factory) {
  // A name already taken keeps its first factory, and the answer is false.
  return Factories().emplace(std::move(name), std::move(factory)).second;
}

Object* TemplateBuilder::Build(const TemplateNode& tree, Object* parent) {
  Object& root = Assemble(tree, parent);
  if (m_failed) {
    root.Detach();
    return nullptr;
  }
  root.PropagateActive();
  return &root;
}

bool TemplateBuilder::Check(const TemplateNode& tree) {
  Assemble(tree, nullptr).Detach();
  return !m_failed;
}

void TemplateBuilder::Fail(const SourcePlace& place, std::string_view problem) {
  m_failed = true;
  LogError("{}: {}", place.Text(), problem);
}

Object& TemplateBuilder::Assemble(const TemplateNode& tree, Object* parent) {
  Object& root = MakeObject(tree, parent);
  for (const auto& [component, node] : m_made) {
    Fields fields(*this, *node, component->Owner());
    fields("enabled", component->m_enabled);
    component->Describe(fields);
    fields.RejectUnread();
  }
  return root;
}

Object& TemplateBuilder::MakeObject(const TemplateNode& node, Object* parent) {
  Object& object = m_scene.Create({}, parent);
  // Overrides what Create took from the parent, so the object is not active before its fields are
  // set.
  object.m_active = false;
  ReadObjectFields(node, object);
  for (const TemplateNode& child : node.children) {
    if (!child.IsObject()) MakeComponent(child, object);
  }
  for (const TemplateNode& child : node.children) {
    if (child.IsObject()) MakeObject(child, &object);
  }
  return object;
}

void TemplateBuilder::ReadObjectFields(const TemplateNode& node, Object& object) {
  const TemplateNode own{node.element, node.place, node.attributes};
  Fields fields(*this, own, object);
  fields("name", object.m_name);
  fields("active", object.m_activeSelf);
  // Without the attribute, the layer that Create took from the parent stands.
  if (fields("layer", object.m_layer) && (object.m_layer < 0 || object.m_layer > 31))
    fields.Fail("must be 0 to 31");

  Transform& transform = object.transform();
  if (const auto position = fields.Get<Vec3>("position")) transform.SetLocalPosition(*position);
  if (const auto rotation = fields.Get<Vec3>("rotation"))
    transform.SetLocalRotation(FromEulerDegrees(*rotation));
  if (const auto angle = fields.Get<float>("angle")) transform.SetLocalAngle(*angle);
  if (Vec3 scale(1); fields("scale", scale)) transform.SetLocalScale(scale);

  // These two speak to whoever includes or checks the template.
  fields.Get<bool>("content");
  fields.Get<bool>("partial");
  // Must follow every read above, even the two whose values are dropped, or known attributes would
  // be reported.
  fields.RejectUnread();
}

void TemplateBuilder::MakeComponent(const TemplateNode& node, Object& object) {
  const auto factory = Factories().find(node.element);
  if (factory == Factories().end()) return Fail(node.place, "unknown component <" + node.element + ">");
  // The node is kept by address, so the tree must outlive Assemble.
  m_made.push_back({&object.Attach(factory->second()), &node});
}

}  // namespace hm
