/*
 * Moves birds and clouds across a sky and keeps a shaft of light changing. Birds fly by a tween
 * and wait before the next flight; clouds are moved by Update, and are either sent round again or
 * destroyed at the end. The light replays its tweens with a new random length each time. Clouds
 * and light take shared sprites by name from one asset bundle.
 */
#include "stage/effects/sky_effects.h"

#include "engine/animation/skeleton_renderer.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "framework/assets/asset_bundle_constants.h"
#include "framework/assets/asset_service.h"
#include "media/tweens/curve_tweens.h"
#include "media/tweens/tween_transform.h"

namespace hm {
namespace {

constexpr float kCloudDepth = -0.2f;

std::shared_ptr<Sprite> SharedSprite(std::string_view name) {
  return Service::Get<AssetService>().GetRegularAsset<Sprite>(AssetBundleConstants::BG_CG_SHARED, name);
}

// The target keeps the cloud's own height, so it moves only along x, and in depth until it reaches
// kCloudDepth.
Vec3 Drifted(Vec3 cloud, float toX, float distance) {
  return MoveTowards(cloud, Vec3(toX, cloud.y, kCloudDepth), distance);
}

}  // namespace

HM_COMPONENT(BirdsScript);
HM_COMPONENT(CloudsHandler);
HM_COMPONENT(CloudsScript);
HM_COMPONENT(VNBGVolumetricScript);

void BirdsScript::Describe(Fields& fields) {
  fields.Required("toPos", m_toPos);
  fields("birdSpeed", m_birdSpeed);
  fields("alphaValue", m_alphaValue);
  fields.Handler("BirdsFly", this, &BirdsScript::BirdsFly);
  fields.Handler("RepositionBirds", this, &BirdsScript::RepositionBirds);
}

void BirdsScript::Start() {
  // Stored before the first flight, which starts from it, as do all later ones.
  m_startPos = transform().LocalPosition();
  BirdsFly();
  if (auto* const rig = Owner().GetComponent<SkeletonRenderer>()) {
    rig->SetColor(rig->GetColor().WithAlpha(m_alphaValue));
  }
}

void BirdsScript::BirdsFly() {
  auto& flight = Owner().GetOrAddComponent<TweenMove>();
  flight.isLocalPosition = true;
  flight.fromPosition = m_startPos;
  // Height and depth come from the present place, so only x is given by m_toPos.
  flight.toPosition = transform().LocalPosition();
  flight.toPosition.x = m_toPos;
  flight.DoMove(m_birdSpeed);
}

void BirdsScript::RepositionBirds() {
  transform().SetLocalPosition(m_startPos);
  // The name is that of the handler registered in Describe, so the two must change together. The
  // random wait keeps the flights from following a fixed beat.
  Invoke("BirdsFly", engine().random().Range(2, 6));
}

void CloudsHandler::Describe(Fields& fields) {
  fields.Required("cloudObject", m_cloudObject);
  fields("cloudsNames", m_cloudsNames);
  fields("cloudSprites", m_cloudSprites);
  fields("minYpos", m_minYpos);
  fields("maxYpos", m_maxYpos);
  fields("toPos", m_toPos);
  fields("gapBetweenClouds", m_gapBetweenClouds);
  fields("createPos", m_createPos);
  fields("cloudSpeed", m_cloudSpeed);
  fields("numofClouds", m_numofClouds);
}

void CloudsHandler::OnEnable() {
  if (m_cloudsNames.empty()) return;
  // Names, when given, replace any sprites set directly. Clearing first keeps the list from
  // growing each time the object is enabled.
  m_cloudSprites.clear();
  for (const std::string& name : m_cloudsNames) m_cloudSprites.push_back(SharedSprite(name));
}

void CloudsHandler::Start() {
  // Without a template the condition fails at once and no clouds are made.
  for (int32_t i = 0; m_cloudObject && i < m_numofClouds; ++i) {
    Object* const cloud = engine().scene().Instantiate(*m_cloudObject, &Owner());
    if (!cloud) return;
    // Clouds start spread out from the goal: with m_toPos -10 and a gap of 5 they stand at -10, -5
    // and 0. The first is already at the goal, so the first Update sends it to m_createPos.
    Place(*cloud, m_toPos + i * m_gapBetweenClouds);
    cloud->transform().SetLocalScale(Vec3(0.5f));
    // Switched on only after it has its place, sprite and size.
    cloud->SetActive(true);
    m_clouds.emplace_back(cloud);
  }
}

void CloudsHandler::Place(Object& cloud, float x) {
  Random& random = engine().random();
  cloud.transform().SetLocalPosition({x, random.Range(m_minYpos, m_maxYpos), kCloudDepth});
  // With no sprites to choose from, the cloud keeps the look of its template.
  if (m_cloudSprites.empty()) return;
  // The size is passed as an upper bound that must stay excluded: three sprites have indexes 0 to
  // 2.
  const int32_t choice = random.Range(0, static_cast<int32_t>(m_cloudSprites.size()));
  cloud.GetOrAddComponent<SpriteRenderer>().SetSprite(m_cloudSprites[choice]);
}

void CloudsHandler::Update() {
  for (const Ref<Object>& cloud : m_clouds) {
    if (!cloud) continue;
    const Vec3 place = Drifted(cloud->transform().LocalPosition(), m_toPos, m_cloudSpeed * DeltaTime());
    cloud->transform().SetLocalPosition(place);
    // The exact comparison relies on MoveTowards landing on the target instead of passing it. The
    // cloud then gets a new height and sprite as well as its new x.
    if (place.x == m_toPos) Place(*cloud, m_createPos);
  }
}

void CloudsHandler::RemoveSprite() {
  // Only the pictures go: the clouds drift on, and Place gives each a sprite again when it comes
  // round.
  for (SpriteRenderer* const sprite : Owner().GetComponentsInChildren<SpriteRenderer>()) {
    sprite->SetSprite(nullptr);
  }
}

void CloudsScript::Update() {
  constexpr float kEnd = -1.5f, kSpeed = 0.1f;
  // World position is used here, unlike in CloudsHandler. From x = 0.5 at kCloudDepth the way is 2
  // units, which takes 20 s.
  const Vec3 place = Drifted(transform().Position(), kEnd, kSpeed * DeltaTime());
  transform().SetPosition(place);
  // A cloud that starts at or beyond the end is destroyed on its first Update.
  if (place.x <= kEnd) Owner().Destroy();
}

void VNBGVolumetricScript::Describe(Fields& fields) {
  fields("overrideSprite", m_overrideSprite);
  fields("overrideBlend", m_overrideMaterial.blend, {"alpha", "additive", "multiply"});
  fields("overrideTint", m_overrideMaterial.tint);
  fields("fromTime", m_fromTime);
  fields("toTime", m_toTime);
  fields.Handler("OnCurveTweenDone", this, &VNBGVolumetricScript::OnCurveTweenDone);
  fields.Handler("OnAlphaTweenDone", this, &VNBGVolumetricScript::OnAlphaTweenDone);
}

void VNBGVolumetricScript::OnEnable() {
  constexpr Material kLight{.blend = Blend::Additive, .tint = {0.5f, 0.5f, 0.5f, 0.5f}};
  auto& shaft = Owner().GetOrAddComponent<SpriteRenderer>();
  shaft.SetSprite(m_overrideSprite ? m_overrideSprite : SharedSprite("volumetriclight"));
  // Sprite and material are chosen by the same test, so an override blend or tint has no effect
  // without an override sprite.
  shaft.SetMaterial(m_overrideSprite ? m_overrideMaterial : kLight);
}

void VNBGVolumetricScript::OnCurveTweenDone() { Breathe(Owner().GetComponent<CurveTweenScale>()); }

void VNBGVolumetricScript::OnAlphaTweenDone() { Breathe(Owner().GetComponent<CurveTweenAlpha>()); }

void VNBGVolumetricScript::Breathe(OneShotCurveTween* tween) const {
  // An object may carry just one of the two tweens, so a missing one is passed over.
  if (!tween) return;
  // Set before Play, so that the run about to start has the new length.
  tween->setDuration(engine().random().Range(m_fromTime, m_toTime));
  tween->Play();
}

void VNBGVolumetricScript::RemoveSprite() {
  auto& shaft = Owner().GetOrAddComponent<SpriteRenderer>();
  // The material is reset too, so the additive blend does not stay on the renderer.
  shaft.SetMaterial({});
  shaft.SetSprite(nullptr);
}

}  // namespace hm
