// A video file opened for playing. The decoder is a module of its own beside the executable, loaded with the
// first movie, because its libraries would otherwise slow every start of the game.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/sample_reader.h"
#include "engine/core/math.h"

namespace hm {

class Movie {
 public:
  struct Opened {
    std::unique_ptr<Movie> movie;
    std::string error;  // Why there is no movie.
  };

  static Opened Open(const std::string& path);

  virtual ~Movie() = default;

  virtual IVec2 Size() const = 0;
  virtual double Length() const = 0;

  // Moves forward to the picture shown at `seconds`, and says whether that is another than before.
  virtual bool AdvanceTo(double seconds) = 0;
  // As RGBA, in rows from the top.
  virtual void CopyPicture(std::span<uint8_t> pixels) = 0;

  // No frames when the movie is silent.
  virtual SoundFormat Sound() const = 0;
  virtual std::unique_ptr<SampleReader> OpenSound() const = 0;
};

// The module's one entry point.
extern "C" void HollowmereOpenMovie(const std::string& path, Movie::Opened& result);

}  // namespace hm
