/*
 * Changes backgrounds when the story gives them a state number. changeState stores the number and
 * passes it to the background's own Show, which ignores numbers it has no action for. The haunted
 * rooms share Lunge and PlaceGhost, so that their Show picks among ready-made effects. Two rooms
 * also record a gallery id when they change.
 */
#include "stage/scenes/background_scripts.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "media/tweens/curve_tweens.h"
#include "media/tweens/tween_fade.h"
#include "media/tweens/tween_transform.h"
#include "state/game_utility.h"
#include "state/records/game_data.h"

namespace hm {
namespace {

constexpr Color kDarkened{40 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1};

void RecordInGallery(std::string_view id) {
  GameData& data = GameUtility::GetGameData();
  // Entering the state again leaves an existing record alone.
  if (!data.isGalleryUnlocked(id)) data.setGalleryUnlocked(id);
}

}  // namespace

HM_COMPONENT(VNBGAtticScript);
HM_COMPONENT(VNBGMansionKitchenDark);
HM_COMPONENT(VNBGBasementElevator);
HM_COMPONENT(VNBGMansionExteriorNight);
HM_COMPONENT(VNBGMansionScript);
HM_COMPONENT(VNBGMansionStudy);
HM_COMPONENT(VNBGMansionWineCellar);

void ScriptedBackground::changeState(int32_t state) {
  // Stored before Show, because Show may change the state again: VNBGMansionScript gets 1 and
  // calls changeState(0), and storing afterwards would put the 1 back.
  m_state = state;
  Show(state);
}

void HauntedBackground::Describe(Fields& fields) {
  fields.Required("ghost", m_ghost);
  fields.Required("ghostAnimation", m_ghostAnimation);
  fields.Required("bloodVignette", m_BloodVignette);
  fields.Required("redTransition", m_RedTransition);
  fields.Required("background", m_Background);
}

// The vignette is left as the template has it; VNBGMansionKitchenDark hides it in a Start of its
// own.
void HauntedBackground::Start() {
  m_ghost->SetActive(false);
  m_RedTransition->Owner().SetActive(false);
}

void HauntedBackground::PlaceGhost(Vec2 position, float scale, std::string_view animation) {
  m_ghost->SetActive(true);
  m_ghost->transform().SetLocalPosition(Vec3(position, 0));
  m_ghost->transform().SetLocalScale({scale, scale, 0});
  m_ghostAnimation->SetAnimation(0, animation, true);
}

void HauntedBackground::Lunge() {
  PlaceGhost({0.08f, -4.2f}, 0.1221736f, "04Scare");
  m_BloodVignette->SetActive(true);
  m_RedTransition->Owner().SetActive(true);
  m_RedTransition->SetEnabled(true);
  // The picture stays dark in later states, since nothing else here sets its colour.
  m_Background->SetColor(kDarkened);
}

void VNBGAtticScript::Show(int32_t state) {
  if (state == 1) Lunge();
  // PlaceGhost also makes the ghost active, so she returns even if state 3 had hidden her.
  if (state == 2) PlaceGhost({0.08f, -0.49f}, 0.028f, "00Idle");
  if (state == 3) m_ghost->SetActive(false);
  if (state == 2 || state == 3) m_BloodVignette->SetActive(false);
}

void VNBGMansionKitchenDark::Describe(Fields& fields) {
  // The base binds the ghost, the vignette and the rest that Lunge uses, so an override has to
  // call it.
  HauntedBackground::Describe(fields);
  fields.Required("window", m_Window);
}

void VNBGMansionKitchenDark::Start() {
  HauntedBackground::Start();
  m_BloodVignette->SetActive(false);
}

void VNBGMansionKitchenDark::Show(int32_t state) {
  if (state != 1) return;
  Lunge();
  m_Window->SetColor(kDarkened);
}

void VNBGBasementElevator::Describe(Fields& fields) {
  fields.Required("doorRight", m_DoorRight);
  fields.Required("doorLeft", m_DoorLeft);
}

void VNBGBasementElevator::Show(int32_t state) {
  // Without this test any other number would run the doors as if to open, since isInverse is true
  // just for 2.
  if (state != 1 && state != 2) return;
  for (const Ref<TweenMove>& door : {m_DoorRight, m_DoorLeft}) {
    // One tween serves both ways, so the direction is set before the move starts.
    door->isInverse = state == 2;
    door->DoMove(1);
  }
}

void VNBGMansionExteriorNight::Describe(Fields& fields) {
  fields.Required("rainObject", m_RainObject);
  fields.Required("fogObject", m_FogObject);
}

void VNBGMansionExteriorNight::Show(int32_t state) {
  if (state != 1) return;
  m_RainObject->SetActive(true);
  m_FogObject->SetActive(true);
}

void VNBGMansionScript::Describe(Fields& fields) {
  fields.Required("mainLight", m_mainLight);
  fields.Required("ghostLight", m_ghostLight);
}

void VNBGMansionScript::Show(int32_t state) {
  if (state != 1) return;
  m_ghostLight->Play();
  // The nested call ends at once, since Show returns for 0, and it leaves m_state at 0.
  changeState(0);
}

Routine VNBGMansionScript::mainFlash() {
  while (true) {
    m_mainLight->Play();
    // The wait covers the flash and two seconds more: with a flash of 3 seconds, one starts every
    // 5. The loop has no end of its own and runs until the routine is stopped.
    co_await Seconds(m_mainLight->duration() + 2);
  }
}

void VNBGMansionStudy::Describe(Fields& fields) { fields.Required("mirror", m_mirror); }

void VNBGMansionStudy::Show(int32_t state) {
  if (state != 1) return;
  m_mirror->SetActive(false);
  RecordInGallery("MansionStudyDayNoMirror");
}

void VNBGMansionWineCellar::Describe(Fields& fields) {
  fields.Required("mirror", m_mirror);
  fields.Required("particles", m_particles);
  fields.Required("cobWebs", m_cobWebs);
}

void VNBGMansionWineCellar::Show(int32_t state) {
  if (state != 1) return;
  m_mirror->SetActive(true);
  m_particles->SetActive(false);
  m_cobWebs->SetActive(false);
  RecordInGallery("MansionWineCellarMirror");
}

}  // namespace hm
