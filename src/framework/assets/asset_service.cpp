/*
 * Finds packages and takes assets out of them. A request passes through TryWithDemo, which tries
 * the regular name and then the demo name; each try settles the quality ending, and
 * LoadAndGetBundle opens the package or returns it from m_bundles. That map is shared by all loads
 * and is keyed by the final name, ending included. The unload methods let go of its packages, and
 * a later load opens them again.
 */
#include "framework/assets/asset_service.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/strings.h"
#include "engine/io/assets.h"
#include "engine/io/files.h"
#include "engine/render/sprite.h"
#include "engine/scene/template.h"
#include "framework/assets/asset_bundle_constants.h"
#include "framework/assets/texture_quality.h"
#include "framework/assets/vn_chapter_scene_relation.h"
#include "framework/services/d.h"
#include "framework/services/local_path.h"

namespace hm::inline KorvBase {
namespace {

constexpr std::string_view kNowhere = "LOADING ASSETS THAT DOES NOT EXISTS EVEN IN DEMO ASSETS: ";

std::string DemoName(std::string_view bundleName) { return fmt::format("demo{}", bundleName); }

// The digits of the first "CH<digits>S" in the name.
std::optional<int32_t> StageOfVoice(std::string_view name) {
  // Goes on past a "CH" that does not fit: in "CHARCH12S4" the first one has no digits after it,
  // and the second gives 12. Digits that end the name are refused, as no "S" follows them.
  for (size_t at = name.find("CH"); at != name.npos; at = name.find("CH", at + 1)) {
    const size_t first = at + 2;
    const size_t end = name.find_first_not_of("0123456789", first);
    if (end != name.npos && end > first && name[end] == 'S') return ParseInt(name.substr(first, end - first));
  }
  return std::nullopt;
}

}  // namespace

std::string AssetService::PostProcessBundleVariantName(std::string_view bundle) {
  std::string name(bundle);
  // The quality is asked for at each call, so a changed setting takes effect with the next load,
  // while a package of the other quality stays open under its own name.
  if (AssetBundleConstants::AssetBundleWithVariant(bundle)) name += IsLowQualityTexture() ? ".sd" : ".hd";
  return name;
}

std::shared_ptr<Package> AssetService::LoadAndGetBundle(std::string_view bundleName) {
  if (const auto open = m_bundles.find(bundleName); open != m_bundles.end()) return open->second;
  const std::string name(bundleName);
  // The name becomes part of a file path below, so one that could lead out of the content folders
  // is refused first.
  if (!IsSafeRelativeName(name)) {
    D::Error(fmt::format("\"{}\" is not the name of a package", name));
    return nullptr;
  }

  // The installed copy shadows the shipped one, so that what it lacks or holds damaged is still found.
  const Assets& assets = Runtime::GetAssets();
  const auto shipped = assets.OpenPackage(LocalPath::ShippedAssetsPath() + "/Android/" + name);
  auto bundle = assets.OpenPackage(LocalPath::InstalledContentPath() + "/" + name, shipped);
  // Getting the shipped package back means that there was no installed copy. The warning also
  // appears when neither was found, since both are then null.
  if (bundle == shipped) D::Log("WARNING TRYING TO LOAD A BUNDLE THAT DOES NOT EXISTS IN DLC: " + name);
  // A failure is not remembered, so a package that is installed later is found by the next call.
  if (bundle) m_bundles[name] = bundle;
  return bundle;
}

bool AssetService::HasAssetInBundle(std::string_view bundleName, std::string_view assetName) {
  const auto bundle = LoadAndGetBundle(PostProcessBundleVariantName(bundleName));
  return bundle && bundle->Contains(assetName);
}

std::shared_ptr<Package> AssetService::FindBundleOf(std::string_view bundleName, std::string_view assetName) {
  for (const std::string& name : {std::string(bundleName), DemoName(bundleName)}) {
    // Looking for the asset already opens the package and keeps it in m_bundles, even when the
    // asset is not in it.
    if (HasAssetInBundle(name, assetName)) return OpenForLoad(name);
  }
  return nullptr;
}

std::shared_ptr<Package> AssetService::OpenForLoad(std::string_view bundleName) {
  // The result is not needed: the call makes sure that the shared package is open beside the
  // wanted one, also after a release has closed it. Once open, it costs one map lookup.
  LoadAndGetBundle(AssetBundleConstants::BG_CG_SHARED);
  return LoadAndGetBundle(PostProcessBundleVariantName(bundleName));
}

std::shared_ptr<Package> AssetService::OpenForAsyncLoad(std::string_view bundleName,
                                                        std::string_view assetName) {
  auto bundle = OpenForLoad(bundleName);
  // The asset is looked for before any work starts, so that a caller can turn to the demo package
  // at once instead of after a failed background load.
  if (bundle && bundle->Contains(assetName)) return bundle;
  D::Log(fmt::format("LOADING ASSETS THAT DOES NOT EXISTS IN ASSETS: {} {}",
                     PostProcessBundleVariantName(bundleName), assetName));
  return nullptr;
}

std::shared_ptr<Package> AssetService::OpenByPath(std::string_view resourcePath) {
  const auto parts = Split(resourcePath, '/');
  if (parts.size() < 2) {
    D::Error(fmt::format("NOT A VALID PATH FOR ASSET: {}", resourcePath));
    return nullptr;
  }
  std::shared_ptr<Package> bundle;
  // Only the package part is put in lower case; "x/CGChapter1Tex/Pic" looks for "Pic" in
  // "cgchapter1tex".
  TryWithDemo(ToLowerAscii(parts[parts.size() - 2]), parts.back(), [&](std::string_view name) {
    // Each try overwrites the variable, so after two failures it is null.
    return (bundle = OpenForAsyncLoad(name, parts.back())) != nullptr;
  });
  return bundle;
}

void AssetService::ReportNotLoaded(std::string_view bundleName, std::string_view assetName,
                                   bool bundleFound) {
  const std::string name = PostProcessBundleVariantName(bundleName);
  D::Log(bundleFound ? fmt::format("There is no asset with name \"{}\" in {}", assetName, name)
                     : "AssetBundle Not Found: " + name);
}

void AssetService::TryWithDemo(std::string_view bundleName, std::string_view assetName,
                               const std::function<bool(std::string_view)>& load) {
  if (load(bundleName)) return;
  D::Log(fmt::format("CANT FIND ASSET: + `{}` IN: `{}` TRYING IN DEMO ASSETS", assetName, bundleName));
  // The first failure is only logged, because the demo package may still have the asset; the
  // second is an error.
  if (!load(DemoName(bundleName))) D::Error(fmt::format("{}{}", kNowhere, assetName));
}

std::shared_ptr<AudioClip> AssetService::GetVoiceFileAsset(std::string_view resourceName, std::string_view) {
  if (resourceName.empty()) {
    D::Error("ERROR TRYING TO LOAD VOICE FILE WITH NO RESOURCE NAME");
    return nullptr;
  }
  const auto stage = StageOfVoice(resourceName);
  if (!stage) {
    D::Error(fmt::format("ERROR TRYING TO LOAD INVALID VOICE FILE NAME: {}", resourceName));
    return nullptr;
  }
  // The number in the file name picks the chapter, and the chapter picks the package; the
  // character's name plays no part.
  const std::string bundle = ToLowerAscii(VNChapterSceneRelation::GetChapterNameForScene(*stage)) + "vf";
  auto clip = GetRegularAsset<AudioClip>(bundle, resourceName);
  if (!clip) D::Error(fmt::format("{}VOICE FILE:{}", kNowhere, resourceName));
  return clip;
}

std::shared_ptr<Sprite> AssetService::GetSharedAsset(std::string_view resourcePath) {
  // Folders in the path are ignored, and a path without a slash is used whole.
  auto sprite = GetRegularAsset<Sprite>(AssetBundleConstants::SHARED_ASSETS, LastPart(resourcePath));
  if (!sprite) D::Error(fmt::format("{}SHARED ASSETS: {}", kNowhere, LastPart(resourcePath)));
  return sprite;
}

const std::shared_ptr<Package>& AssetService::Resources() { return Runtime::GetAssets().Resources(); }

std::string AssetService::ResourceName(std::string_view folder, std::string_view name) {
  // Adds a slash only where one is missing: "BGCGTemplates/" and "None" give "BGCGTemplates/None",
  // and an empty folder gives the bare name.
  return fmt::format("{}{}{}", folder, folder.empty() || folder.ends_with('/') ? "" : "/", name);
}

void AssetService::ReportNoResource(std::string_view name) {
  D::Error(fmt::format("LOADING ASSETS THAT DOES NOT EXISTS EVEN IN RESOURCE FOLDER: {}", name));
}

std::shared_ptr<Template> AssetService::GetBackgroundAssets(std::string_view assetName) {
  constexpr std::string_view kFolder = "BGCGTemplates/";
  if (auto background = LoadFromResource(kFolder, assetName)) return background;
  D::Error(fmt::format("{} DOES NOT EXIST IN RESOURCE! LOADED None INSTEAD!", assetName));
  // The result is still null if "None" cannot be loaded either.
  return LoadFromResource(kFolder, "None");
}

void AssetService::GetMusicSprite(std::string filename, KorvAction callback) {
  StartRoutine(LoadMusicSprite(std::move(filename), std::move(callback)));
}

// The parameters are taken by value because the routine goes on after its caller has returned;
// references could dangle by then.
Routine AssetService::LoadMusicSprite(std::string filename, KorvAction callback) {
  const std::string path = LocalPath::MusicRoomPath() + "/Music Icons/" + filename + ".jpg";
  LogInfo("{}", path);
  if (!IsSafeRelativeName(filename) || !FileExists(path)) {
    LogInfo("Directory or file does not Exist");
    co_return;
  }
  // The worker and the routine share this slot on the heap, so the worker can still write to it
  // even if the routine is gone before the job ends.
  const auto sprite = std::make_shared<std::shared_ptr<Sprite>>();
  const Job job = Runtime::GetWorkers().Run(
      [=] { *sprite = Sprite::Decode({filename, path, ReadFile(path).value_or("")}); });
  // The slot must not be read until the job is done. Waiting a frame at a time keeps the game
  // running meanwhile.
  while (!job.IsDone()) {
    LogInfo("Loading Sprite: 0");
    co_await NextFrame();
  }
  // A file that cannot be read is decoded as empty data; when decoding yields nothing, the
  // callback is not called.
  if (*sprite) InvokeEvent(callback, {*sprite});
}

void AssetService::UnloadBundle(std::string_view bundleName, bool, bool forAll) {
  // The name must be the final one, such as "qtetex.hd", since no ending is added here.
  const auto open = m_bundles.find(bundleName);
  if (open == m_bundles.end()) return D::Error("ERROR TRYING TO UNLOAD BUNDLE THAT IS NOT LOADED");
  open->second->ReleaseUnused();
  // UnloadAllBundles is walking the map when it sets forAll, and erasing the entry would break its
  // loop, so it clears the map itself afterwards.
  if (!forAll) m_bundles.erase(open);
}

void AssetService::UnloadAllBundles(bool forceUnload) {
  for (const auto& [name, bundle] : m_bundles) UnloadBundle(name, forceUnload, true);
  m_bundles.clear();
}

void AssetService::UnloadUnusedAssetsFromResource(bool IncludeBundles) {
  // Open packages drop what nobody uses in either case; with IncludeBundles they are closed as
  // well. Assets still held elsewhere live on through their shared pointers.
  for (const auto& [name, bundle] : m_bundles) bundle->ReleaseUnused();
  if (IncludeBundles) UnloadAllBundles(false);
  Runtime::GetAssets().ReleaseUnused();
}

}  // namespace hm::inline KorvBase
