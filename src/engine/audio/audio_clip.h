// A sound. It stays compressed in memory and is decoded as it plays. Shared by whatever plays it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/sample_reader.h"
#include "engine/io/asset.h"

namespace hm {

class AudioClip {
 public:
  using ReaderFactory = std::function<std::unique_ptr<SampleReader>()>;

  static constexpr std::string_view kExtensions[] = {".ogg", ".wav", ".flac"};
  static std::shared_ptr<AudioClip> Decode(AssetData data);

  // `format` has at least one frame.
  AudioClip(std::string name, SoundFormat format, ReaderFactory openReader)
      : m_name(std::move(name)), m_format(format), m_openReader(std::move(openReader)) {}

  const std::string& Name() const { return m_name; }
  const SoundFormat& Format() const { return m_format; }
  double Length() const { return static_cast<double>(m_format.frames) / m_format.rate; }

  std::unique_ptr<SampleReader> OpenReader() const { return m_openReader(); }

 private:
  std::string m_name;
  SoundFormat m_format;
  ReaderFactory m_openReader;
};

}  // namespace hm
