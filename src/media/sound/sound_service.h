// Every sound of the game: the music, one voice, one looping sound and any number of one-shots. Its sources
// are on the service object, so they play on until a scene switch clears them.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/services/korv_action.h"
#include "framework/services/service.h"

namespace hm {

class AudioClip;
class AudioSource;

enum class SoundOpt : int32_t { None = 0, Loop = 1, FadeOut = 2, IsDLC = 4, IsBGM = 8 };

// The voice channels, each with a stored volume.
enum class VolumeName { Isabella, Rebecca, Hannah, Ashton, Zachary, Luke, Marriane, Master, MAX };

inline constexpr std::array<std::string_view, static_cast<size_t>(VolumeName::MAX)> kVolumeNames{
    "Isabella", "Rebecca", "Hannah", "Ashton", "Zachary", "Luke", "Marriane", "Master"};

class SoundService : public CSingleton {
 public:
  static constexpr float BGM_FADEOUT_SPEED = 2;
  static constexpr int kNormalPriority = 128;

  // The keys of its stored preferences, with their prefix.
  static const std::string kMusicVolumeKey, kEffectVolumeKey, kMuteKey;
  static std::string ChannelVolumeKey(std::string_view channel);

  // Raised with the clip's name when a voice line or a one-shot has played its length.
  KorvAction PlayVoiceEndEvent;

  // Music. The piece asked for last is the one that plays.
  void playBGM(std::string_view soundName, float volume = 1, float pitch = 1, int priority = kNormalPriority);
  void stopBGM();
  void pauseBGM();
  void resumeBGM();
  bool isBGMPlaying(std::string_view soundName) const;
  // A file of the music room. Calls back with (true) once it plays, or (false) when it cannot.
  void PlaySong(std::string filename, KorvAction callback);

  void PlayVoice(std::string_view soundName, std::string_view characterName, float pitch = 1,
                 int priority = kNormalPriority);
  void StopVoice();
  bool isVoiceStillPlaying() const;
  virtual void OnPlayVoiceEnd(std::string soundName);

  // Null when there is no such sound.
  AudioSource* playLoopingSound(std::string_view soundName, float volume = 1, float pitch = 1,
                                int priority = kNormalPriority);
  void stopLoopingSound();
  // Whatever its clip.
  bool isLoopingSoundPlaying(std::string_view soundName = {}) const;

  // Calls back with (false, "playsound") at its end. False, and no call, when there is no such sound.
  bool PlayOneShot(std::string_view soundName, KorvAction callback = {}, float volume = 1, float pitch = 1,
                   int priority = kNormalPriority, SoundOpt options = SoundOpt::None);
  std::shared_ptr<AudioClip> getUIClip(std::string_view soundName) const;
  bool isUISoundPlaying(std::string_view soundName) const { return m_uiAudioDictionary.contains(soundName); }
  void clearUISound();

  // What every button sounds like.
  static void PlayClick();
  static void PlayHover();

  // Volumes. While the game is muted both read as 0, whatever is set.
  void LoadSoundSettings();
  void OnMusicVolumeChanged(float volume);
  void OnSFXVolumeChanged(float volume);
  void ToogleSounds();
  bool IsMuted() const { return m_muted; }
  float GetSoundEffectsVolume() const { return m_muted ? 0 : m_effectSoundVolume; }
  float GetBgSoundVolume() const { return m_muted ? 0 : m_bgmSoundVolume; }
  void setEffectSoundVolume(float volume) { m_effectSoundVolume = volume; }
  void setBgmSoundVolume(float volume) { m_bgmSoundVolume = volume; }

  void clear(bool clearBGM);

  AudioSource* getAudioSource() const;
  Object& getAudioPool() const { return Owner(); }

 private:
  struct Manner {
    SoundOpt options;
    float volume;
    float pitch;
    int priority;
  };

  // Makes the source on first use.
  AudioSource& PlayOn(Ref<AudioSource>& source, std::shared_ptr<AudioClip> clip, const Manner& manner);
  Routine PlayFlow(Ref<AudioSource> source);
  Routine OneShotFlow(Ref<AudioSource> source, KorvAction callback);
  Routine PlayAndFadeOut(Ref<AudioSource> source);

  Routine PlayMusic(std::string soundName, Manner manner);
  Routine PlaySongClip(std::shared_ptr<AudioClip> clip, KorvAction callback);
  Routine StartMusic(std::shared_ptr<AudioClip> clip, Manner manner);
  Routine FadeMusic(float toVolume);

  float m_effectSoundVolume = 1;
  float m_bgmSoundVolume = 1;
  bool m_muted = false;

  Ref<AudioSource> m_BGMSource;
  Ref<AudioSource> m_VoiceSource;
  Ref<AudioSource> m_LoopSource;
  std::map<std::string, Ref<AudioSource>, std::less<>> m_uiAudioDictionary;

  RoutineHandle m_VoiceFlowChecker;
  RoutineHandle playBGMEnumerator;
  std::string m_wantedMusic;
};

}  // namespace hm
