/*
 * Shows a sprite at its native size together with a black screen, then hides both again and clears
 * the sprite.
 */
#include "story/ui/vn_focus_object_script.h"

#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "state/records/game_data.h"

namespace hm {

HM_COMPONENT(VNFocusObjectScript);

void VNFocusObjectScript::Describe(Fields& fields) {
  fields.Required("m_BlackScreen", m_BlackScreen);
  fields.Required("m_FocusObject", m_FocusObject);
}

void VNFocusObjectScript::ShowItem(std::shared_ptr<Sprite> sprite) {
  m_BlackScreen->SetActive(true);
  m_FocusObject->Owner().SetActive(true);
  m_FocusObject->SetSprite(std::move(sprite));
  m_FocusObject->SetNativeSize();
  // The scale is set on every show, so it follows the current texture quality: 2 with low-quality
  // textures, 1 otherwise.
  m_FocusObject->transform().SetLocalScale(Vec3(GameData::isLowQualityTexture() ? 2 : 1));
}

void VNFocusObjectScript::HideItem() {
  m_BlackScreen->SetActive(false);
  m_FocusObject->Owner().SetActive(false);
  m_FocusObject->SetSprite(nullptr);
}

}  // namespace hm
