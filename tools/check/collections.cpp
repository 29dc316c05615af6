// The data files against the scripts: an entry that nothing unlocks is as wrong as an unlock of no entry.

#include <algorithm>

#include "check/checks.h"
#include "engine/core/strings.h"
#include "engine/io/assets.h"
#include "stage/scenes/vn_background_control.h"
#include "state/game_utility.h"

namespace hm {
namespace {

using enum Inspection::Texts;
using Ids = std::set<std::string>;

// A link in a node's `connected` list that leads nowhere and is passed over.
constexpr std::string_view kNoLink = "0";
// Granted by the title, the closing note and AchievementManager rather than by a script.
constexpr int32_t kGrantedByRules[] = {5, 18, 32, 50, 66, 67, 68, 88, 118, 119, 121, 147, 169, 170};

// The ids that the reachable commands of one kind name: `Value`, behind `variable1` and a slash where that is
// set.
Ids Unlocked(const Reach& reach, VNActions action) {
  Ids ids;
  for (const VNItem* item : reach.commands) {
    if (item->id != action) continue;
    // An achievement is named by `variable1` alone. For the other kinds, a `variable1` of 3 and a
    // `Value` of 12 give "3/12", the form in which the branch tree and journal checks build their
    // keys, and an empty `variable1` gives just "12".
    ids.insert(action == VNActions::achievement ? item->variable1
               : item->variable1.empty()        ? item->Value
                                                : item->variable1 + '/' + item->Value);
  }
  return ids;
}

// Reports the difference both ways. With 1 and 2 listed and 2 and 3 unlocked, it says that nothing
// unlocks 1 and that 3 is unlocked but not listed. Ids are compared as text, so "07" and "7" are
// different.
void Compare(Inspection& inspection, std::string_view file, const Ids& listed, const Ids& unlocked) {
  for (const std::string& id : listed) {
    if (!unlocked.contains(id)) inspection.Report(file, fmt::format("nothing unlocks {}", id));
  }
  for (const std::string& id : unlocked) {
    if (!listed.contains(id))
      inspection.Report(file, fmt::format("a script unlocks {}, which is not listed", id));
  }
}

void CheckAchievements(Inspection& inspection, const Reach& reach) {
  constexpr std::string_view kFile = "xmlfiles/AchievementData.xml";
  Ids listed;
  for (const VNAchievements& achievement : GameUtility::GetAchivementsData().achievements) {
    // The set grows by one for each entry, so its size is the entry's position, counted from 0. An
    // entry whose id is not its position is reported, and its texts are still looked up by
    // position.
    const std::string position = std::to_string(listed.size());
    if (achievement.id != position)
      inspection.Report(kFile, fmt::format("achievement {} has the id {}", position, achievement.id));
    listed.insert(position);
    inspection.NeedText(kFile, Data, "ACHIVEMENT_NAME_" + position);
    inspection.NeedText(kFile, Data, "ACHIVEMENT_DESC_" + position);
  }
  Ids unlocked = Unlocked(reach, VNActions::achievement);
  // These join what the scripts unlock, so one of them that the data file does not list is
  // reported too.
  for (const int32_t id : kGrantedByRules) unlocked.insert(std::to_string(id));
  Compare(inspection, kFile, listed, unlocked);
}

void CheckBranchTrees(Inspection& inspection, const Reach& reach) {
  Ids listed;
  Ids unlocked = Unlocked(reach, VNActions::unlockbranchtreenode);
  // Chapters count up from 1, and the first without a tree ends the loop.
  for (int32_t chapter = 1; const auto* tree = GameUtility::GetBranchTreeData(chapter); ++chapter) {
    const std::string file = fmt::format("xmlfiles/BranchingTreeData{}.xml", chapter);
    for (const auto& [id, node] : tree->nodes) {
      for (const std::string& link :
           node.connected.empty() ? std::vector<std::string>() : Split(node.connected, '_')) {
        // Of "4_0_x", 4 must be a node of this same tree, 0 is skipped, and x, which is no number,
        // is looked up as -1.
        if (link != kNoLink && !tree->nodes.Contains(ParseInt(link).value_or(-1))) {
          inspection.Report(file, fmt::format("node {} leads to \"{}\", which is no node", id, link));
        }
      }
      // Node ids repeat from chapter to chapter, so the key carries both: node 7 of chapter 2 is
      // "2/7".
      const std::string key = fmt::format("{}/{}", chapter, id);
      listed.insert(key);
      // A node without an icon is only a bend in a line.
      if (node.imageId == 0) unlocked.insert(key);
    }
  }
  Compare(inspection, "xmlfiles/BranchingTreeData", listed, unlocked);
}

void CheckJournal(Inspection& inspection, const Reach& reach) {
  constexpr std::string_view kFile = "xmlfiles/JournalData.xml";
  constexpr int32_t kPicture = 2;
  Ids listed;
  int32_t section = 0;
  for (const VNJournalTab& tab : GameUtility::GetJournalData().VNJournalTabs) {
    // The kind is taken before the increment and counts from 0, while `section` counts from 1 in
    // the keys and text names below.
    const auto kind = static_cast<JournalSections>(section++);
    const bool profiles = kind == JournalSections::Profiles;
    for (const VNJournalPackage& package : tab.VNJournalPackages) {
      for (const VNJournalPage& page : package.VNJournalPages) {
        // A profile is unlocked as a whole package, so all its pages give one key, which the set
        // holds once. In the other sections each page is unlocked by its own id.
        listed.insert(fmt::format("{}/{}", section, profiles ? package.id : page.id));
        // Only profiles put their section's number first; the others put 1. The comparison adds
        // one to the package id in the timeline: its package 2, page 5 needs "1_3_5_JOURNAL",
        // where another section's would need "1_2_5_JOURNAL".
        inspection.NeedText(kFile, Data,
                            fmt::format("{}_{}_{}_JOURNAL", profiles ? section : 1,
                                        package.id + (kind == JournalSections::Timeline), page.id));
        for (const VNJournalItem& item : page.VNJournalItems) {
          if (item.type == kPicture)
            inspection.NeedAsset(kFile, "sharedassets", item.Value, Inspection::kShipped);
        }
      }
    }
  }
  Compare(inspection, kFile, listed, Unlocked(reach, VNActions::unlockjournal));
}

void CheckEpilogues(Inspection& inspection, const Reach& reach) {
  constexpr std::string_view kFile = "xmlfiles/EndingData.xml";
  Ids listed;
  for (const VNEndingsItems& ending : GameUtility::GetEndingsData().GetListOfAllEndings()) {
    listed.insert(std::to_string(ending.id));
    inspection.NeedText(kFile, Data, fmt::format("GALLERY_EPILOUGE_{}", ending.id));
    // The picture may come as late as the last chapter, but its thumbnail is needed from the
    // start.
    inspection.NeedAsset(kFile, "cgepiloguetex", ending.GetAssetName(), Inspection::kLastChapter);
    inspection.NeedAsset(kFile, "thumbnails", ending.GetAssetName() + "_Thumbnail", Inspection::kShipped);
    for (const VNEndingsText& line : ending.VNEndingsText) inspection.NeedText(kFile, Story, line.tag, false);
  }
  Compare(inspection, kFile, listed, Unlocked(reach, VNActions::unlockending));
}

// Scenes record gallery ids of their own, so each is shown for real, with the actions that the story gives
// it.
void UnlockGalleryAsPlayWould(Inspection& inspection, const Reach& reach) {
  GameData& game = GameUtility::GetGameData();
  game.RunDefaultStateScript();
  for (const VNActions action : {VNActions::galleryunlock, VNActions::addfocusobject}) {
    for (const std::string& id : Unlocked(reach, action)) game.setGalleryUnlocked(id);
  }
  // A background's own name counts as unlocked even where the rest of the turn is skipped, because
  // it was shown without actions or has no template among the assets.
  for (const auto& [background, actions] : reach.showings) {
    game.setGalleryUnlocked(background);
    const std::string name = BackgroundTemplate(background);
    if (actions.empty() || !inspection.scene().assets().Contains(name)) continue;
    if (Object* const object = inspection.scene().Instantiate(name)) {
      // One object runs the whole list in order, as one showing in the story does, so an action
      // can build on those before it.
      for (const int32_t action : actions) object->GetOrAddComponent<VNBackgroundControl>().RunAction(action);
      object->Destroy();
    }
    // A frame passes before the log is read, so that what the showing logs then is still reported
    // under this template's file.
    inspection.driver().Frame();
    inspection.ReportLogged("resources/" + name + ".xml");
  }
}

// Looks one way only, unlike Compare: a gallery item that stays locked is reported, but an
// unlocked id that the gallery does not list is not, since backgrounds are recorded by name
// whether or not they have an entry.
void CheckGallery(Inspection& inspection, const Reach& reach) {
  constexpr std::string_view kFile = "xmlfiles/GalleryData.xml";
  // Has to come first, as the loop below asks the game data which this fills.
  UnlockGalleryAsPlayWould(inspection, reach);
  for (const VNGalleryBatch& batch : GameUtility::GetGalleryData().VNGalleryBatches) {
    for (const VNGalleryItem& item : batch.VNGalleryItems) {
      if (!GameUtility::GetGameData().isGalleryUnlocked(item.AssetName))
        inspection.Report(kFile, "nothing unlocks " + item.AssetName);
      inspection.NeedAsset(kFile, "thumbnails", item.ThumbnailName, Inspection::kShipped);
      // A focus object is a single sprite. Anything else is a background, whose template must
      // exist with all that it shows.
      if (item.ItemType() == VNGalleryItem::VNGalleryItemType::FOCUSOBJECTS) {
        inspection.NeedAsset(kFile, "itemsprites", item.AssetName, Inspection::kLastChapter);
      } else {
        NeedTemplate(inspection, kFile, BackgroundTemplate(item.AssetName), Inspection::kLastChapter);
      }
    }
  }
}

}  // namespace

// The checks share no results, only `inspection`, so a problem reported by one does not keep the
// next from running.
void CheckCollections(Inspection& inspection, const Reach& reach) {
  for (const auto check : {CheckAchievements, CheckBranchTrees, CheckJournal, CheckEpilogues, CheckGallery}) {
    check(inspection, reach);
  }
}

}  // namespace hm
