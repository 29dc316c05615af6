// The reading rules that stage scripts and the collections' data files share: what is missing reads as empty
// or 0, what is not named is ignored, and a number that is not one makes the whole file unreadable.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace hm {

class XmlElement {
 public:
  explicit XmlElement(pugi::xml_node node) : m_node(node) {}

  XmlElement Child(const char* name) const { return XmlElement(m_node.child(name)); }

  bool Has(const char* attribute) const { return m_node.attribute(attribute); }
  std::string Text(const char* attribute) const { return m_node.attribute(attribute).value(); }
  int32_t Int(const char* attribute) const;
  float Decimal(const char* attribute) const;
  bool Boolean(const char* attribute) const;

  std::string Content() const;
  int32_t IntContent() const;

  // `read` applied to each child of that name, in document order.
  template <class Read>
  auto Each(const char* name, Read read) const {
    std::vector<decltype(read(*this))> records;
    for (const pugi::xml_node child : m_node.children(name)) records.push_back(read(XmlElement(child)));
    return records;
  }

 private:
  pugi::xml_node m_node;
};

// Hands the root element to `read`. False, after an error that names the file and line, for a bad document.
bool ReadXmlDocument(std::string_view xml, std::string_view fileName, const char* rootName,
                     const std::function<void(XmlElement)>& read);

template <class Record>
std::optional<Record> ReadXmlRecord(std::string_view xml, std::string_view fileName, const char* rootName,
                                    Record (*read)(XmlElement)) {
  std::optional<Record> record;
  ReadXmlDocument(xml, fileName, rootName, [&](XmlElement root) { record = read(root); });
  return record;
}

}  // namespace hm
