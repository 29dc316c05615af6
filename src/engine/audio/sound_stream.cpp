/*
 * Plays a clip through one OpenAL source and a ring of buffers, each holding about an eighth of a
 * second. Feed, called every frame, takes back the buffers already heard and refills a few through
 * QueueBuffer. m_firstQueuedFrame follows the front of the queue, from which Position works out
 * what is being heard. The device's context must be current throughout.
 */
#include "engine/audio/sound_stream.h"

#include <AL/alext.h>

namespace hm {
namespace {

// With 16 buffers the sound outlasts a frame of two seconds; filling them by threes keeps a start cheap.
constexpr int kBuffersPerSecond = 8;
constexpr int kBuffersPerFeed = 3;

ALint SourceValue(ALuint source, ALenum name) {
  ALint value = 0;
  alGetSourcei(source, name, &value);
  return value;
}

}  // namespace

// OpenAL places only mono sound in space, hence one channel for a spatial stream. The extra frame
// makes up for the integer division: 44100 / 8 gives 5512, so a piece is 5513 frames.
SoundStream::SoundStream(std::shared_ptr<const AudioClip> clip, double startSeconds, bool spatial)
    : m_clip(std::move(clip)),
      m_reader(m_clip->OpenReader()),
      m_channels(spatial ? 1 : 2),
      m_firstQueuedFrame(static_cast<int64_t>(startSeconds * m_clip->Format().rate)),
      m_decoded(static_cast<size_t>(m_clip->Format().rate / kBuffersPerSecond + 1) *
                m_clip->Format().channels) {
  if (m_firstQueuedFrame > 0) m_reader->Seek(m_firstQueuedFrame);
  alGenSources(1, &m_source);
  alGenBuffers(static_cast<ALsizei>(m_buffers.size()), m_buffers.data());
  m_freeBuffers.assign(m_buffers.begin(), m_buffers.end());
  // Positions arrive as the listener sees them, so the source is relative to the listener.
  alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcei(m_source, AL_DIRECT_CHANNELS_SOFT, !spatial);
}

SoundStream::~SoundStream() {
  // The source goes first, because a buffer still queued on one cannot be deleted.
  alDeleteSources(1, &m_source);
  alDeleteBuffers(static_cast<ALsizei>(m_buffers.size()), m_buffers.data());
}

void SoundStream::Feed(const SoundSettings& settings) {
  Apply(settings);
  // Asked first: a source that ran dry after the reclaiming would start over with buffers already heard.
  const bool idle = SourceValue(m_source, AL_SOURCE_STATE) != AL_PLAYING;
  ReclaimPlayedBuffers();
  int queued = 0;
  while (queued < kBuffersPerFeed && !m_freeBuffers.empty() && QueueBuffer(settings.loop)) ++queued;
  // Only an idle source is started: playing one that already plays would send it back to the front
  // of its queue.
  if (idle && queued > 0) alSourcePlay(m_source);
}

void SoundStream::FadeOut() { alSourcef(m_source, AL_GAIN, 0); }

std::optional<double> SoundStream::Position() const {
  // Read before the state: a stopped source reports offset 0, and asked the other way round, one
  // stopping in between would pass that off as its position.
  const int64_t frame = m_firstQueuedFrame + SourceValue(m_source, AL_SAMPLE_OFFSET);
  if (SourceValue(m_source, AL_SOURCE_STATE) != AL_PLAYING) return std::nullopt;
  // The count runs on through every loop: frame 250000 of a clip of 100000 is frame 50000.
  return static_cast<double>(frame % m_clip->Format().frames) / m_clip->Format().rate;
}

void SoundStream::Apply(const SoundSettings& settings) {
  alSourcef(m_source, AL_GAIN, Clamp01(settings.volume));
  alSourcef(m_source, AL_PITCH, settings.pitch);
  if (m_channels != 1) return;
  // OpenAL's listener looks along negative z, so a sound 5 ahead goes to -5.
  alSource3f(m_source, AL_POSITION, settings.position.x, settings.position.y, -settings.position.z);
  alSourcef(m_source, AL_REFERENCE_DISTANCE, settings.minDistance);
  alSourcef(m_source, AL_MAX_DISTANCE, settings.maxDistance);
}

void SoundStream::ReclaimPlayedBuffers() {
  for (ALint played = SourceValue(m_source, AL_BUFFERS_PROCESSED); played > 0; --played) {
    ALuint buffer = 0;
    ALint bytes = 0;
    alSourceUnqueueBuffers(m_source, 1, &buffer);
    alGetBufferi(buffer, AL_SIZE, &bytes);
    // Bytes back to clip frames: 44096 bytes of stereo floats are 5512 frames.
    m_firstQueuedFrame += bytes / (m_channels * sizeof(float));
    m_freeBuffers.push_back(buffer);
  }
}

bool SoundStream::QueueBuffer(bool loop) {
  const SoundFormat& format = m_clip->Format();
  size_t frames = m_reader->Read(m_decoded);
  // Tries once more from the start; a clip without any frames then ends here instead of looping
  // forever.
  if (frames == 0 && loop) {
    m_reader->Seek(0);
    frames = m_reader->Read(m_decoded);
  }
  if (frames == 0) return false;

  m_converted.clear();
  for (size_t frame = 0; frame < frames; ++frame) {
    const float left = m_decoded[frame * format.channels];
    const float right = format.channels > 1 ? m_decoded[frame * format.channels + 1] : left;
    if (m_channels == 1) {
      // The mean, not the sum, keeps two full channels within range.
      m_converted.push_back((left + right) / 2);
    } else {
      m_converted.insert(m_converted.end(), {left, right});
    }
  }
  // The caller has checked that a buffer is free.
  const ALuint buffer = m_freeBuffers.back();
  m_freeBuffers.pop_back();
  alBufferData(buffer, m_channels == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32,
               m_converted.data(), static_cast<ALsizei>(m_converted.size() * sizeof(float)), format.rate);
  alSourceQueueBuffers(m_source, 1, &buffer);
  return true;
}

}  // namespace hm
