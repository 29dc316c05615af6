/*
 * Tallies the backgrounds of a range of stages and reports them by chapter. Scan has ScanStage
 * parse each stage and pass its opening background and its later changes to Record, then logs and
 * shows the Report. chapterNames holds the order and chapterDataDict the tallies; both must know
 * the same chapters, because names from the one are looked up in the other with at().
 */
#include "shell/developer/script_scanner.h"

#include <fmt/core.h>

#include "engine/io/package.h"
#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "framework/assets/asset_bundle_constants.h"
#include "framework/assets/asset_service.h"
#include "framework/services/d.h"
#include "state/data/vn_stage_data.h"

namespace hm {

HM_COMPONENT(ScriptScanner);

void ScriptScanner::Describe(Fields& fields) {
  fields.Required("start", start);
  fields.Required("end", end);
  fields("reportText", m_reportText);
}

void ScriptScanner::Scan(int32_t from, int32_t to) {
  // A reversed range leaves the report text as it was.
  if (to < from) return;
  for (int32_t stage = from; stage <= to; ++stage) ScanStage(stage);
  const std::string report = Report();
  D::Log(report);
  if (m_reportText) m_reportText->SetText(report);
}

void ScriptScanner::ResetData() {
  chapterNames.clear();
  chapterDataDict.clear();
}

void ScriptScanner::ScanStage(int32_t stage) {
  const std::string name = std::to_string(stage);
  // Each step passes a null on to the next, so a stage without a package, a script or parsable
  // data ends at the one check below.
  const auto package = Service::Get<AssetService>().FindBundleOf(AssetBundleConstants::XML_FILES, name);
  const auto script = package ? package->Load<TextAsset>(name) : nullptr;
  const auto data = script ? VNStageData::Parse(script->text, script->origin) : std::nullopt;
  if (!data) return;

  Record(data->ChapterName, data->Background, Type::BG);
  for (const VNItem& item : data->items) {
    if (item.id == VNActions::bgchange) Record(data->ChapterName, item.Value, Type::BG);
  }
}

void ScriptScanner::Record(const std::string& chapterName, const std::string& item, Type type) {
  if (chapterDataDict.try_emplace(chapterName).second) chapterNames.push_back(chapterName);
  // The search always succeeds, since chapterName itself is in the list by now. If chapter A
  // showed "park" and B, first seen later, shows it too, A is found first: its count becomes 2 and
  // B gets no entry.
  const auto owner = std::ranges::find_if(chapterNames, [&](const std::string& name) {
    return name == chapterName || chapterDataDict.at(name).items.contains(item);
  });
  ChapterData& chapter = chapterDataDict.at(*owner);
  // An item already present keeps its entry, so its name is listed once however often it is
  // counted.
  const auto [entry, isNew] = chapter.items.try_emplace(item, ItemData{type});
  if (isNew) chapter.itemNames.push_back(item);
  ++entry->second.count;
}

std::string ScriptScanner::Report() const {
  std::string report;
  for (const std::string& chapterName : chapterNames) {
    const ChapterData& chapter = chapterDataDict.at(chapterName);
    // Sorts a copy, without regard to case, so the chapter's own list keeps its order.
    std::vector<std::string> names = chapter.itemNames;
    std::ranges::sort(names, {}, [](const std::string& name) { return ToLowerAscii(name); });

    report += chapterName + '\n';
    for (const std::string& name : names) {
      const ItemData& item = chapter.items.at(name);
      if (item.type == Type::BG) report += fmt::format("Item: {}, Type: BG, Count: {}\n", name, item.count);
    }
  }
  return report;
}

}  // namespace hm
