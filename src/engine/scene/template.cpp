/*
 * Reads XML into a tree of TemplateNodes and expands it on demand. Decode checks only the form;
 * includes, repeats and parameters are worked out at the first call of Expanded. Faults travel as
 * TemplateError and end in these two as a logged line and a null.
 */
#include "engine/scene/template.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/io/package.h"
#include "engine/scene/template_expander.h"

namespace hm {
namespace {

// The root has depth 0, so 65 levels pass and the next throws, which bounds the recursion of Read.
constexpr int kDeepestNesting = 64;

class TreeReader {
 public:
  explicit TreeReader(const AssetData& data)
      : m_text(data.bytes), m_file(std::make_shared<const std::string>(data.origin)) {}

  // Offsets must be asked for in rising order.
  SourcePlace PlaceOf(ptrdiff_t offset) {
    // Counts only the newlines since the last call, so placing a whole file costs one walk through
    // its text.
    const size_t end = std::clamp<size_t>(offset, m_counted, m_text.size());
    m_line += static_cast<int>(std::count(m_text.begin() + m_counted, m_text.begin() + end, '\n'));
    m_counted = end;
    return {m_file, m_line};
  }

  TemplateNode Read(pugi::xml_node xml, int depth = 0) {
    // Placed before its children are read, which keeps the offsets rising.
    TemplateNode node{xml.name(), PlaceOf(xml.offset_debug())};
    if (depth > kDeepestNesting) throw TemplateError(node.place, "elements are nested too deeply");
    for (const pugi::xml_attribute attribute : xml.attributes()) {
      node.attributes.push_back({attribute.name(), attribute.value(), node.place});
    }
    for (const pugi::xml_node child : xml.children()) {
      if (child.type() != pugi::node_element)
        throw TemplateError(node.place, "text stands where an element should");
      node.children.push_back(Read(child, depth + 1));
    }
    return node;
  }

 private:
  std::string_view m_text;
  std::shared_ptr<const std::string> m_file;
  size_t m_counted = 0;
  int m_line = 1;
};

}  // namespace

std::string_view TemplateNode::Value(std::string_view name) const {
  const auto found = std::ranges::find(attributes, name, &Attribute::name);
  return found == attributes.end() ? std::string_view() : found->value;
}

std::shared_ptr<Template> Template::Decode(AssetData data) {
  try {
    TreeReader reader(data);
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(data.bytes.data(), data.bytes.size());
    if (!parsed) throw TemplateError(reader.PlaceOf(parsed.offset), parsed.description());
    return std::make_shared<Template>(reader.Read(document.document_element()));
  } catch (const TemplateError& error) {
    LogError("{}", error.what());
    return nullptr;
  }
}

const TemplateNode* Template::Expanded(Assets& assets) const {
  try {
    // Kept for later calls. A failure is not kept, so a new call expands and logs again.
    if (!m_expanded) m_expanded = ExpandTemplate(m_written, assets);
    return &*m_expanded;
  } catch (const TemplateError& error) {
    LogError("{}", error.what());
    return nullptr;
  }
}

}  // namespace hm
