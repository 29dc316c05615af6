// Makes every row of the scene table a component of its name, and holds the few scenes that need code of
// their own.
#include "engine/animation/clip_animation.h"
#include "engine/animation/motions.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "media/sound/sound_service.h"
#include "media/tweens/tween_transform.h"
#include "stage/scenes/illustrated_scene.h"

namespace hm {
namespace {

// Records one of two gallery ids for the same pictures, by the variation that the template sets:
// state 1 gives CGEpilogue/CGGhostKillingKylie1 for Ghost and CGEpilogue/CGHannahKillingKylie1 for
// PossessedHannah.
class CGGhostKillingKylie : public IllustratedScene {
 public:
  enum class Variation { Ghost, PossessedHannah };
  using IllustratedScene::IllustratedScene;

  void Describe(Fields& fields) override { fields("variation", variation, {"Ghost", "PossessedHannah"}); }

 private:
  std::string_view GalleryId(const SceneState& state) const override {
    return variation == Variation::Ghost ? state.galleryId : state.variantGalleryId;
  }

  Variation variation = Variation::Ghost;
};

class CGChapterSixSecurityCamera : public IllustratedScene {
 public:
  using IllustratedScene::IllustratedScene;

  void Describe(Fields& fields) override { fields("m_NoIsabella", m_NoIsabella); }

 private:
  std::string_view GalleryId(const SceneState& state) const override {
    // State 2 has no variant id and falls back on the usual one. With the flag set, state 1 gives
    // CGChapter6/CGChapterSixSecurityCameraNoIsabella2 and state 2 still
    // CGChapter6/CGChapterSixSecurityCamera3; without the test for empty, state 2 would record
    // nothing.
    return m_NoIsabella && !state.variantGalleryId.empty() ? state.variantGalleryId : state.galleryId;
  }

  bool m_NoIsabella = false;
};

class CGChapterOneGhostAtTheBackOfIsabellaOffice : public IllustratedScene {
 public:
  using IllustratedScene::IllustratedScene;

  void Describe(Fields& fields) override {
    fields("shakeAmount", shakeAmount);
    fields("shakeDuration", shakeDuration);
  }

  void changeState(int32_t state) override {
    // The table's steps for state 1 start the head turn, and the shake and the clip join it.
    IllustratedScene::changeState(state);
    if (state != 1) return;
    // The shake is equal across and up, with none in depth. A repeated state 1 uses the component
    // that the first one added.
    Owner().GetOrAddComponent<PositionShake>().Shake({shakeAmount, shakeAmount, 0},
                                                     static_cast<float>(shakeDuration));
    Ref(Owner().GetComponent<ClipAnimation>())->Play();
  }

 private:
  float shakeAmount = 0;
  int32_t shakeDuration = 0;
};

// Its rig says what follows an animation: an event with the text "anim" bears the name of the loop.
class CGChapterOneGhostSmilingIsabellaAction : public IllustratedScene {
 public:
  using IllustratedScene::IllustratedScene;

  void action_1() override {
    // The smile is not to repeat: the rig's event, handled in CharacterEvent, turns the loop on
    // again and names what follows.
    Ghost()->SetLoop(false);
    Perform(m_script.own);
  }
  void HandleEvent(int32_t, const SkeletonEvent& e) override { CharacterEvent(e); }

 private:
  void CharacterEvent(const SkeletonEvent& e) {
    // An event without text is passed over, and blanks around the word do not matter.
    if (!e.text || Trim(*e.text) != "anim") return;
    Ghost()->SetLoop(true);
    Ghost()->SetAnimationName(e.name);
  }

  Ref<SkeletonAnimation> Ghost() const { return Part("m_ghostAnimation").GetComponent<SkeletonAnimation>(); }
};

class CGChapterOneZachGivingIsabellaCinnamonRolls : public IllustratedScene {
 public:
  using IllustratedScene::IllustratedScene;

 private:
  void Start() override {
    IllustratedScene::Start();
    CinnamonMove();
  }

