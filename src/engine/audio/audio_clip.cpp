/*
 * Opens compressed sound held in memory and decodes it on demand. Decoding a clip first opens a
 * probe reader to check the sound and learn its format, then stores a factory. Every reader from
 * that factory shares the same bytes but has its own cursor and decoder.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>

#include <sndfile.h>

#include "engine/core/c_handle.h"
#include "engine/core/log.h"

namespace hm {
namespace {

constexpr int kHighestRate = 192000;
constexpr int kMostChannels = 8;

// A sound file in memory, read through libsndfile.
class FileReader final : public SampleReader {
 public:
  explicit FileReader(std::shared_ptr<const std::string> bytes) : m_bytes(std::move(bytes)) {
    SF_VIRTUAL_IO io{
        .get_filelen = [](void* self) { return Of(self).Size(); },
        .seek = [](sf_count_t by, int from, void* self) { return Of(self).MoveCursor(by, from); },
        .read = [](void* to, sf_count_t count, void* self) { return Of(self).Copy(to, count); },
        .tell = [](void* self) { return Of(self).m_cursor; }};
    // libsndfile keeps `this` for its callbacks, so a reader must stay at one address while the
    // file is open.
    m_file.reset(sf_open_virtual(&io, SFM_READ, &m_info, this));
  }

  bool IsPlayable() const {
    // SF_COUNT_MAX stands for an unknown length, which would make the clip's length meaningless.
    return m_file && m_info.frames > 0 && m_info.frames != SF_COUNT_MAX &&
           m_info.samplerate <= kHighestRate && m_info.channels <= kMostChannels;
  }

  SoundFormat Format() const { return {m_info.samplerate, m_info.channels, m_info.frames}; }

  size_t Read(std::span<float> samples) override {
    // Counts in frames, not samples: a span of 4410 floats holds 2205 stereo frames.
    return sf_readf_float(m_file.get(), samples.data(), std::ssize(samples) / m_info.channels);
  }

  void Seek(int64_t frame) override { sf_seek(m_file.get(), frame, SEEK_SET); }

 private:
  static FileReader& Of(void* self) { return *static_cast<FileReader*>(self); }
  sf_count_t Size() const { return std::ssize(*m_bytes); }

  sf_count_t MoveCursor(sf_count_t by, int from) {
    const sf_count_t origin = from == SEEK_SET ? 0 : from == SEEK_CUR ? m_cursor : Size();
    // Limits the step before adding it, so the sum cannot overflow. At 90 of 100 bytes, a step of
    // 20 ends at 100.
    return m_cursor = origin + std::clamp(by, -origin, Size() - origin);
  }

  sf_count_t Copy(void* to, sf_count_t count) {
    // The copy throws if the cursor is past the end, which MoveCursor rules out. At the end it
    // yields 0.
    const sf_count_t copied = m_bytes->copy(static_cast<char*>(to), count, m_cursor);
    m_cursor += copied;
    return copied;
  }

  std::shared_ptr<const std::string> m_bytes;
  sf_count_t m_cursor = 0;
  SF_INFO m_info{};
  // Declared last and so destroyed first, while the bytes and cursor its callbacks use still
  // exist.
  CHandle<SNDFILE, sf_close> m_file;
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(AssetData data) {
  auto bytes = std::make_shared<const std::string>(std::move(data.bytes));
  const FileReader probe(bytes);
  if (!probe.IsPlayable()) {
    LogError("{}: not a sound that can be played", data.origin);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(data.name), probe.Format(),
                                     [bytes] { return std::make_unique<FileReader>(bytes); });
}

}  // namespace hm
