#include "framework/utilities/bb_code.h"

#include <utility>

#include "engine/core/log.h"

namespace hm::inline KorvBase {

BBCodeObject& BBCodeObject::AddChild(BBCodeObject child) {
  BBCodeObject& added = innerObject.emplace_back(std::move(child));
  added.parent = this;
  for (BBCodeObject& grandchild : added.innerObject) grandchild.parent = &added;
  return added;
}

void BBCodeObject::DebugContents() const {
  if (!tag.empty()) LogError("tag: {}", tag);
  if (!attribute.empty()) LogError("attribute: {}", attribute);
  if (!content.empty()) LogError("content: {}", content);
  for (const BBCodeObject& child : innerObject) child.DebugContents();
}

BBCodeDocument::BBCodeDocument(std::string_view str) {
  ParsingState state = ParsingState::Contents;
  for (const char c : str) state = Take(state, c);
  m_current->content += m_buffer;

  // Elements that were never closed are text after all.
  for (BBCodeObject* open = m_current; open && !open->tag.empty(); open = open->parent) {
    const std::string attribute = open->attribute.empty() ? "" : "=" + open->attribute;
    open->content.insert(0, "[" + std::exchange(open->tag, "") + attribute + "]");
  }
}

BBCodeDocument::ParsingState BBCodeDocument::Take(ParsingState state, char c) {
  using enum ParsingState;
  if (state == Contents && c == '[') {
    m_current->content += std::exchange(m_buffer, "");
    return Tags;
  }
  if (state == Tags && c == '/' && m_buffer.empty()) return CloseTags;
  if (state == Tags && (c == '=' || c == ']')) {
    OpenElement();
    return c == '=' ? TagAttribs : Contents;
  }
  if (state == TagAttribs && c == ']') {
    if (!m_buffer.empty()) m_current->attribute = std::exchange(m_buffer, "");
    return Contents;
  }
  if (state == CloseTags && c == ']') {
    CloseElement();
    return Contents;
  }
  if (c != ' ' || state == Contents || state == TagAttribs) m_buffer += c;
  return state;
}

void BBCodeDocument::OpenElement() {
  if (m_buffer.empty()) return;
  m_current->content += "[bbcodechild]";
  m_current = &m_current->AddChild({.tag = std::exchange(m_buffer, "")});
}

void BBCodeDocument::CloseElement() {
  const std::string tag = std::exchange(m_buffer, "");
  if (tag != m_current->tag) {
    m_current->content += "[/" + tag + "]";
  } else {
    m_current = m_current->parent ? m_current->parent : &childNodes.emplace_back();
  }
}

void BBCodeDocument::DebugContents() const {
  for (const BBCodeObject& node : childNodes) node.DebugContents();
}

}  // namespace hm::inline KorvBase
