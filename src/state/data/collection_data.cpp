/*
 * Turns the collections' XML into records, with a small reader for each kind of element. Each
 * Parse gives ReadXmlRecord the root's name and reader, and that reader calls the readers of the
 * elements nested in it. Most records are filled by position, so the order of values here must
 * follow the order of fields in the header; many neighbouring fields share a type, and the
 * compiler would accept a swap. The methods at the end work on records already read.
 */
#include "state/data/collection_data.h"

#include "engine/core/strings.h"
#include "state/data/xml_reading.h"

namespace hm {
namespace {

VNAchievements ReadAchievement(XmlElement e) { return {e.Text("id"), e.Text("name"), e.Text("desc")}; }

// The entries lie one level down, inside a VNAchievementsItem element. The meters and the branch
// tree have such a wrapper too, while the gallery, endings, journal, credits and music lists hang
// directly under their parent.
VNAchievementsData ReadAchievements(XmlElement e) {
  return {e.Child("VNAchievementsItem").Each("VNAchievements", ReadAchievement)};
}

VNRelationshipStatus ReadMeter(XmlElement e) {
  return {e.Text("main"), e.Text("name"), e.Text("variable"), e.Int("initialvalue"), e.Int("maxvalue")};
}

VNRelationshipChartData ReadChart(XmlElement e) {
  return {e.Child("VNRelItem").Each("VNRelationshipStatus", ReadMeter)};
}

// The links stay one joined text here, such as "4_7"; whoever follows them has to split it. The
// element's own content becomes TextValue.
VNBranchTreeNode ReadNode(XmlElement e) {
  return {e.Int("chapter"), e.Int("id"),         e.Int("column"), e.Int("row"),
          e.Int("imageId"), e.Text("connected"), e.Content()};
}

VNBranchTreeData ReadTree(XmlElement e) {
  return {e.Child("VNBranchTreeNodes").Each("VNBranchTreeNode", ReadNode)};
}

// Positions and type are kept as text, so a value that is no number does not show while reading.
// ItemType() converts the type on each call.
VNGalleryItem ReadGalleryItem(XmlElement e) {
  return {e.Text("AssetName"), e.Text("ThumbnailName"), e.Text("posX"),
          e.Text("posY"),      e.Text("BGAction"),      e.Text("ItemType")};
}

VNGalleryBatch ReadGalleryBatch(XmlElement e) {
  return {e.Int("id"), e.Each("VNGalleryItem", ReadGalleryItem)};
}
VNGalleryData ReadGallery(XmlElement e) { return {e.Each("VNGalleryBatch", ReadGalleryBatch)}; }

// A line has two texts: the value named "vntext" and the element's own content, which goes to
// Value.
VNEndingsText ReadEndingLine(XmlElement e) {
  return {e.Text("name"), e.Text("vntext"), e.Text("tag"), e.Content()};
}

VNEndingsItems ReadEnding(XmlElement e) {
  return {e.Int("id"), e.Text("EndingName"), e.Text("AssetName"), e.Each("VNEndingsText", ReadEndingLine)};
}

VNEndingsTabs ReadEndingsTab(XmlElement e) {
  return {e.Text("tabName"), e.Each("VNEndingsItems", ReadEnding)};
}
VNEndingsData ReadEndings(XmlElement e) { return {e.Each("VNEndingsTabs", ReadEndingsTab)}; }

VNJournalItem ReadJournalItem(XmlElement e) {
  return {e.Int("id"), e.Int("type"), e.Int("size"), e.Content()};
}
VNJournalPage ReadJournalPage(XmlElement e) {
  return {e.Int("id"), e.Each("VNJournalItem", ReadJournalItem)};
}

VNJournalPackage ReadJournalPackage(XmlElement e) {
  return {e.Int("id"), e.Text("name"), e.Each("VNJournalPage", ReadJournalPage)};
}

VNJournalTab ReadJournalTab(XmlElement e) {
  return {e.Int("id"), e.Text("name"), e.Each("VNJournalPackage", ReadJournalPackage)};
}

VNJournalData ReadJournal(XmlElement e) { return {e.Each("VNJournalTab", ReadJournalTab)}; }

// Shared by rows, roles and sub-headers, which can each hold texts directly.
std::vector<VNCreditsText> ReadCreditsTexts(XmlElement e) {
  return e.Each("VNCreditsText", [](XmlElement text) { return VNCreditsText{text.Content()}; });
}

VNCreditsRow ReadCreditsRow(XmlElement e) { return {ReadCreditsTexts(e)}; }
VNCreditsRole ReadCreditsRole(XmlElement e) {
  return {e.Text("name"), e.Text("alignment"), ReadCreditsTexts(e)};
}

// Roles, rows and direct texts are gathered in three passes by element name. How the three kinds
// were interleaved in the file is therefore not kept.
VNCreditsSubHeader ReadCreditsSubHeader(XmlElement e) {
  return {e.Text("name"), e.Text("format"), e.Each("VNCreditsRole", ReadCreditsRole),
          e.Each("VNCreditsRow", ReadCreditsRow), ReadCreditsTexts(e)};
}

VNCreditsMainHeader ReadCreditsHeader(XmlElement e) {
  return {e.Text("name"), e.Each("VNCreditsSubHeader", ReadCreditsSubHeader)};
}

VNCreditsData ReadCredits(XmlElement e) { return {e.Each("VNCreditsMainHeader", ReadCreditsHeader)}; }

Song ReadSong(XmlElement e) { return {e.Text("songName"), e.Text("assetName"), e.Text("image")}; }
MusicBatch ReadMusicBatch(XmlElement e) { return {e.Text("category"), e.Each("Song", ReadSong)}; }
VNMusicData ReadMusic(XmlElement e) { return {e.Each("MusicBatch", ReadMusicBatch)}; }

}  // namespace

// The quoted name is that of the file's root element and has to match the XML, whatever the C++
// type is called. The file name goes along for error messages.
std::optional<VNAchievementsData> VNAchievementsData::Parse(std::string_view xml, std::string_view fileName) {
  return ReadXmlRecord(xml, fileName, "VNAchievementsData", ReadAchievements);
}

std::optional<VNRelationshipChartData> VNRelationshipChartData::Parse(std::string_view xml,
                                                                      std::string_view fileName) {
  return ReadXmlRecord(xml, fileName, "VNRelationshipChartData", ReadChart);
}

std::optional<VNBranchTreeData> VNBranchTreeData::Parse(std::string_view xml, std::string_view fileName) {
  return ReadXmlRecord(xml, fileName, "VNBranchTreeData", ReadTree);
}

std::optional<VNGalleryData> VNGalleryData::Parse(std::string_view xml, std::string_view fileName) {
  return ReadXmlRecord(xml, fileName, "VNGalleryData", ReadGallery);
}

std::optional<VNEndingsData> VNEndingsData::Parse(std::string_view xml, std::string_view fileName) {
  return ReadXmlRecord(xml, fileName, "VNEndingsData", ReadEndings);
}

std::optional<VNJournalData> VNJournalData::Parse(std::string_view xml, std::string_view fileName) {
  return ReadXmlRecord(xml, fileName, "VNJournalData", ReadJournal);
}

std::optional<VNCreditsData> VNCreditsData::Parse(std::string_view xml, std::string_view fileName) {
  return ReadXmlRecord(xml, fileName, "VNCreditsData", ReadCredits);
}

std::optional<VNMusicData> VNMusicData::Parse(std::string_view xml, std::string_view fileName) {
  return ReadXmlRecord(xml, fileName, "VNMusicData", ReadMusic);
}

// Text that gives no number counts as 0, which is CGS; "1" gives FOCUSOBJECTS and "2" BACKGROUNDS.
// The number is not checked against the enum, so a larger one comes out as a value without a name.
VNGalleryItem::VNGalleryItemType VNGalleryItem::ItemType() const {
  return static_cast<VNGalleryItemType>(ParseInt(itemType).value_or(0));
}

std::string VNEndingsItems::GetAssetName() const {
  const std::vector<std::string> parts = Split(AssetName, '/');
  // "Endings/01Sunset" splits into "Endings" and "01Sunset" and gives "Sunset". The length test
  // must come before substr, which throws when asked to start past the end; a part of exactly two
  // characters gives an empty name. Anything after a second slash is ignored.
  return parts.size() < 2 || parts[1].size() < 2 ? "" : parts[1].substr(2);
}

std::vector<VNEndingsItems> VNEndingsData::GetListOfAllEndings() const {
  std::vector<VNEndingsItems> all;
  // Inside this struct VNEndingsTabs means the list, not the type. The endings are copied tab by
  // tab in order, and one that stands in two tabs appears twice.
  for (const auto& tab : VNEndingsTabs)
    all.insert(all.end(), tab.VNEndingsItems.begin(), tab.VNEndingsItems.end());
  return all;
}

}  // namespace hm
