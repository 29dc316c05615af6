/*
 * Turns XML text into typed values for a record that the caller's function builds. ReadXmlDocument
 * parses the text and passes the root element to that function. The number and boolean getters go
 * through Convert, whose BadXml unwinds out of the function to ReadXmlDocument, so one malformed
 * value abandons the whole read.
 */
#include "state/data/xml_reading.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace hm {
namespace {

struct BadXml {
  ptrdiff_t offset;
  std::string reason;
};

std::optional<bool> ParseBoolean(std::string_view text) {
  const std::string word = ToLowerAscii(Trim(text));
  if (word == "true" || word == "1") return true;
  if (word == "false" || word == "0") return false;
  return std::nullopt;
}

template <class T>
T Convert(std::optional<T> (*parse)(std::string_view), std::string_view text, pugi::xml_node node,
          const char* field, const char* expected) {
  // An absent attribute reads as empty text in pugixml, so absent and blank both give 0 or false
  // and only other text can fail.
  if (Trim(text).empty()) return T{};
  if (const std::optional<T> value = parse(text)) return *value;
  throw BadXml{node.offset_debug(), fmt::format("{} must be {}, not \"{}\"", field, expected, text)};
}

}  // namespace

int32_t XmlElement::Int(const char* attribute) const {
  return Convert(ParseInt, m_node.attribute(attribute).value(), m_node, attribute, "an integer");
}

float XmlElement::Decimal(const char* attribute) const {
  return Convert(ParseFloat, m_node.attribute(attribute).value(), m_node, attribute, "a number");
}

bool XmlElement::Boolean(const char* attribute) const {
  return Convert(ParseBoolean, m_node.attribute(attribute).value(), m_node, attribute, "true or false");
}

std::string XmlElement::Content() const {
  std::string text;
  // Joins text split into plain and CDATA pieces. A child element has no value of its own, so text
  // nested inside it is left out.
  for (const pugi::xml_node child : m_node) text += child.value();
  return text;
}

int32_t XmlElement::IntContent() const {
  return Convert(ParseInt, Content(), m_node, m_node.name(), "an integer");
}

bool ReadXmlDocument(std::string_view xml, std::string_view fileName, const char* rootName,
                     const std::function<void(XmlElement)>& read) try {
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
  if (!result) throw BadXml{result.offset, result.description()};
  const pugi::xml_node root = document.child(rootName);
  if (!root) throw BadXml{0, fmt::format("the root element must be {}", rootName)};
  read(XmlElement(root));
  return true;
} catch (const BadXml& error) {
  const std::string_view before = xml.substr(0, static_cast<size_t>(std::max<ptrdiff_t>(error.offset, 0)));
  LogError("{}:{}: {}", fileName, 1 + std::ranges::count(before, '\n'), error.reason);
  return false;
}

}  // namespace hm
