// Plays an .mp4 file into a texture. Its sound sets the pace, and pictures are decoded only for the frames
// that are drawn.
#pragma once

#include <optional>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/render/draw_layer.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/video/movie.h"

namespace hm {

class VideoPlayer : public Component, private DrawLayer {
 public:
  // Opens the file. When it cannot, Error() says why.
  bool Prepare(const std::string& path);
  const std::string& Error() const { return m_error; }

  // Null until prepared.
  const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }

  // A prepared video plays once.
  void Play();
  void Stop();
  bool IsPlaying() const { return m_playing; }
  double Time() const { return m_time; }

  float Volume() const { return m_volume; }
  void SetVolume(float volume);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  int DrawOrder() const override;
  void Draw(DrawList&) override;

  std::shared_ptr<Movie> m_movie;
  std::string m_name;
  std::string m_error;
  std::shared_ptr<Texture> m_texture;
  std::optional<Playback> m_sound;
  double m_time = 0;
  float m_volume = 1;
  bool m_playing = false;
};

}  // namespace hm
