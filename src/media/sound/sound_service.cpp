// Voices, effects and volumes.
#include "media/sound/sound_service.h"

#include <cmath>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/io/preferences.h"
#include "framework/assets/asset_bundle_constants.h"
#include "framework/assets/asset_service.h"
#include "framework/services/d.h"
#include "framework/services/game_constants.h"
#include "framework/services/option_values.h"
#include "framework/utilities/enums.h"

namespace hm {
namespace {

float ChannelVolume(std::string_view channel) {
  return OptionValue(Runtime::GetPreferences(), SoundService::ChannelVolumeKey(channel), 1);
}

}  // namespace

const std::string SoundService::kMusicVolumeKey = PrefKey("BGMVolume");
const std::string SoundService::kEffectVolumeKey = PrefKey("SoundVolume");
const std::string SoundService::kMuteKey = PrefKey("Mute");

std::string SoundService::ChannelVolumeKey(std::string_view channel) {
  return PrefKey("VolumeName_").append(channel);
}

// A missing clip returns before anything is touched, so the line now playing goes on. Otherwise
// the one voice source is taken over by the new line, and the wait in PlayFlow is started afresh
// for the new clip.
void SoundService::PlayVoice(std::string_view soundName, std::string_view characterName, float pitch,
                             int priority) {
  auto clip = Service::Get<AssetService>().GetVoiceFileAsset(soundName, characterName);
  if (!clip) {
    return D::Warn(fmt::format("[Warning]Service->playVoice: can't find sound {} from asset", soundName));
  }
  // The outgoing line is reported under its own name, so this must come before PlayOn puts the new
  // clip on the source.
  if (m_VoiceSource) OnPlayVoiceEnd(m_VoiceSource->Clip()->Name());

  // The character's channel is scaled by the Master channel: 0.5 for the character and 0.8 for
  // Master give 0.4. Both are read here once, when the line starts.
  const float volume = m_muted ? 0 : ChannelVolume(characterName) * ChannelVolume("Master");
  PlayOn(m_VoiceSource, std::move(clip), {SoundOpt::None, volume, pitch, priority});
  RestartRoutine(m_VoiceFlowChecker, PlayFlow(m_VoiceSource));
}

// Only the source stops. The routine in m_VoiceFlowChecker goes on waiting, so PlayVoiceEndEvent
// still comes when the clip's length has passed.
void SoundService::StopVoice() {
  if (m_VoiceSource) m_VoiceSource->Stop();
}

bool SoundService::isVoiceStillPlaying() const { return m_VoiceSource && m_VoiceSource->IsPlaying(); }

void SoundService::OnPlayVoiceEnd(std::string soundName) { PlayVoiceEndEvent({std::move(soundName)}); }

// All looping sounds share m_LoopSource, so a new one replaces the one before it, and the pointer
// returned is to that shared source. The given volume is a share of the effects volume: 0.4 at an
// effects volume of 0.5 plays at 0.2.
AudioSource* SoundService::playLoopingSound(std::string_view soundName, float volume, float pitch,
                                            int priority) {
  auto clip = getUIClip(soundName);
  if (!clip) {
    D::Warn(fmt::format("[Warning]Service->playLoopingSound: can't find sound {} from asset", soundName));
    return nullptr;
  }
  return &PlayOn(m_LoopSource, std::move(clip),
                 {SoundOpt::Loop, GetSoundEffectsVolume() * volume, pitch, priority});
}

void SoundService::stopLoopingSound() {
  if (m_LoopSource) m_LoopSource->Stop();
}

bool SoundService::isLoopingSoundPlaying(std::string_view) const {
  return m_LoopSource && m_LoopSource->IsPlaying();
}

// Only FadeOut is looked at in the options. The source is not set to loop whatever they say,
// because OneShotFlow destroys it after one length of the clip.
bool SoundService::PlayOneShot(std::string_view soundName, KorvAction callback, float volume, float pitch,
                               int priority, SoundOpt options) {
  const auto clip = getUIClip(soundName);
  if (!clip) return false;
  // Starting from an empty reference makes PlayOn add a new source, which lets one-shots overlap
  // each other.
  Ref<AudioSource> source;
  PlayOn(source, clip, {SoundOpt::None, GetSoundEffectsVolume() * volume, pitch, priority});
  m_uiAudioDictionary.emplace(clip->Name(), source);
  // The fade takes its starting volume and its length from the source, so it can start only after
  // PlayOn has set both.
  if (FlagsHelper::IsSet(options, SoundOpt::FadeOut)) StartRoutine(PlayAndFadeOut(source));
  StartRoutine(OneShotFlow(source, std::move(callback)));
  return true;
}

std::shared_ptr<AudioClip> SoundService::getUIClip(std::string_view soundName) const {
  return Service::Get<AssetService>().GetRegularAsset<AudioClip>(AssetBundleConstants::SOUNDS, soundName);
}

// The map is emptied before the sources are stopped. Their OneShotFlow routines run on, and it is
// those that destroy the sources and call back.
void SoundService::clearUISound() {
  for (const auto& [name, source] : std::exchange(m_uiAudioDictionary, {})) source->Stop();
}

void SoundService::PlayClick() { Service::Get<SoundService>().PlayOneShot("MouseButtonClick"); }

void SoundService::PlayHover() { Service::Get<SoundService>().PlayOneShot("MouseHoverButton", {}, 0.35f); }

// This only refreshes the fields. Sources that are already playing keep their volume until
// OnMusicVolumeChanged or OnSFXVolumeChanged passes the new one on.
void SoundService::LoadSoundSettings() {
  const Preferences& prefs = Runtime::GetPreferences();
  m_muted = prefs.GetInt(kMuteKey) == 1;
  m_effectSoundVolume = OptionValue(prefs, kEffectVolumeKey);
  m_bgmSoundVolume = OptionValue(prefs, kMusicVolumeKey);
}

// The volume is stored even while the game is muted, when the source gets 0. A fade under way
// reads the stored value at its next step.
void SoundService::OnMusicVolumeChanged(float volume) {
  m_bgmSoundVolume = volume;
  if (m_BGMSource) m_BGMSource->SetVolume(GetBgSoundVolume());
}

void SoundService::OnSFXVolumeChanged(float volume) {
  m_effectSoundVolume = volume;
  for (AudioSource* source : Owner().GetComponentsInChildren<AudioSource>()) {
    if (m_BGMSource != source) source->SetVolume(GetSoundEffectsVolume());
  }
}

// A stored 1 becomes 0, and anything else becomes 1. The settings are reloaded before the two
// volume calls, since those read m_muted to choose between 0 and the stored volume. The reload
// also replaces volumes that were set but not stored.
void SoundService::ToogleSounds() {
  Preferences& prefs = Runtime::GetPreferences();
  prefs.SetInt(kMuteKey, prefs.GetInt(kMuteKey) != 1);
  LoadSoundSettings();
  OnMusicVolumeChanged(m_bgmSoundVolume);
  OnSFXVolumeChanged(m_effectSoundVolume);
  D::Log(fmt::format("Is it mute? {}", prefs.GetInt(kMuteKey)));
}

void SoundService::clear(bool clearBGM) {
  StopVoice();
  clearUISound();
  stopLoopingSound();
  if (clearBGM && m_BGMSource) m_BGMSource->Stop();
}

// The voice, loop and music sources are used again and again, so each setting is written anew; a
// value left out here would linger from the clip before. A source made here is put into the
// caller's reference, which is how it is found the next time.
AudioSource& SoundService::PlayOn(Ref<AudioSource>& source, std::shared_ptr<AudioClip> clip,
                                  const Manner& manner) {
  if (!source) source = Owner().AddComponent<AudioSource>();
  source->SetLoop(FlagsHelper::IsSet(manner.options, SoundOpt::Loop));
  source->SetVolume(manner.volume);
  source->SetPitch(manner.pitch);
  source->SetPriority(manner.priority);
  source->SetClip(std::move(clip));
  source->Play();
  return *source;
}

// Runs for the clip's length even when the sound is stopped sooner.
Routine SoundService::PlayFlow(Ref<AudioSource> source) {
  // Holding the clip keeps its name and length at hand even if the source is destroyed or given
  // another clip during the wait.
  const std::shared_ptr<AudioClip> clip = source->Clip();
  co_await NextFrame();
  co_await Seconds(static_cast<float>(clip->Length()));
  m_uiAudioDictionary.erase(clip->Name());
  OnPlayVoiceEnd(clip->Name());
}

// PlayFlow has dropped the dictionary entry by the time the source is destroyed, and the callback
// comes last, after both.
Routine SoundService::OneShotFlow(Ref<AudioSource> source, KorvAction callback) {
  co_await PlayFlow(source);
  source->Destroy();
  callback({false, "playsound"});
}

// The volume follows the first quarter of a cosine, slow at first and reaching 0 at the clip's
// end. For a 4 second clip the rate is 0.25, so at 2 seconds the angle is 45 degrees and about
// 0.71 of the starting volume is left. The source is tested at every step because OneShotFlow may
// have destroyed it since the last frame.
Routine SoundService::PlayAndFadeOut(Ref<AudioSource> source) {
  const float volume = source->Volume();
  const double quarterTurnsPerSecond = 1 / source->Clip()->Length();
  while (source && source->IsPlaying()) {
    source->SetVolume(volume * std::cos(source->Time() * quarterTurnsPerSecond * std::numbers::pi / 2));
    co_await NextFrame();
  }
}

}  // namespace hm
