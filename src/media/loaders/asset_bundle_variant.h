// Components that fetch their object's picture or rig by name when it is enabled, so that it follows the
// chosen texture quality and newly downloaded content.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace hm {

class Sprite;
struct TemplateNode;

// Adds the pictures that the loaders and rigs of an expanded template show at first, as far as they are
// installed.
void CollectVariantPictures(const TemplateNode& node, std::vector<std::shared_ptr<Sprite>>& pictures);

// The downloader refreshes every one of these when it has installed new content.
class AssetBundleVariantBase : public Component {
 public:
  virtual void Refresh() {}
  virtual void RemoveSprite() {}
};

// For the SpriteRenderer of its object.
class AssetBundleVariantSpriteLoader : public AssetBundleVariantBase {
 public:
  void Describe(Fields& fields) override;
  void Refresh() override;
  void RemoveSprite() override;

  // A standard-definition picture has half the pixels, so the object is doubled; its children stay as they
  // are.
  void ScaleAsset(bool scaleup);

  std::string bundle;
  std::string imageName;

 private:
  void OnEnable() override { Refresh(); }

  bool resized = false;
};

// For the SkeletonRenderer or SkeletonAnimation of its object.
class AssetBundleVariantSkeletonLoader : public AssetBundleVariantBase {
 public:
  void Describe(Fields& fields) override;
  void Refresh() override;
  void RemoveSprite() override;

  std::string bundle;  // Without "rig" or "tex".
  std::string imageName;
  std::string overrideLook;
  Color color = kWhite;
  int32_t textureCount = 1;

 private:
  void OnEnable() override { Refresh(); }
};

}  // namespace hm
