// What moves in the air of a background: birds, clouds and shafts of light. Templates set them up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "media/loaders/asset_bundle_variant.h"

namespace hm {

class OneShotCurveTween;
class Sprite;
class Template;

// Flies its object across with its move tween, whose end the template binds to RepositionBirds.
class BirdsScript : public Component {
 public:
  void Describe(Fields& fields) override;
  void BirdsFly();
  // Back to the start, to fly again in a few seconds.
  void RepositionBirds();

 private:
  void Start() override;

  Vec3 m_startPos{0};
  float m_toPos = 0;
  float m_birdSpeed = 0.1f;  // Crossings a second.
  float m_alphaValue = 1;
};

// Makes a row of clouds that drift to `toPos` and come back, changed, at `createPos`.
class CloudsHandler : public AssetBundleVariantBase {
 public:
  void Describe(Fields& fields) override;
  void RemoveSprite() override;

 private:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void Place(Object& cloud, float x);

  std::shared_ptr<Template> m_cloudObject;
  std::vector<std::string> m_cloudsNames;
  std::vector<std::shared_ptr<Sprite>> m_cloudSprites;
  std::vector<Ref<Object>> m_clouds;
  float m_minYpos = 0;
  float m_maxYpos = 0;
  float m_toPos = 0;
  float m_gapBetweenClouds = 1;
  float m_createPos = 0;
  float m_cloudSpeed = 0.1f;
  int32_t m_numofClouds = 0;
};

// A single cloud, which drifts off to the left and is gone.
class CloudsScript : public Component {
  void Update() override;
};

// A shaft of light that breathes. The template binds the ends of its two curve tweens to the handlers here.
class VNBGVolumetricScript : public AssetBundleVariantBase {
 public:
  void Describe(Fields& fields) override;
  void RemoveSprite() override;
  void OnCurveTweenDone();
  void OnAlphaTweenDone();

 private:
  void OnEnable() override;
  void Start() override { OnCurveTweenDone(); }
  void Breathe(OneShotCurveTween* tween) const;

  std::shared_ptr<Sprite> m_overrideSprite;
  Material m_overrideMaterial;
  float m_fromTime = 10;
  float m_toTime = 20;
};

}  // namespace hm
