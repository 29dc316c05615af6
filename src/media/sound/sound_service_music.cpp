// The music: one piece at a time, with a fade between pieces.
#include "engine/audio/audio_source.h"
#include "engine/io/files.h"
#include "framework/assets/asset_service.h"
#include "framework/services/d.h"
#include "framework/services/local_path.h"
#include "media/sound/sound_service.h"

namespace hm {
namespace {

// A scoped enum has no | of its own, hence the casts: 1 for Loop and 8 for IsBGM make 9.
constexpr auto kMusicOptions =
    static_cast<SoundOpt>(static_cast<int32_t>(SoundOpt::Loop) | static_cast<int32_t>(SoundOpt::IsBGM));

void ReportMissingMusic(std::string_view name) {
  D::Error(fmt::format("[Warning]Service->playBGM: can't find sound {} from asset", name));
}

}  // namespace

// A piece that is not playing is loaded and started. One that is playing and was already wanted is
// left alone. The third case: A plays, B is asked for, and A is asked for again before B has
// replaced it. A is then still playing but was not the last one wanted, so it is only faded back
// up from where it is.
void SoundService::playBGM(std::string_view soundName, float volume, float pitch, int priority) {
  const bool wantedBefore = std::exchange(m_wantedMusic, soundName) == soundName;
  if (!isBGMPlaying(soundName)) {
    RestartRoutine(playBGMEnumerator, PlayMusic(m_wantedMusic, {kMusicOptions, volume, pitch, priority}));
  } else if (!wantedBefore) {
    // It was on its way out for another piece: bring it back.
    RestartRoutine(playBGMEnumerator, FadeMusic(volume));
  }
}

// The routine is stopped first, as a load or fade still under way could otherwise start or change
// the music after this. The wanted name stays, yet asking for the same piece again restarts it,
// because it no longer counts as playing.
void SoundService::stopBGM() {
  playBGMEnumerator.Stop();
  if (m_BGMSource) m_BGMSource->Stop();
}

void SoundService::pauseBGM() {
  if (m_BGMSource) m_BGMSource->Pause();
}

void SoundService::resumeBGM() {
  if (m_BGMSource) m_BGMSource->Resume();
}

bool SoundService::isBGMPlaying(std::string_view soundName) const {
  return m_BGMSource && m_BGMSource->IsPlaying() && m_BGMSource->Clip()->Name() == soundName;
}

AudioSource* SoundService::getAudioSource() const { return m_BGMSource.Get(); }

// The file is read and decoded before the music is touched, so a refused name, a missing file or a
// failed decode leaves both the current piece and the wanted name as they were.
void SoundService::PlaySong(std::string filename, KorvAction callback) {
  const std::string path = LocalPath::MusicRoomPath() + "/OGG/" + filename + ".ogg";
  D::Log(path);
  std::optional<std::string> bytes = IsSafeRelativeName(filename) ? ReadFile(path) : std::nullopt;
  if (!bytes) {
    D::Log("Directory or file does not Exist");
    return callback({false});
  }
  auto clip = AudioClip::Decode({filename, path, std::move(*bytes)});
  if (!clip) {
    ReportMissingMusic(filename);
    return callback({false});
  }
  m_wantedMusic = std::move(filename);
  RestartRoutine(playBGMEnumerator, PlaySongClip(std::move(clip), std::move(callback)));
}

// The callback comes after the fade-in, about half a second after the clip has started.
Routine SoundService::PlaySongClip(std::shared_ptr<AudioClip> clip, KorvAction callback) {
  co_await StartMusic(std::move(clip), {kMusicOptions, 1, 1, kNormalPriority});
  callback({true});
}

// The load is requested before the old piece fades out, so the two overlap and the gap between
// pieces is shorter. The old piece fades out and stops even when the new one then turns out to be
// missing.
Routine SoundService::PlayMusic(std::string soundName, Manner manner) {
  co_await NextFrame();
  const auto request = Service::Get<AssetService>().GetAsyncAsset<AudioClip>("Sounds/" + soundName);
  if (m_BGMSource && m_BGMSource->IsPlaying()) {
    co_await FadeMusic(0);
    m_BGMSource->Stop();
  }
  if (!request) {
    D::Log("ERROR TRYING TO PLAY BGM THAT DOES NOT EXIST: " + soundName);
    co_return;
  }
  while (!request->IsDone()) co_await NextFrame();
  if (auto clip = request->GetAsset()) {
    co_await StartMusic(std::move(clip), manner);
  } else {
    ReportMissingMusic(soundName);
  }
}

// The clip starts silent, and the volume asked for becomes the target of the fade.
Routine SoundService::StartMusic(std::shared_ptr<AudioClip> clip, Manner manner) {
  const float volume = std::exchange(manner.volume, 0);
  PlayOn(m_BGMSource, std::move(clip), manner);
  co_await FadeMusic(volume);
}

// The music volume and the mute switch may change on the way, so they are read at every step.
Routine SoundService::FadeMusic(float toVolume) {
  // Starting from the volume the source has now lets a fade that replaces another carry on without
  // a jump. At a speed of 2 per second it lasts about half a second. With a start of 0, a target
  // of 1 and a music volume of 0.6, the source is at 0.3 halfway.
  const float fromVolume = m_BGMSource->Volume();
  for (float t = 0; t < 1;) {
    co_await EndOfFrame();
    t += BGM_FADEOUT_SPEED * DeltaTime();
    m_BGMSource->SetVolume(m_muted ? 0 : Lerp(fromVolume, toVolume * m_bgmSoundVolume, t));
  }
}

}  // namespace hm
