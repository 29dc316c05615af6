/*
 * Turns the story's orders for one character into tweens, lip-sync and calls on its skeleton
 * controller. Init wires these parts together, and the other methods rely on the references it
 * sets. Movement and scale act on the character's root while the fade acts on the rig below it, so
 * they can run at the same time. Sound events travel the other way, from the skeleton controller
 * back to CharacterEvent.
 */
#include "stage/characters/vn_character_control.h"

#include "engine/audio/lip_sync.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "framework/assets/asset_service.h"
#include "framework/services/d.h"
#include "media/sound/sound_service.h"
#include "media/tweens/tween_fade.h"
#include "media/tweens/tween_transform.h"
#include "stage/characters/vn_character_skeleton_controller.h"

namespace hm {
namespace {

constexpr float kDepthPerCharacter = -0.5f;

}  // namespace

HM_COMPONENT(VNCharacterControl);

void VNCharacterControl::Describe(Fields& fields) {
  fields("renderTextureObject", m_RenderTextureObject);
  fields.Required("skeletonController", m_SkeletonController);
}

void VNCharacterControl::Init(const std::string& name, const std::string& armPose,
                              const std::string& bodyPose, const std::string& emotionPose,
                              int32_t overrideEye, int32_t count) {
  // The skeleton controller listens to the lip-sync, so that has to exist before its Init is
  // called.
  m_lipSyncController = &Owner().GetOrAddComponent<LipSync>();
  m_SkeletonController->Init(armPose, bodyPose, emotionPose, overrideEye, this, m_lipSyncController.Get());
  m_charName = name;
  // Creates the tweens, so it must come before the Fade below.
  HandleNonRenderTexture();
  // A count of 3 gives a depth of -1.5.
  transform().SetPosition({0, 0, static_cast<float>(count) * kDepthPerCharacter});
  Fade(true);
}

void VNCharacterControl::HandleNonRenderTexture() {
  // The character is drawn directly and not through a render texture, so the template's own camera
  // and texture object are switched off.
  if (Camera* const camera = Owner().GetComponentInChildren<Camera>()) camera->Owner().SetActive(false);
  if (m_RenderTextureObject) m_RenderTextureObject->SetActive(false);
  Object& rig = m_SkeletonController->Owner();
  rig.SetLayer(0);
  m_FadeScript = &rig.AddComponent<TweenFade>();
  // Kept off until Fade asks for it.
  m_FadeScript->SetEnabled(false);
  m_MoveScript = &Owner().AddComponent<TweenMove>();
  m_ScaleScript = &Owner().AddComponent<TweenScale>();
}

void VNCharacterControl::ChangeEmotion(const std::string& emotion) {
  m_SkeletonController->ChangeEmotion(emotion);
}

void VNCharacterControl::PlayAnimation(const std::string& animationName, bool /*isLooping*/) {
  m_SkeletonController->PlayOverrideAnimation(animationName);
}

void VNCharacterControl::ChangeArm(const std::string& armPose, bool isForced) {
  m_SkeletonController->ChangeArm(armPose, isForced, false);
}

void VNCharacterControl::ChangePose(const std::string& bodyPose, bool isForced) {
  m_SkeletonController->ChangePose(bodyPose, isForced);
}

void VNCharacterControl::ChangeEye(int32_t eyetype) { m_SkeletonController->OverrideEyeType(eyetype); }

void VNCharacterControl::ChangeDirection(int32_t direction) {
  if (std::exchange(m_currentDirection, direction) == direction) return;
  // Facing puts the sign on x alone, so y holds the plain size: at 0.8, facing left gives (-0.8,
  // 0.8). The turn itself is immediate.
  m_ScaleScript->setObjectScale(Facing(transform().LocalScale().y));
  // A scaling under way would turn the character back.
  if (m_ScaleScript->Enabled()) Scale(m_ScaleScript->toScale.y, m_ScaleScript->scaleSpeed, false);
}

void VNCharacterControl::Move(float speed, float posX, float posY, bool isForced) {
  const Vec3 here = transform().Position();
  // A move under way is stopped first, or it would carry on from its old course and undo a forced
  // position. The depth is kept in both branches, so the order of the characters does not change.
  m_MoveScript->SetEnabled(false);
  if (isForced) return transform().SetPosition({posX, posY, here.z});
  m_MoveScript->fromPosition = here;
  m_MoveScript->toPosition = {posX, here.y, here.z};
  m_MoveScript->DoMove(speed);
}

void VNCharacterControl::Scale(float size, float speed, bool isForced) {
  m_ScaleScript->SetEnabled(false);
  if (isForced) return m_ScaleScript->setObjectScale(Facing(size));
  // Starts from the present scale, so a new order in the middle of a scaling continues without a
  // jump.
  m_ScaleScript->fromScale = m_ScaleScript->objectScale();
  m_ScaleScript->toScale = Facing(size);
  m_ScaleScript->scaleSpeed = speed;
  m_ScaleScript->SetEnabled(true);
}

void VNCharacterControl::Fade(bool isFadeIn) {
  // Both directions use the same range from 0 to 1; isInverse alone turns it into a fade-out.
  m_FadeScript->fromAlpha = 0;
  m_FadeScript->toAlpha = 1;
  m_FadeScript->isInverse = !isFadeIn;
  m_FadeScript->ForceExecuteFade();
}

void VNCharacterControl::DestroyObject(bool isForced) {
  if (!isForced) {
    Fade(false);
    // Calls itself again as forced once the fade has had its time, so the removal below is written
    // once.
    return Invoke([this] { DestroyObject(true); }, m_FadeScript->fadeTime);
  }
  if (m_RenderTextureObject) m_RenderTextureObject->Destroy();
  Owner().Destroy();
}

void VNCharacterControl::CharacterTalk(const std::string& voiceName, int32_t overrideMouthType) {
  const auto clip = Service::Get<AssetService>().GetVoiceFileAsset(voiceName, m_charName);
  // A missing clip ends the call before the mouth type or the playing clip is touched.
  if (!clip) {
    return D::Error(fmt::format("Trying to play character voice file that does not exist. File:{}/{}",
                                m_charName, voiceName));
  }
  m_SkeletonController->OverrideMouthType(static_cast<MouthType>(overrideMouthType));
  m_lipSyncController->Play(clip);
}

void VNCharacterControl::StopTalking() { m_lipSyncController->Stop(); }

// Events without text are ignored. The name is split at each underscore and only the second word
// is used: sfx_Door plays EventSFX/Door, and so does sfx_Door_Open, so a sound's name must not
// contain an underscore.
void VNCharacterControl::CharacterEvent(const SkeletonEvent* e) {
  if (!e || !e->text) return;
  const auto words = Split(e->name, '_');
  if (words.size() >= 2 && words[0] == "sfx")
    Service::Get<SoundService>().PlayOneShot("EventSFX/" + words[1]);
}

}  // namespace hm
