/*
 * Shows one picture at a time over the whole screen. Each viewer's Init loads its asset and ends
 * in either FadeIn or Fail, and Update closes the popup on the next tap. Two viewers hand a sprite
 * to an element of the popup. GalleryFullScreenScript instead builds a scene object far from the
 * stage, sees it through its own camera, and derives the camera's switch and the curtain from the
 * fade's alpha each frame.
 */
#include "extras/gallery/gallery_viewers.h"

#include <fmt/format.h>

#include "engine/animation/skeleton_renderer.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/assets/asset_service.h"
#include "media/tweens/tween_fade.h"
#include "stage/scenes/vn_background_control.h"
#include "story/ui/vn_focus_object_script.h"

namespace hm {
namespace {

// Far from whatever the scene under the viewer has on its stage.
constexpr float kStageOffset = 10000;
constexpr float kCameraDistance = 10;

void SetLayerOfAll(Object& object, int layer) {
  object.SetLayer(layer);
  for (const auto& child : object.Children()) SetLayerOfAll(*child, layer);
}

// Templates are built in, but their pictures come with a chapter's download.
bool LacksPictures(const Object& scene) {
  // Only live layers count: one that is switched off may lack its picture without the scene being
  // refused.
  return std::ranges::any_of(scene.GetComponentsInChildren<SpriteRenderer>(),
                             [](auto* layer) { return layer->Live() && !layer->GetSprite(); }) ||
         std::ranges::any_of(scene.GetComponentsInChildren<SkeletonRenderer>(),
                             [](auto* layer) { return layer->Live() && !layer->Rig(); });
}

}  // namespace

HM_COMPONENT(GalleryFullScreenScript);
HM_COMPONENT(GalleryFocusObjectFullScreen);
HM_COMPONENT(EndingFullscreenScript);

void GalleryFullScreenScript::Describe(Fields& fields) {
  FadingPopup::Describe(fields);
  fields.Required("m_camera", m_camera);
  fields.Required("m_curtain", m_curtain);
}

void GalleryFullScreenScript::Init(std::string_view resourcePath, float posX, float posY,
                                   std::string_view action, VNGalleryItem::VNGalleryItemType itemType) {
  // Without a slash this is npos, and npos + 1 wraps to 0 below, so the whole path is the name;
  // "a/b/hall" gives "hall".
  const size_t slash = resourcePath.rfind('/');
  if (itemType == VNGalleryItem::VNGalleryItemType::BACKGROUNDS && slash == std::string_view::npos) {
    return Fail(fmt::format("NOT A VALID PATH FOR ASSET: {}", resourcePath));
  }
  // Not GetBackgroundAssets, which would put a black screen in place of a missing background.
  const auto source =
      Service::Get<AssetService>().LoadFromResource("BGCGTemplates/", resourcePath.substr(slash + 1));
  if (!source || !InstantiateAsset(*source, posX, posY, action)) {
    return Fail(fmt::format("The gallery cannot show {}", resourcePath));
  }
  m_camera->transform().SetPosition({kStageOffset, 0, -kCameraDistance});
  // One below the popup's own canvas, so that the canvas is drawn over the camera's picture.
  m_camera->SetDepth(Ref(Owner().GetComponentInChildren<Canvas>())->DrawOrder() - 1);
  FadeIn();
}

bool GalleryFullScreenScript::InstantiateAsset(const Template& source, float posX, float posY,
                                               std::string_view action) {
  // Stored before the checks, so OnDestroy also removes an object that is refused here.
  currentObject = engine().scene().Instantiate(source);
  if (!currentObject || LacksPictures(*currentObject)) return false;

  SetLayerOfAll(*currentObject, m_camera->Owner().Layer());
  Transform& place = currentObject->transform();
  // The template's own position is kept and shifted: with posX 3 the scene moves 10003 along x
  // while the camera stays at 10000.
  place.SetPosition(place.Position() + Vec3(kStageOffset + posX, posY, 0));
  auto& control = currentObject->GetOrAddComponent<VNBackgroundControl>();
  // An action that is not a number leaves the control in the state it starts with.
  if (const auto state = ParseInt(action)) control.EnterState(*state);
  return true;
}

void GalleryFullScreenScript::Update() {
  if (engine().input().PointerPressed()) ClosePopup();
}

// A camera's picture cannot be faded, so the fade goes through black and the camera is switched at its
// middle.
void GalleryFullScreenScript::LateUpdate() {
  // At alpha 0.25 the camera is off and the curtain half opaque; at 0.5 the curtain is fully
  // opaque, which hides the switch; at 1 it is clear.
  const float shown = m_fadeScript->alpha();
  m_camera->SetEnabled(shown > 0.5f);
  m_curtain->SetAlpha(1 - std::abs(2 * shown - 1));
}

void GalleryFullScreenScript::OnDestroy() {
  // The object was made without the popup as its parent, so it has to be destroyed separately.
  if (currentObject) currentObject->Destroy();
}

void GalleryFocusObjectFullScreen::Describe(Fields& fields) {
  FadingPopup::Describe(fields);
  fields.Required("m_FocusObjectScript", m_FocusObjectScript);
}

void GalleryFocusObjectFullScreen::Init(std::string_view resourcePath) {
  auto picture = Service::Get<AssetService>().GetRegularAsset<Sprite>("itemsprites", resourcePath);
  if (!picture) return Fail(fmt::format("The gallery cannot show {}", resourcePath));
  m_FocusObjectScript->ShowItem(std::move(picture));
  FadeIn();
}

void GalleryFocusObjectFullScreen::Update() {
  if (engine().input().PointerReleased()) ClosePopup();
}

void EndingFullscreenScript::Describe(Fields& fields) {
  FadingPopup::Describe(fields);
  fields.Required("m_image", m_image);
}

void EndingFullscreenScript::Init(std::string_view resourcePath) {
  m_image->SetSprite(Service::Get<AssetService>().GetRegularAsset<Sprite>("endings", resourcePath));
  // The sprite is read back from the image, so a failed load, which leaves none, ends in Fail.
  m_image->GetSprite() ? FadeIn() : Fail("Failed to load Ending CG");
}

void EndingFullscreenScript::Update() {
  if (engine().input().PointerPressed()) ClosePopup();
}

}  // namespace hm
