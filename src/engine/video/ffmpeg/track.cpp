/*
 * Reads packets from an MP4 file and feeds those of one stream to its decoder. Open must succeed
 * before the other methods are used, since they rely on the stream and codec it sets.
 */
#include "engine/video/ffmpeg/track.h"

namespace hm {

int Track::Open(const std::string& path, AVMediaType type) {
  AVFormatContext* file = nullptr;
  // The prefix keeps a path with a colon in it from being read as a protocol.
  int status = avformat_open_input(&file, ("file:" + path).c_str(), av_find_input_format("mp4"), nullptr);
  if (status < 0) return status;
  m_file.reset(file);

  const AVCodec* decoder = nullptr;
  const int index = av_find_best_stream(file, type, -1, -1, &decoder, 0);
  if (index < 0) return index;
  m_stream = file->streams[index];
  for (unsigned i = 0; i < file->nb_streams; ++i) {
    // Spares the demuxer from delivering packets nobody decodes.
    if (file->streams[i] != m_stream) file->streams[i]->discard = AVDISCARD_ALL;
  }

  m_codec.reset(avcodec_alloc_context3(decoder));
  status = avcodec_parameters_to_context(m_codec.get(), m_stream->codecpar);
  m_codec->pkt_timebase = m_stream->time_base;
  return status < 0 ? status : avcodec_open2(m_codec.get(), decoder, nullptr);
}

double Track::Length() const { return m_stream->duration * av_q2d(m_stream->time_base); }

double Track::TimeOf(const AVFrame& frame) const {
  return frame.best_effort_timestamp * av_q2d(m_stream->time_base);
}

bool Track::Decode(AVFrame& frame) {
  for (;;) {
    const int status = avcodec_receive_frame(m_codec.get(), &frame);
    // EAGAIN means that the decoder wants more input; anything else is a frame, the end or an
    // error.
    if (status != AVERROR(EAGAIN)) return status >= 0;
    if (av_read_frame(m_file.get(), m_packet.get()) < 0) {
      // The empty packet makes the decoder hand out the frames it still holds before it reports
      // the end.
      avcodec_send_packet(m_codec.get(), nullptr);
    } else if (m_packet->stream_index == m_stream->index) {
      avcodec_send_packet(m_codec.get(), m_packet.get());
    }
    av_packet_unref(m_packet.get());
  }
}

void Track::Seek(double seconds) {
  av_seek_frame(m_file.get(), m_stream->index, static_cast<int64_t>(seconds / av_q2d(m_stream->time_base)),
                AVSEEK_FLAG_BACKWARD);
  // Drops frames from the old position, and lets decoding start again after the end was reached.
  avcodec_flush_buffers(m_codec.get());
}

}  // namespace hm
