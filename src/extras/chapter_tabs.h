// What the branch tree and the relationship chart share: a row of tabs, one for each chapter and its lead.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/ui/image.h"

namespace hm {

// The tab of each of the story's chapter names.
enum class ChapterName : int32_t {
  Prologue = 0,
  Isabella = 0,
  Hannah,
  Zachary,
  Marianne,
  Rebecca,
  Ashton,
  Luke,
  Epilogue = Luke,
};

std::optional<ChapterName> ParseChapterName(std::string_view name);

// Leaves only that tab's glow on; none for an index that is no tab's.
void ShowOnlyGlow(std::span<const Ref<Image>> glows, int32_t index);

}  // namespace hm
