/*
 * Puts pictures and skeleton rigs from asset bundles on the objects that ask for them by bundle
 * and image name. Refresh loads and shows the content, and can be called again after the bundles
 * have changed. CollectVariantPictures works out the same pictures from a template's nodes,
 * without the components. The bundle names and the censored choice are therefore worked out in
 * both places and must stay alike.
 */
#include "media/loaders/asset_bundle_variant.h"

#include "engine/animation/atlas.h"
#include "engine/animation/skeleton_renderer.h"
#include "engine/core/strings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "framework/assets/asset_bundle_constants.h"
#include "framework/assets/asset_service.h"
#include "framework/assets/texture_quality.h"
#include "framework/services/runtime.h"
#include "media/loaders/manual_skeleton_loader.h"
#include "state/records/game_data.h"

namespace hm {
namespace {

constexpr char kCensoredTextures[] = "censoredtex";

// The flag alone is not enough: an image with no counterpart in the censored bundle is still taken
// from its regular one.
bool IsCensored(std::string_view imageName) {
  return GameData::isCensored && Service::Get<AssetService>().HasAssetInBundle(kCensoredTextures, imageName);
}

template <class T>
std::shared_ptr<T> Load(std::string_view bundle, std::string_view name) {
  return Service::Get<AssetService>().GetRegularAsset<T>(bundle, name);
}

}  // namespace

// Adds the pictures of the children before those of the node itself. An inactive node cuts off
// everything below it.
void CollectVariantPictures(const TemplateNode& node, std::vector<std::shared_ptr<Sprite>>& pictures) {
  if (node.Value("active") == "false") return;
  for (const TemplateNode& child : node.children) CollectVariantPictures(child, pictures);

  // These nodes name their rig directly. The variant loader's element begins differently, so it is
  // handled further down.
  if (node.element.starts_with("Skeleton") && !node.Value("rig").empty()) {
    std::ranges::move(SkeletonDataAsset::LoadPages(Runtime::GetAssets(), std::string(node.Value("rig"))),
                      std::back_inserter(pictures));
  }
  const bool isRig = node.element == "AssetBundleVariantSkeletonLoader";
  if (!isRig && node.element != "AssetBundleVariantSpriteLoader") return;
  const std::string name(node.Value("imageName"));
  // A bundle "hero" is searched as "herotex" for a rig's pages and as "hero" for a plain sprite.
  // The censored bundle replaces either.
  const std::string bundle =
      IsCensored(name) ? kCensoredTextures : std::string(node.Value("bundle")) + (isRig ? "tex" : "");
  // A count that is absent or not a number means one page.
  const int pages = ParseInt(node.Value("textureCount")).value_or(1);
  for (int page = 0; page < pages; ++page) {
    const std::string image = isRig ? AtlasPageName(name, page) : name;
    // The first page that no bundle holds ends the work for this node; pages already added stay in
    // the list.
    if (!Service::Get<AssetService>().FindBundleOf(bundle, image)) return;
    if (auto picture = Load<Sprite>(bundle, image)) pictures.push_back(std::move(picture));
  }
}

HM_COMPONENT(AssetBundleVariantSpriteLoader);
HM_COMPONENT(AssetBundleVariantSkeletonLoader);

void AssetBundleVariantSpriteLoader::Describe(Fields& fields) {
  fields.Required("bundle", bundle);
  fields.Required("imageName", imageName);
}

void AssetBundleVariantSpriteLoader::Refresh() {
  Owner().GetOrAddComponent<SpriteRenderer>().SetSprite(
      Load<Sprite>(IsCensored(imageName) ? kCensoredTextures : bundle, imageName));
  // Low quality textures are shown at twice the scale.
  ScaleAsset(IsLowQualityTexture());
}

void AssetBundleVariantSpriteLoader::RemoveSprite() {
  Owner().GetOrAddComponent<SpriteRenderer>().SetSprite(nullptr);
}

void AssetBundleVariantSpriteLoader::ScaleAsset(bool scaleup) {
  // The last choice is remembered, so a second Refresh at the same quality does not scale the
  // object again.
  if (std::exchange(resized, scaleup) == scaleup) return;
  const float factor = scaleup ? 2 : 0.5f;
  transform().SetLocalScale(transform().LocalScale() * factor);
  for (const auto& child : Owner().Children()) {
    Transform& kept = child->transform();
    // Dividing undoes the parent's change: with factor 2 a child at 10 moves to 5, which the
    // doubled parent shows at 10 again. Its own scale goes from 1 to 0.5 for the same reason.
    kept.SetLocalPosition(kept.LocalPosition() / factor);
    kept.SetLocalScale(kept.LocalScale() / factor);
  }
}

void AssetBundleVariantSkeletonLoader::Describe(Fields& fields) {
  fields.Required("bundle", bundle);
  fields.Required("imageName", imageName);
  fields("overrideLook", overrideLook);
  fields("color", color);
  fields("textureCount", textureCount);
}

// Builds the rig from two texts and its pages. With bundle "hero" and image "knight" the texts are
// "knight.atlas" and "knight.skel" in "herorig", and the pages come from "herotex". If one piece
// is missing, the rig is cleared, so no partly loaded one is shown.
void AssetBundleVariantSkeletonLoader::Refresh() {
  const bool censored = IsCensored(imageName);
  const std::string rigs = censored ? AssetBundleConstants::CENSORED_ASSET : bundle + "rig";
  const auto atlas = Load<TextAsset>(rigs, imageName + ".atlas");
  const auto skeleton = Load<TextAsset>(rigs, imageName + ".skel");
  if (!atlas || !skeleton) return RemoveSprite();

  ManualSkeletonLoader::Textures textures;
  // The textures are gathered in page order, starting at page 0.
  for (int32_t page = 0; page < textureCount; ++page) {
    const auto picture =
        Load<Sprite>(censored ? kCensoredTextures : bundle + "tex", AtlasPageName(imageName, page));
    if (!picture) return RemoveSprite();
    textures.push_back(picture->GetTexture());
  }
  // A look of nothing but spaces counts as unset and gives the default program.
  const std::string_view look = Trim(overrideLook);
  // No renderer is added here, unlike in the sprite loader, so the object must already have one.
  Ref(Owner().GetComponent<SkeletonRenderer>())
      ->SetRig(ManualSkeletonLoader::CreateSkeletonDataAsset(
          *atlas, *skeleton, textures, look.empty() ? ManualSkeletonLoader::kDefaultProgram : look, color));
}

void AssetBundleVariantSkeletonLoader::RemoveSprite() {
  Ref(Owner().GetComponent<SkeletonRenderer>())->SetRig(nullptr);
}

}  // namespace hm
