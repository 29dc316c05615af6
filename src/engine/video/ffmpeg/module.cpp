// The video module: Movie on FFmpeg. It links nothing of the engine.
extern "C" {
#include <libswscale/swscale.h>
}

#include "engine/core/c_handle.h"
#include "engine/video/ffmpeg/track.h"
#include "engine/video/movie.h"

namespace hm {
namespace {

// When the picture is further behind than this, jumping to a key frame beats decoding up to it.
constexpr double kLongestCatchUp = 2;

// Read takes samples as planar floats, so any other format counts as having no sound.
bool OpenSoundTrack(Track& track, const std::string& path) {
  return track.Open(path, AVMEDIA_TYPE_AUDIO) >= 0 && track.Codec().sample_fmt == AV_SAMPLE_FMT_FLTP;
}

class MovieSound final : public SampleReader {
 public:
  explicit MovieSound(const std::string& path) : m_open(OpenSoundTrack(m_track, path)) {}

  // Writes whole frames with their channels interleaved and returns how many: room for 5 samples
  // in stereo takes 2 frames. Fewer than fit means the track has ended or cannot be decoded
  // further.
  size_t Read(std::span<float> samples) override {
    if (!m_open) return 0;
    const int channels = m_track.Codec().ch_layout.nb_channels;
    size_t frames = 0;
    // Room is checked first, so no block is decoded that could not be used yet.
    for (; (frames + 1) * channels <= samples.size() && HasFrame(); ++frames, ++m_next) {
      for (int channel = 0; channel < channels; ++channel) {
        // A block with fewer channels than the codec announced repeats its last one, so mono fills
        // both sides of stereo.
        const int plane = std::min(channel, m_block->ch_layout.nb_channels - 1);
        samples[frames * channels + channel] =
            reinterpret_cast<float*>(m_block->extended_data[plane])[m_next];
      }
    }
    return frames;
  }

  void Seek(int64_t frame) override {
    if (!m_open) return;
    const double rate = m_track.Codec().sample_rate;
    m_track.Seek(frame / rate);
    // The track lands at or before the frame asked for, and m_next skips the rest. At 48000 a
    // second, frame 48100 in a block that starts at 1 s gives 100. A block that starts later gives
    // 0.
    if (m_track.Decode(*m_block)) m_next = std::max<int64_t>(frame - m_track.TimeOf(*m_block) * rate, 0);
  }

 private:
  bool HasFrame() {
    // A skip may span blocks: 1500 with blocks of 1024 leaves 476 in the second. Before the first
    // decode the block has 0 samples, which also leads here.
    while (m_next >= m_block->nb_samples) {
      m_next -= m_block->nb_samples;
      if (!m_track.Decode(*m_block)) return false;
    }
    return true;
  }

  // Must stay above m_open, whose initialiser opens it.
  Track m_track;
  bool m_open;
  FrameHandle m_block{av_frame_alloc()};
  int64_t m_next = 0;
};

// Keeps one picture decoded ahead in m_next, as only its time tells whether m_shown is still due.
class FfmpegMovie final : public Movie {
 public:
  int Open(const std::string& path) {
    m_path = path;
    if (const int status = m_track.Open(path, AVMEDIA_TYPE_VIDEO); status < 0) return status;
    // The first picture is decoded here to fix the size that CopyPicture delivers from then on.
    m_hasNext = m_track.Decode(*m_next);
    if (!m_hasNext) return AVERROR_INVALIDDATA;
    m_size = {m_next->width, m_next->height};

    // Sound is optional: without a usable track m_sound keeps its default and opening still
    // succeeds. This track serves only to read the format; OpenSound opens another.
    if (Track sound; OpenSoundTrack(sound, path)) {
      const int rate = sound.Codec().sample_rate;
      m_sound = {rate, sound.Codec().ch_layout.nb_channels, static_cast<int64_t>(sound.Length() * rate)};
    }
    return 0;
  }

  IVec2 Size() const override { return m_size; }
  double Length() const override { return m_track.Length(); }
  SoundFormat Sound() const override { return m_sound; }
  std::unique_ptr<SampleReader> OpenSound() const override { return std::make_unique<MovieSound>(m_path); }

  bool AdvanceTo(double seconds) override {
    // With the next picture at 1 s and 10 s asked for, it is 9 behind, so decoding resumes from a
    // key frame at or before 10 s.
    if (m_hasNext && seconds - m_track.TimeOf(*m_next) > kLongestCatchUp) {
      m_track.Seek(seconds);
      m_hasNext = m_track.Decode(*m_next);
    }
    bool changed = false;
    // Until a picture has been shown, the first is taken even if its time is still to come.
    // Several may pass in one call, and the last one stays. An earlier time than before changes
    // nothing.
    while (m_hasNext && (!m_shown->data[0] || m_track.TimeOf(*m_next) <= seconds)) {
      std::swap(m_shown, m_next);
      m_hasNext = m_track.Decode(*m_next);
      changed = true;
    }
    return changed;
  }

  // Needs a picture from AdvanceTo, and room for width * height * 4 bytes. On failure the pixels
  // are left as they were.
  void CopyPicture(std::span<uint8_t> pixels) override {
    const AVFrame& frame = *m_shown;
    // The call either returns the old context or frees it and makes a new one, so ownership is
    // released to it first. Pictures that change size midway are scaled to m_size.
    m_scaler.reset(sws_getCachedContext(m_scaler.release(), frame.width, frame.height,
                                        static_cast<AVPixelFormat>(frame.format), m_size.x, m_size.y,
                                        AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!m_scaler) return;
    // The scaler writes whole vectors, past the end of a row that is not padded for them.
    if (!m_converted->data[0]) {
      // Described once; sws_scale_frame then allocates the buffer itself, and later pictures reuse
      // it.
      m_converted->format = AV_PIX_FMT_RGBA;
      m_converted->width = m_size.x;
      m_converted->height = m_size.y;
    }
    if (sws_scale_frame(m_scaler.get(), m_converted.get(), &frame) < 0) return;
    const size_t rowBytes = static_cast<size_t>(m_size.x) * 4;
    for (int row = 0; row < m_size.y; ++row) {
      // Copied by rows, because linesize may include padding that the caller's pixels do not have.
      std::copy_n(m_converted->data[0] + row * m_converted->linesize[0], rowBytes, &pixels[row * rowBytes]);
    }
  }

 private:
  std::string m_path;
  Track m_track;
  IVec2 m_size{0};
  SoundFormat m_sound;
  FrameHandle m_shown{av_frame_alloc()};
  FrameHandle m_next{av_frame_alloc()};
  FrameHandle m_converted{av_frame_alloc()};
  bool m_hasNext = false;
  CHandle<SwsContext, sws_freeContext> m_scaler;
};

}  // namespace

void HollowmereOpenMovie(const std::string& path, Movie::Opened& result) {
  // Applies to FFmpeg in the whole process.
  av_log_set_level(AV_LOG_QUIET);
  auto movie = std::make_unique<FfmpegMovie>();
  if (const int status = movie->Open(path); status < 0) {
    char reason[AV_ERROR_MAX_STRING_SIZE];
    result.error = av_make_error_string(reason, sizeof reason, status);
  } else {
    result.movie = std::move(movie);
  }
}

}  // namespace hm
