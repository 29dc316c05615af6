// Bracketed markup ("a[b]c[/b]d") as a tree. An element's content holds "[bbcodechild]" where each child
// stood.
#pragma once

#include <list>
#include <string>
#include <string_view>

namespace hm::inline KorvBase {

struct BBCodeObject {
  std::string content;
  std::string tag;
  std::string attribute;
  std::list<BBCodeObject> innerObject;  // A list, so that children keep their addresses.
  BBCodeObject* parent = nullptr;

  BBCodeObject& AddChild(BBCodeObject child);
  void DebugContents() const;
};

class BBCodeDocument {
 public:
  explicit BBCodeDocument(std::string_view str = {});
  BBCodeDocument(const BBCodeDocument&) = delete;
  BBCodeDocument& operator=(const BBCodeDocument&) = delete;

  void DebugContents() const;

  std::list<BBCodeObject> childNodes{BBCodeObject{}};

 private:
  enum class ParsingState { Tags, TagAttribs, CloseTags, Contents };

  ParsingState Take(ParsingState state, char c);
  void OpenElement();
  void CloseElement();

  BBCodeObject* m_current = &childNodes.front();
  std::string m_buffer;
};

}  // namespace hm::inline KorvBase
