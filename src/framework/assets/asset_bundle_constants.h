// The names of the content packages.
#pragma once

#include <algorithm>
#include <string_view>

namespace hm::inline KorvBase::AssetBundleConstants {

// Spells out the package names that the asset service opens, and tells which of them come in two
// picture qualities. Callers normally pass a base name such as "charactertex";
// AssetService::PostProcessBundleVariantName asks AssetBundleWithVariant about it and adds ".hd"
// or ".sd". All names are in lower case, which AssetService::OpenByPath relies on when it lowers
// the package part of a path.
inline constexpr char BG_CG_SHARED[] = "bgcgshared";
// The two qualities of a package differ in the last three characters alone. A constant that
// already has its ending matches no base name, so it is opened as it stands, whatever quality is
// chosen.
inline constexpr char BG_CG_SHARED_TEX_HD[] = "bgcgsharedtex.hd";
inline constexpr char BG_CG_SHARED_TEX_SD[] = "bgcgsharedtex.sd";
// The "rig" packages have no quality variants, so their names go through unchanged.
inline constexpr char BG_CG_SHARED_SP[] = "bgcgsharedrig";

// Each chapter has three background packages: a texture package in two qualities and one rig
// package. A new chapter's ".hd" name must also join the list in AssetBundleWithVariant, or its
// base name gets no ending and the package is not found.
inline constexpr char BG_CHAPTER1_TEX_HD[] = "bgchapter1tex.hd";
inline constexpr char BG_CHAPTER1_TEX_SD[] = "bgchapter1tex.sd";
inline constexpr char BG_CHAPTER1_SP[] = "bgchapter1rig";
inline constexpr char BG_CHAPTER2_TEX_HD[] = "bgchapter2tex.hd";
inline constexpr char BG_CHAPTER2_TEX_SD[] = "bgchapter2tex.sd";
inline constexpr char BG_CHAPTER2_SP[] = "bgchapter2rig";
inline constexpr char BG_CHAPTER3_TEX_HD[] = "bgchapter3tex.hd";
inline constexpr char BG_CHAPTER3_TEX_SD[] = "bgchapter3tex.sd";
inline constexpr char BG_CHAPTER3_SP[] = "bgchapter3rig";
inline constexpr char BG_CHAPTER4_TEX_HD[] = "bgchapter4tex.hd";
inline constexpr char BG_CHAPTER4_TEX_SD[] = "bgchapter4tex.sd";
inline constexpr char BG_CHAPTER4_SP[] = "bgchapter4rig";
inline constexpr char BG_CHAPTER5_TEX_HD[] = "bgchapter5tex.hd";
inline constexpr char BG_CHAPTER5_TEX_SD[] = "bgchapter5tex.sd";
inline constexpr char BG_CHAPTER5_SP[] = "bgchapter5rig";
inline constexpr char BG_CHAPTER6_TEX_HD[] = "bgchapter6tex.hd";
inline constexpr char BG_CHAPTER6_TEX_SD[] = "bgchapter6tex.sd";
inline constexpr char BG_CHAPTER6_SP[] = "bgchapter6rig";
inline constexpr char BG_CHAPTER7_TEX_HD[] = "bgchapter7tex.hd";
inline constexpr char BG_CHAPTER7_TEX_SD[] = "bgchapter7tex.sd";
inline constexpr char BG_CHAPTER7_SP[] = "bgchapter7rig";

// These follow the pattern of the background packages, with the epilogue as an extra set after the
// seven chapters.
inline constexpr char CG_CHAPTER1_TEX_HD[] = "cgchapter1tex.hd";
inline constexpr char CG_CHAPTER1_TEX_SD[] = "cgchapter1tex.sd";
inline constexpr char CG_CHAPTER1_SP[] = "cgchapter1rig";
inline constexpr char CG_CHAPTER2_TEX_HD[] = "cgchapter2tex.hd";
inline constexpr char CG_CHAPTER2_TEX_SD[] = "cgchapter2tex.sd";
inline constexpr char CG_CHAPTER2_SP[] = "cgchapter2rig";
inline constexpr char CG_CHAPTER3_TEX_HD[] = "cgchapter3tex.hd";
inline constexpr char CG_CHAPTER3_TEX_SD[] = "cgchapter3tex.sd";
inline constexpr char CG_CHAPTER3_SP[] = "cgchapter3rig";
inline constexpr char CG_CHAPTER4_TEX_HD[] = "cgchapter4tex.hd";
inline constexpr char CG_CHAPTER4_TEX_SD[] = "cgchapter4tex.sd";
inline constexpr char CG_CHAPTER4_SP[] = "cgchapter4rig";
inline constexpr char CG_CHAPTER5_TEX_HD[] = "cgchapter5tex.hd";
inline constexpr char CG_CHAPTER5_TEX_SD[] = "cgchapter5tex.sd";
inline constexpr char CG_CHAPTER5_SP[] = "cgchapter5rig";
inline constexpr char CG_CHAPTER6_TEX_HD[] = "cgchapter6tex.hd";
inline constexpr char CG_CHAPTER6_TEX_SD[] = "cgchapter6tex.sd";
inline constexpr char CG_CHAPTER6_SP[] = "cgchapter6rig";
inline constexpr char CG_CHAPTER7_TEX_HD[] = "cgchapter7tex.hd";
inline constexpr char CG_CHAPTER7_TEX_SD[] = "cgchapter7tex.sd";
inline constexpr char CG_CHAPTER7_SP[] = "cgchapter7rig";
inline constexpr char CG_EPILOGUE_TEX_HD[] = "cgepiloguetex.hd";
inline constexpr char CG_EPILOGUE_TEX_SD[] = "cgepiloguetex.sd";
inline constexpr char CG_EPILOGUE_SP[] = "cgepiloguerig";

inline constexpr char CHARACTER_TEX_HD[] = "charactertex.hd";
inline constexpr char CHARACTER_TEX_SD[] = "charactertex.sd";
inline constexpr char CHARACTER_SP[] = "characterrig";
inline constexpr char QTE_TEX_HD[] = "qtetex.hd";
inline constexpr char QTE_TEX_SD[] = "qtetex.sd";
inline constexpr char QTE_SP[] = "qterig";
inline constexpr char CENSORED_TEX_HD[] = "censoredtex.hd";
inline constexpr char CENSORED_TEX_SD[] = "censoredtex.sd";
// Unlike the censored textures, this package has a single form.
inline constexpr char CENSORED_ASSET[] = "censoredasset";
// The base name here is "itemsprites"; the quality ending does not depend on "tex" being in the
// name.
inline constexpr char ITEM_SPRITES_HD[] = "itemsprites.hd";
inline constexpr char ITEM_SPRITES_SD[] = "itemsprites.sd";
inline constexpr char MOB_UI_LAYERS[] = "mobileuilayers";
inline constexpr char PC_UI_LAYERS[] = "pcuilayers";
// AssetService::GetSharedAsset looks here, using only the last part of the path it is given.
inline constexpr char SHARED_ASSETS[] = "sharedassets";
inline constexpr char SOUNDS[] = "sounds";
inline constexpr char XML_FILES[] = "xmlfiles";
inline constexpr char THUMBNAILS[] = "thumbnails";
inline constexpr char PORTRAITS[] = "portraits";

// AssetService::GetVoiceFileAsset does not use these constants but joins a chapter name in lower
// case and "vf", so the spellings here have to agree with that rule.
inline constexpr char CHAP_1_VF[] = "chapterisabellavf";
inline constexpr char CHAP_2_VF[] = "chapterhannahvf";
inline constexpr char CHAP_3_VF[] = "chapterzacharyvf";
inline constexpr char CHAP_4_VF[] = "chaptermariannevf";
inline constexpr char CHAP_5_VF[] = "chapterrebeccavf";
inline constexpr char CHAP_6_VF[] = "chapterashtonvf";
inline constexpr char CHAP_7_VF[] = "chapterlukevf";

// A demo package is named "demo" plus the full name of its regular counterpart, because the asset
// service forms the fallback name in just that way: "qtetex" becomes "demoqtetex". A demo name
// that breaks the pattern would never be reached by the fallback.
inline constexpr char BG_DEMO_TEX_HD[] = "demobgchapter1tex.hd";
inline constexpr char BG_DEMO_TEX_SD[] = "demobgchapter1tex.sd";
inline constexpr char BG_DEMO_SP[] = "demobgchapter1rig";
inline constexpr char CG_DEMO_TEX_HD[] = "democgchapter1tex.hd";
inline constexpr char CG_DEMO_TEX_SD[] = "democgchapter1tex.sd";
inline constexpr char CG_DEMO_SP[] = "democgchapter1rig";
inline constexpr char CHARACTER_DEMO_TEX_HD[] = "democharactertex.hd";
inline constexpr char CHARACTER_DEMO_TEX_SD[] = "democharactertex.sd";
inline constexpr char CHARACTER_DEMO_SP[] = "democharacterrig";
inline constexpr char QTE_DEMO_TEX_HD[] = "demoqtetex.hd";
inline constexpr char QTE_DEMO_TEX_SD[] = "demoqtetex.sd";
inline constexpr char QTE_DEMO_TEX_SP[] = "demoqterig";
inline constexpr char CHAP_1_VF_DEMO[] = "demochapterisabellavf";
inline constexpr char ITEM_SPRITES_DEMO_HD[] = "demoitemsprites.hd";
inline constexpr char ITEM_SPRITES_DEMO_SD[] = "demoitemsprites.sd";
inline constexpr char SOUNDS_DEMO[] = "demosounds";
inline constexpr char XML_FILES_DEMO[] = "demoxmlfiles";
inline constexpr char PORTRAITS_DEMO[] = "demoportraits";

// Whether the package with this base name ("charactertex") comes as ".hd" and ".sd".
constexpr bool AssetBundleWithVariant(std::string_view baseName) {
  // Listing the ".hd" names is enough, since each ".sd" name has the same base. Demo packages need
  // their own entries, because the "demo" prefix is added before the quality is chosen.
  constexpr std::string_view kHighQuality[] = {
      BG_CG_SHARED_TEX_HD, BG_CHAPTER1_TEX_HD, BG_CHAPTER2_TEX_HD,    BG_CHAPTER3_TEX_HD,
      BG_CHAPTER4_TEX_HD,  BG_CHAPTER5_TEX_HD, BG_CHAPTER6_TEX_HD,    BG_CHAPTER7_TEX_HD,
      CG_CHAPTER1_TEX_HD,  CG_CHAPTER2_TEX_HD, CG_CHAPTER3_TEX_HD,    CG_CHAPTER4_TEX_HD,
      CG_CHAPTER5_TEX_HD,  CG_CHAPTER6_TEX_HD, CG_CHAPTER7_TEX_HD,    CG_EPILOGUE_TEX_HD,
      CHARACTER_TEX_HD,    QTE_TEX_HD,         CENSORED_TEX_HD,       ITEM_SPRITES_HD,
      BG_DEMO_TEX_HD,      CG_DEMO_TEX_HD,     CHARACTER_DEMO_TEX_HD, QTE_DEMO_TEX_HD,
      ITEM_SPRITES_DEMO_HD};
  // Cuts off the three characters of ".hd" and compares the whole rest, so "qtetex.hd" matches
  // "qtetex" but neither "qte" nor "qtetex.hd" itself. Every entry must therefore end in exactly
  // three such characters.
  return std::ranges::any_of(
      kHighQuality, [&](std::string_view name) { return name.substr(0, name.size() - 3) == baseName; });
}

}  // namespace hm::inline KorvBase::AssetBundleConstants