  // In the scene's own space, so that the ray stays with a picture that the story moves meanwhile.
  void CinnamonMove() {
    const Ref ray(Part("m_CinnamonRayTween").GetComponent<TweenMove>());
    ray->isLocalPosition = true;
    // The end is worked out from where the ray stands: from (1, 2, 0) it goes to (1.1, 2, 0).
    ray->fromPosition = ray->localPosition();
    ray->toPosition = ray->fromPosition + Vec3(0.1f, 0, 0);
    // The row's own steps enable the tween, so they come last, when both ends are set.
    Perform(m_script.own);
  }
};

// Its sounds play in every input mode, so that a loop that began is also stopped.
class CGChapterFourMarianneVideoCamera : public IllustratedScene {
 public:
  using IllustratedScene::IllustratedScene;

  void Describe(Fields& fields) override {
    fields.Required("m_staticSource", m_staticSource);
    fields.Required("m_rattleSource", m_rattleSource);
  }

  void HandleEvent(int32_t, const SkeletonEvent& e) override {
    // A name such as sfx_ghost_2 splits into sfx, ghost and 2, and the second part alone picks the
    // cue.
    const std::vector<std::string> parts = Split(e.name, '_');
    if (parts.size() < 2 || parts[0] != "sfx") return;
    const std::string& cue = parts[1];
    SoundService& sound = Service::Get<SoundService>();
    // Cues are compared whole, so ghost does not also match ghostscream or ghoststop, and at most
    // one of these tests succeeds.
    if (cue == "cameradrop") sound.PlayOneShot("CameraDropSFX");
    if (cue == "ghost") PlayLoop(*m_rattleSource, "GhostPhoneStaticSFX");
    if (cue == "ghostscream") sound.PlayOneShot("GhostWailSFX");
    // Static and rattle have a source each, so stopping one leaves the other playing.
    if (cue == "ghoststop") m_rattleSource->Stop();
    if (cue == "staticloop") PlayLoop(*m_staticSource, "BaseNoiseSFX");
    if (cue == "staticglitch1") {
      sound.PlayOneShot(engine().random().Value() <= 0.5f ? "GlitchNoise1SFX" : "GlitchNoise2SFX");
    }
    if (cue == "staticstop") m_staticSource->Stop();
  }

 private:
  // Sets the source up afresh at each start, so the loop takes the effects volume of that moment.
  static void PlayLoop(AudioSource& source, std::string_view clip) {
    const SoundService& sound = Service::Get<SoundService>();
    source.SetClip(sound.getUIClip(clip));
    source.SetVolume(sound.GetSoundEffectsVolume());
    source.SetLoop(true);
    source.Play();
  }

  Ref<AudioSource> m_staticSource, m_rattleSource;
};

// Every instance has the same function type, so the map below can hold the factories of different
// classes side by side.
template <class Scene>
std::unique_ptr<Component> Make(const SceneScript& script) {
  return std::make_unique<Scene>(script);
}

bool RegisterScenes() {
// The class's name doubles as its key and must equal the row's name. A class that is misspelt or
// not listed goes unused, and its row quietly becomes a plain IllustratedScene.
#define HM_OWN_CLASS(Class) {#Class, &Make<Class>}
  const std::map<std::string_view, decltype(&Make<IllustratedScene>)> ownClasses{
      HM_OWN_CLASS(CGGhostKillingKylie),
      HM_OWN_CLASS(CGChapterSixSecurityCamera),
      HM_OWN_CLASS(CGChapterOneGhostAtTheBackOfIsabellaOffice),
      HM_OWN_CLASS(CGChapterOneGhostSmilingIsabellaAction),
      HM_OWN_CLASS(CGChapterOneZachGivingIsabellaCinnamonRolls),
      HM_OWN_CLASS(CGChapterFourMarianneVideoCamera),
  };
#undef HM_OWN_CLASS
  for (const SceneScript& script : SceneScripts()) {
    const auto own = ownClasses.find(script.name);
    const auto make = own == ownClasses.end() ? &Make<IllustratedScene> : own->second;
    // The factory keeps a reference to the row, not a copy. That holds because SceneScripts keeps
    // its table in a static.
    RegisterComponent(std::string(script.name), [make, &script] { return make(script); });
  }
  return true;
}

// Nothing needs the value: initializing it is what registers the scenes at startup.
[[maybe_unused]] const bool kRegistered = RegisterScenes();

}  // namespace
}  // namespace hm
