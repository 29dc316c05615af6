// Which of the seven chapters a stage belongs to. Any number outside 1 to 256 counts as the last chapter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hm::inline KorvBase::VNChapterSceneRelation {

struct Chapter {
  int32_t firstStage;
  int32_t lastStage;
  std::string_view name;
};

inline constexpr Chapter kChapters[] = {
    {1, 17, "ChapterIsabella"},  {18, 38, "ChapterHannah"},   {39, 61, "ChapterZachary"},
    {62, 77, "ChapterMarianne"}, {78, 118, "ChapterRebecca"}, {119, 180, "ChapterAshton"},
    {181, 256, "ChapterLuke"},
};
inline constexpr int32_t kChapterCount = std::size(kChapters);

constexpr int32_t GetChapterForScene(int32_t stage) {
  for (int32_t index = 0; index < kChapterCount; ++index) {
    if (stage >= kChapters[index].firstStage && stage <= kChapters[index].lastStage) return index + 1;
  }
  return kChapterCount;
}

inline std::string GetChapterNameForScene(int32_t stage) {
  return std::string(kChapters[GetChapterForScene(stage) - 1].name);
}

}  // namespace hm::inline KorvBase::VNChapterSceneRelation
