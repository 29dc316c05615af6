// An asset that describes a tree of objects and components in XML; see docs/templates.md. Scene::Instantiate
// makes objects from it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hm {

class Assets;
struct AssetData;

struct SourcePlace {
  std::shared_ptr<const std::string> file;
  int line = 0;

  std::string Text() const { return *file + ':' + std::to_string(line); }
};

struct TemplateNode {
  struct Attribute {
    std::string name;
    std::string value;
    SourcePlace place;
  };

  std::string element;
  SourcePlace place;
  std::vector<Attribute> attributes;
  std::vector<TemplateNode> children;

  // Empty when there is no such attribute.
  std::string_view Value(std::string_view name) const;
  bool IsObject() const { return element == "Object"; }
};

class Template {
 public:
  static constexpr std::string_view kExtensions[] = {".xml"};
  static std::shared_ptr<Template> Decode(AssetData data);

  explicit Template(TemplateNode written) : m_written(std::move(written)) {}

  const TemplateNode& Written() const { return m_written; }
  // It names objects or handlers around the place where it is used, so it cannot be made on its own.
  bool IsPartial() const { return m_written.Value("partial") == "true"; }

  // The tree with its includes, repeats and parameters worked out; null, with the reason logged, when one is
  // broken.
  const TemplateNode* Expanded(Assets& assets) const;

 private:
  TemplateNode m_written;
  mutable std::optional<TemplateNode> m_expanded;
};

}  // namespace hm
