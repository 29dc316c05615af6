/*
 * Turns a chapter's name into its tab number and lights the glow of one tab in a row.
 */
#include "extras/chapter_tabs.h"

namespace hm {

std::optional<ChapterName> ParseChapterName(std::string_view name) {
  using enum ChapterName;
  constexpr std::pair<std::string_view, ChapterName> kNames[] = {
      {"Prologue", Prologue}, {"Isabella", Isabella}, {"Hannah", Hannah},
      {"Zachary", Zachary},   {"Marianne", Marianne}, {"Rebecca", Rebecca},
      {"Ashton", Ashton},     {"Luke", Luke},         {"Epilogue", Epilogue}};
  // The match is exact, case included. Isabella gives 0 as Prologue does, and Epilogue gives 6 as
  // Luke does.
  for (const auto& [known, chapter] : kNames) {
    if (known == name) return chapter;
  }
  return std::nullopt;
}

void ShowOnlyGlow(std::span<const Ref<Image>> glows, int32_t index) {
  for (int32_t i = 0; i < std::ssize(glows); ++i) glows[i]->SetEnabled(i == index);
}

}  // namespace hm
