// The collections' authored data, one record per XML file. GameLoader reads them at start-up and keeps them
// for the run. Each Parse gives nothing, after an error that names the file and line, for an unreadable file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/persistence/ordered_map.h"

namespace hm {

struct VNAchievements {
  std::string id, name, description;
};

struct VNAchievementsData {
  static std::optional<VNAchievementsData> Parse(std::string_view xml, std::string_view fileName);

  std::vector<VNAchievements> achievements;
};

// One meter: how `main` stands with `name`. Consecutive meters of one `main` form a chart.
struct VNRelationshipStatus {
  std::string main, name, variable;
  int32_t initialvalue = 0, maxvalue = 0;
};

struct VNRelationshipChartData {
  static std::optional<VNRelationshipChartData> Parse(std::string_view xml, std::string_view fileName);

  std::vector<VNRelationshipStatus> relationshipstatus;
};

struct VNBranchTreeNode {
  int32_t chapter = 0, id = 0, column = 0, row = 0, imageId = 0;
  std::string connected;  // The ids it links to, joined by "_".
  std::string TextValue;
};

struct VNBranchTreeData {
  static std::optional<VNBranchTreeData> Parse(std::string_view xml, std::string_view fileName);

  std::vector<VNBranchTreeNode> nodes;
};

// A chapter's nodes by id, in file order.
struct VNBranchTreeDictData {
  OrderedMap<int32_t, VNBranchTreeNode> nodes;
};

struct VNGalleryItem {
  enum class VNGalleryItemType { CGS, FOCUSOBJECTS, BACKGROUNDS };

  VNGalleryItemType ItemType() const;

  std::string AssetName, ThumbnailName, posX, posY, BGAction, itemType;
};

struct VNGalleryBatch {
  int32_t id = 0;
  std::vector<VNGalleryItem> VNGalleryItems;
};

struct VNGalleryData {
  static std::optional<VNGalleryData> Parse(std::string_view xml, std::string_view fileName);

  std::vector<VNGalleryBatch> VNGalleryBatches;
};

struct VNEndingsText {
  std::string Name, VNText, tag, Value;
};

struct VNEndingsItems {
  // The picture's name: "Folder/XYName" gives "Name". Empty when `AssetName` has no such part.
  std::string GetAssetName() const;

  int32_t id = 0;
  std::string EndingName, AssetName;
  std::vector<hm::VNEndingsText> VNEndingsText;
};

struct VNEndingsTabs {
  std::string tabName;
  std::vector<hm::VNEndingsItems> VNEndingsItems;
};

struct VNEndingsData {
  static std::optional<VNEndingsData> Parse(std::string_view xml, std::string_view fileName);
  std::vector<VNEndingsItems> GetListOfAllEndings() const;

  std::vector<hm::VNEndingsTabs> VNEndingsTabs;
};

struct VNJournalItem {
  int32_t id = 0, type = 0, size = 0;
  std::string Value;
};

struct VNJournalPage {
  int32_t id = 0;
  std::vector<VNJournalItem> VNJournalItems;
};

struct VNJournalPackage {
  int32_t id = 0;
  std::string name;
  std::vector<VNJournalPage> VNJournalPages;
};

struct VNJournalTab {
  int32_t id = 0;
  std::string name;
  std::vector<VNJournalPackage> VNJournalPackages;
};

struct VNJournalData {
  static std::optional<VNJournalData> Parse(std::string_view xml, std::string_view fileName);

  std::vector<VNJournalTab> VNJournalTabs;
};

struct VNCreditsText {
  std::string Value;
};

struct VNCreditsRow {
  std::vector<hm::VNCreditsText> VNCreditsText;
};

struct VNCreditsRole {
  std::string name, alignment;
  std::vector<hm::VNCreditsText> VNCreditsText;
};

struct VNCreditsSubHeader {
  std::string name, format;
  std::vector<hm::VNCreditsRole> VNCreditsRole;
  std::vector<hm::VNCreditsRow> VNCreditsRow;
  std::vector<hm::VNCreditsText> VNCreditsText;
};

struct VNCreditsMainHeader {
  std::string name;
  std::vector<hm::VNCreditsSubHeader> VNCreditsSubHeader;
};

struct VNCreditsData {
  static std::optional<VNCreditsData> Parse(std::string_view xml, std::string_view fileName);

  std::vector<hm::VNCreditsMainHeader> VNCreditsMainHeader;
};

struct Song {
  std::string songName, assetName, image;
};

struct MusicBatch {
  std::string category;
  std::vector<Song> songs;
};

struct VNMusicData {
  static std::optional<VNMusicData> Parse(std::string_view xml, std::string_view fileName);

  std::vector<MusicBatch> musicBatches;
};

}  // namespace hm
