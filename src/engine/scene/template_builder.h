// Makes the objects of one expanded template. All exist before any field is set, so references may point
// either way, and all fields are set before any component wakes.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/template.h"

namespace hm {

class Component;
class Object;
class Scene;

class TemplateBuilder {
 public:
  explicit TemplateBuilder(Scene& scene) : m_scene(scene) {}

  // Null when the template has faults, each of which is logged with its file and line.
  Object* Build(const TemplateNode& tree, Object* parent);
  // Reports the same faults, but wakes no component and leaves no object.
  bool Check(const TemplateNode& tree);

  void Fail(const SourcePlace& place, std::string_view problem);

 private:
  struct Made {
    Component* component;
    const TemplateNode* node;
  };

  Object& Assemble(const TemplateNode& tree, Object* parent);
  Object& MakeObject(const TemplateNode& node, Object* parent);
  void ReadObjectFields(const TemplateNode& node, Object& object);
  void MakeComponent(const TemplateNode& node, Object& object);

  Scene& m_scene;
  std::vector<Made> m_made;
  bool m_failed = false;
};

}  // namespace hm
