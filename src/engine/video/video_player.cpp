/*
 * Opens a movie, runs its clock and copies its current picture into a texture. Prepare must come
 * before Play; from then on Update moves m_time, and Draw asks the movie for the picture at that
 * time. Stop ends the sound and the clock but keeps the movie, the texture and the time reached.
 */
#include "engine/video/video_player.h"

#include <filesystem>
#include <limits>

#include "engine/engine.h"
#include "engine/render/graphics.h"

namespace hm {

bool VideoPlayer::Prepare(const std::string& path) {
  Stop();
  auto [movie, error] = Movie::Open(path);
  m_movie = std::move(movie);
  m_name = std::filesystem::path(path).stem();
  m_error = m_movie ? "" : path + ": " + error;
  m_texture = m_movie ? Texture::Blank(m_movie->Size(), Texture::Format::Opaque) : nullptr;
  m_time = 0;
  return m_movie != nullptr;
}

void VideoPlayer::Play() {
  // m_time returns to zero only in Prepare, so once a video has advanced, Play does nothing until
  // it is prepared again.
  if (!m_movie || m_playing || m_time > 0) return;
  m_playing = true;
  if (const SoundFormat format = m_movie->Sound(); format.frames > 0) {
    m_sound.emplace(
        engine().mixer(),
        std::make_shared<AudioClip>(m_name, format, [movie = m_movie] { return movie->OpenSound(); }),
        SoundSettings{.volume = m_volume});
  }
}

void VideoPlayer::Stop() {
  m_playing = false;
  m_sound.reset();
}

void VideoPlayer::SetVolume(float volume) {
  m_volume = volume;
  if (m_sound) m_sound->settings.volume = volume;
}

void VideoPlayer::OnEnable() { engine().graphics().AddLayer(*this); }

void VideoPlayer::OnDisable() {
  Stop();
  engine().graphics().RemoveLayer(*this);
}

void VideoPlayer::Update() {
  if (!m_playing) return;
  const bool sounding = m_sound && m_sound->IsPlaying();
  // If the sound runs out at 9.5 s of a 10 s movie, frame time carries the clock on from there to
  // the end.
  m_time = sounding ? m_sound->Time() : m_time + engine().clock().UnscaledDeltaTime();
  if (!sounding && m_time >= m_movie->Length()) Stop();
}

// It draws nothing itself, but comes before whatever shows its texture.
int VideoPlayer::DrawOrder() const { return std::numeric_limits<int>::min(); }

void VideoPlayer::Draw(DrawList&) {
  if (m_movie && m_movie->AdvanceTo(m_time)) m_movie->CopyPicture(m_texture->Edit());
}

}  // namespace hm
