// One stream of a video file, decoded frame by frame. Picture and sound each read the file for themselves.
#pragma once

#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace hm {

// FFmpeg releases a handle through a pointer to it.
template <auto Release>
struct AvReleaser {
  template <class T>
  void operator()(T* handle) const {
    Release(&handle);
  }
};

template <class T, auto Release>
using AvHandle = std::unique_ptr<T, AvReleaser<Release>>;

using FrameHandle = AvHandle<AVFrame, av_frame_free>;

class Track {
 public:
  // Returns a negative FFmpeg error code when the file has no such stream that can be decoded.
  int Open(const std::string& path, AVMediaType type);

  const AVCodecContext& Codec() const { return *m_codec; }
  double Length() const;
  double TimeOf(const AVFrame& frame) const;

  // False at the end. Damaged packets are passed over.
  bool Decode(AVFrame& frame);

  // Goes to the last key frame that is not after `seconds`.
  void Seek(double seconds);

 private:
  AvHandle<AVFormatContext, avformat_close_input> m_file;
  AvHandle<AVCodecContext, avcodec_free_context> m_codec;
  AvHandle<AVPacket, av_packet_free> m_packet{av_packet_alloc()};
  AVStream* m_stream = nullptr;
};

}  // namespace hm
