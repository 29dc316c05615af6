/*
 * Keeps one value per line id in a flat list that is searched from the front, and converts it to
 * and from underscore-separated text in the order of first insertion.
 */
#include "story/engine/answer_cache.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/core/strings.h"

namespace hm {

AnswerCache AnswerCache::Parse(std::string_view text) {
  AnswerCache cache;
  const std::vector<std::string> parts = Split(text, '_');
  // Stepping by pairs leaves out a last part that has no partner.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    const auto line = ParseInt(parts[i]);
    const auto value = ParseInt(parts[i + 1]);
    if (line && value) cache.Set(*line, *value);
  }
  return cache;
}

std::string AnswerCache::Text() const {
  std::string text;
  for (const auto& [line, value] : m_entries) text += fmt::format("{}_{}_", line, value);
  return text;
}

void AnswerCache::Set(int32_t line, int32_t value) {
  // A known line is overwritten in place, so of repeated pairs in a parsed text the later value
  // wins.
  const auto found = std::ranges::find(m_entries, line, &Entry::first);
  (found != m_entries.end() ? *found : m_entries.emplace_back()) = {line, value};
}

std::optional<int32_t> AnswerCache::Find(int32_t line) const {
  const auto found = std::ranges::find(m_entries, line, &Entry::first);
  return found != m_entries.end() ? std::optional(found->second) : std::nullopt;
}

}  // namespace hm
