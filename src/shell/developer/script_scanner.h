// Lists the backgrounds that a range of stages shows, each under the first chapter to use it: that is the
// chapter whose package must hold it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace hm {

class Text;

class ScriptScanner : public Component {
 public:
  enum class Type { BG, SFX };
  struct ItemData {
    Type type = Type::BG;
    int32_t count = 0;
  };
  struct ChapterData {
    std::vector<std::string> itemNames;
    std::map<std::string, ItemData> items;
  };

  void Describe(Fields& fields) override;

  // Adds to what earlier scans found. Numbers that name no stage are passed over.
  void Scan(int32_t from, int32_t to);
  void ResetData();

 private:
  void Start() override { Scan(start, end); }
  void ScanStage(int32_t stage);
  void Record(const std::string& chapterName, const std::string& item, Type type);
  std::string Report() const;

  int32_t start = 0, end = 0;
  Ref<Text> m_reportText;
  std::vector<std::string> chapterNames;  // In the order first seen.
  std::map<std::string, ChapterData> chapterDataDict;
};

}  // namespace hm
