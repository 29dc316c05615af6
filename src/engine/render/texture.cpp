#include "engine/render/texture.h"

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <utility>

#include "engine/core/log.h"

namespace hm {
namespace {

uint64_t NewStamp() {
  static std::atomic<uint64_t> s_last;
  return ++s_last;
}

// Pictures in decoding, and decoded pictures that wait to be taken up, hold memory that adds up, since all
// the pictures of a new screen start at once: a limit on those pixels keeps them within a budget. A picture
// over the limit goes alone. One that someone waits for, or that is given up, goes at once if it is small;
// a large one waits only for room that pictures still being decoded hold, since they leave on their own,
// never for room that decoded ones hold until they are taken: two large pictures decoded side by side would
// hold all their working memory at once.
class DecodingRoom {
 public:
  static constexpr size_t kBytes = 24 << 20, kSmallBytes = kBytes / 8;

  // Set when the picture is needed now, so that it waits for no room that only its taker could free.
  using Urgency = std::shared_ptr<std::atomic<bool>>;

  // Holds a share of the room for as long as it lives.
  class Share {
   public:
    Share(DecodingRoom& room, size_t bytes, const std::atomic<bool>& urgent) : m_room(&room), m_bytes(bytes) {
      room.Enter(bytes, urgent);
    }
    ~Share() {
      if (!m_room) return;
      Decoded();
      m_room->Leave(m_bytes);
    }
    Share(Share&& other) noexcept
        : m_room(std::exchange(other.m_room, nullptr)),
          m_bytes(other.m_bytes),
          m_decoding(std::exchange(other.m_decoding, false)) {}
    Share& operator=(Share&&) = delete;

    // Its pixels are decoded, and now wait to be taken.
    void Decoded() {
      if (std::exchange(m_decoding, false)) m_room->Decoded(m_bytes);
    }

   private:
    DecodingRoom* m_room;
    size_t m_bytes;
    bool m_decoding = true;
  };

  void Hurry(std::atomic<bool>& urgent) {
    {
      const std::lock_guard lock(m_mutex);
      urgent = true;
    }
    m_left.notify_all();
  }

 private:
  void Enter(size_t bytes, const std::atomic<bool>& urgent) {
    std::unique_lock lock(m_mutex);
    m_left.wait(lock, [&] {
      return m_taken == 0 || m_taken + bytes <= kBytes ||
             (urgent && (bytes <= kSmallBytes || m_decoding == 0 || m_decoding + bytes <= kBytes));
    });
    m_taken += bytes;
    m_decoding += bytes;
  }

  void Decoded(size_t bytes) {
    {
      const std::lock_guard lock(m_mutex);
      m_decoding -= bytes;
    }
    m_left.notify_all();
  }

  void Leave(size_t bytes) {
    {
      const std::lock_guard lock(m_mutex);
      m_taken -= bytes;
    }
    m_left.notify_all();
  }

  std::mutex m_mutex;
  std::condition_variable m_left;
  size_t m_taken = 0;
  size_t m_decoding = 0;  // of `m_taken`, what pictures still being decoded hold
};

// How much larger than its decoded scale a picture may be shown: a little costs no sharpness that shows, and
// a picture that breathes is not decoded again each breath.
constexpr float kSlack = 1.05f;

DecodingRoom& TheDecodingRoom() {
  static DecodingRoom s_room;
  return s_room;
}

void ReportDamage(std::string_view name) { LogError("{}: damaged, or no PNG or WebP picture", name); }

void Premultiply(Bitmap& bitmap) {
  for (Pixel& pixel : bitmap.Pixels()) {
    const auto scale = [&](uint8_t channel) { return uint8_t((channel * pixel.a + 127) / 255); };
    if (pixel.a != 255) pixel = {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
  }
}

// Every pixel that the picture covers at that scale.
IVec2 AtScale(IVec2 size, float scale) { return glm::max(IVec2(glm::ceil(Vec2(size) * scale)), IVec2(1)); }

// The texture coordinates of `area`, a rectangle of pixels.
Rect PixelsToUv(const Texture::Region& area, IVec2 size) {
  return {Vec2(area.origin) / Vec2(size), Vec2(area.origin + area.size) / Vec2(size)};
}

// Within `area` of the bitmap.
Rect FindVisibleBounds(const Bitmap& bitmap, const Texture::Region& area) {
  const IVec2 end = area.origin + area.size;
  IVec2 min = end, max = area.origin;
  for (int y = area.origin.y; y < end.y; ++y) {
    int left = area.origin.x, right = end.x;
    while (left < right && bitmap.At(left, y).a == 0) ++left;
    while (left < right && bitmap.At(right - 1, y).a == 0) --right;
    if (left == right) continue;
    min = {std::min(min.x, left), std::min(min.y, y)};
    max = {std::max(max.x, right), y + 1};
  }
  if (max.y == area.origin.y) return {};
  // Filtering spreads an edge into the pixel next to it.
  const Vec2 size = bitmap.Size();
  return Rect{Vec2(min - 1) / size, Vec2(max + 1) / size}.Intersection(PixelsToUv(area, bitmap.Size()));
}

bool IsOpaqueIn(const Bitmap& bitmap, const Texture::Region& area) {
  for (int y = area.origin.y; y < area.origin.y + area.size.y; ++y) {
    for (int x = area.origin.x; x < area.origin.x + area.size.x; ++x) {
      if (bitmap.At(x, y).a != 255) return false;
    }
  }
  return true;
}

bool Inside(IVec2 size, const Texture::Region& area) {
  return area.origin.x >= 0 && area.origin.y >= 0 && area.size.x > 0 && area.size.y > 0 &&
         area.size.x <= size.x - area.origin.x && area.size.y <= size.y - area.origin.y;
}

// What glGenerateMipmap makes: the sides halve, rounding down, and each pixel is the mean of the two by two
// under it.
Bitmap Halved(const Bitmap& picture) {
  const IVec2 from = picture.Size(), size = glm::max(from / 2, IVec2(1));
  Bitmap half(size);
  for (int y = 0; y < size.y; ++y) {
    const Pixel* top = &picture.At(0, 2 * y);
    const Pixel* bottom = &picture.At(0, std::min(2 * y + 1, from.y - 1));
    for (int x = 0; x < size.x; ++x) {
      const int left = 2 * x, right = std::min(2 * x + 1, from.x - 1);
      const auto mean = [&](uint8_t Pixel::* channel) {
        return uint8_t(
            (top[left].*channel + top[right].*channel + bottom[left].*channel + bottom[right].*channel + 2) /
            4);
      };
      half.At(x, y) = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
    }
  }
  return half;
}

std::vector<Bitmap> MakeLevels(const Bitmap& picture) {
  std::vector<Bitmap> levels;
  for (const Bitmap* last = &picture; last->Size().x > 1 || last->Size().y > 1;) {
    last = &levels.emplace_back(Halved(*last));
  }
  return levels;
}

}  // namespace

struct Texture::Examined {
  // `regions` are in the bitmap's pixels. With a `stored` size, the pixels are reduced to that many.
  explicit Examined(Bitmap bitmap, std::span<const Part> regions = {}, bool withLevels = true,
                    IVec2 stored = IVec2(0))
      : pixels(std::move(bitmap)) {
    opaque = std::ranges::all_of(pixels.Pixels(), [](Pixel pixel) { return pixel.a == 255; });
    if (!opaque) Premultiply(pixels);
    const IVec2 whole = pixels.Size();
    if (stored != IVec2(0) && stored != whole) pixels = pixels.Reduced(stored);
    const Vec2 scale = Vec2(pixels.Size()) / Vec2(whole);
    for (const Part& region : regions) {
      const Region area = Stored(region.pixels, scale);
      const bool opaqueRegion = IsOpaqueIn(pixels, area);
      looks.push_back({opaqueRegion, opaqueRegion ? region.uv : FindVisibleBounds(pixels, area)});
    }
    if (!opaque) visibleBounds = FindVisibleBounds(pixels, {{0, 0}, pixels.Size()});
    if (withLevels) levels = MakeLevels(pixels);
  }

  // The stored pixels that the region's pixels are drawn from: every one that any of them touches.
  Region Stored(const Region& region, Vec2 scale) const {
    if (scale == Vec2(1)) return region;
    const IVec2 min(glm::floor(Vec2(region.origin) * scale));
    const IVec2 max = glm::min(IVec2(glm::ceil(Vec2(region.origin + region.size) * scale)), pixels.Size());
    return {min, max - min};
  }

  struct Look {
    bool opaque;
    Rect visibleBounds;
  };

  Bitmap pixels;
  std::vector<Bitmap> levels;
  bool opaque;
  Rect visibleBounds = kWholeTexture;
  std::vector<Look> looks;  // of each region
};

// The share stays with the pixels until they are taken.
struct Texture::Decoding {
  struct Result {
    std::optional<Examined> picture;
    DecodingRoom::Share share;
    float scale;          // of the picture's own size
    std::string problem;  // why a picture from outside could not be read
  };

  // Given up, it must not wait for room that only the renderer could free.
  ~Decoding() { TheDecodingRoom().Hurry(*urgent); }

  DecodingRoom::Urgency urgent = std::make_shared<std::atomic<bool>>(false);
  std::future<Result> result;
};

Texture::~Texture() = default;

Texture::Texture(Key, IVec2 size, Format format)
    : m_size(size), m_storedSize(size), m_format(format), m_stamp(NewStamp()) {}

std::shared_ptr<Texture> Texture::FromFile(std::string name, std::string file, std::vector<Region> regions,
                                           Source again) {
  const auto size = Bitmap::MeasureFile(file);
  if (!size) {
    ReportDamage(name);
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(Key{}, *size, Format::Picture);
  for (const Region& region : regions) {
    const Region kept = Inside(*size, region) ? region : Region{};
    const Rect uv = PixelsToUv(kept, *size);
    texture->m_regions.push_back({kept, uv, uv});
  }
  texture->m_name = std::move(name);
  texture->m_file = std::move(file);
  texture->m_again = std::move(again);
  texture->m_ready = false;
  return texture;
}

std::shared_ptr<Texture> Texture::FromOutside(std::string name, std::string file, Vec2 box, Bitmap::Fit fit) {
  if (const std::string refusal = Bitmap::Refusal(file); !refusal.empty()) {
    LogWarning("{}: {}", name, refusal);
    return nullptr;
  }
  const float scale = Bitmap::FitScale(Bitmap::MeasureFile(file).value(), box, fit);
  auto texture = FromFile(std::move(name), std::move(file));
  texture->m_shownAtMost = scale;
  return texture;
}

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap bitmap) {
  auto texture = std::make_shared<Texture>(Key{}, bitmap.Size(), Format::Picture);
  texture->Adopt(Examined(std::move(bitmap)));
  return texture;
}

std::shared_ptr<Texture> Texture::Blank(IVec2 size, Format format) {
  auto texture = std::make_shared<Texture>(Key{}, size, format);
  if (format == Format::Coverage) {
    texture->m_coverage.resize(size_t(size.x) * size.y);
  } else {
    texture->m_pixels = Bitmap(size, {.a = uint8_t(format == Format::Opaque ? 255 : 0)});
  }
  return texture;
}

std::span<uint8_t> Texture::Edit(Rows changed) {
  if (m_changed.first == m_changed.end) m_changed = changed;
  m_changed = {std::max(0, std::min(m_changed.first, changed.first)),
               std::min(m_size.y, std::max(m_changed.end, changed.end))};
  m_stamp = NewStamp();
  return Storage();
}

void Texture::ShownAt(float magnification) {
  m_largestShown = std::max(m_largestShown, magnification);
  m_wantsSharper |=
      m_ready && Decodes() && m_decodedScale < Ceiling() && magnification > m_decodedScale * kSlack;
}

bool Texture::StartDecoding(float windowScale) {
  m_windowScale = windowScale;
  if (m_decoding || !Decodes()) return false;
  const bool outside = m_shownAtMost > 0;
  const bool reduced = !outside && windowScale < 1 && !m_wantsSharper && m_largestShown >= 0 &&
                       m_largestShown <= windowScale * kSlack && !HoldsSmallPictures();
  const float scale = outside ? Ceiling() : reduced ? windowScale : 1;
  const IVec2 size = scale < 1 ? AtScale(m_size, scale) : m_size;
  // A file that can be read again is held only while it is decoded: `kept` is the texture's own, else `read`.
  // The reduced copy is held beside the decoded pixels for a while, except for a picture from outside, which
  // is reduced row by row as it is decoded.
  const auto decode = [](std::string_view kept, std::string read, const Source& again, IVec2 size,
                         float scale, bool outside, size_t reducedBytes, std::span<const Part> regions,
                         bool withLevels, DecodingRoom::Urgency urgent) -> Decoding::Result {
    if (kept.empty() && read.empty() && again) read = again().value_or("");
    const std::string_view file = kept.empty() ? std::string_view(read) : kept;
    const size_t bytes =
        outside ? Bitmap::ReducingBytes(file, size) : Bitmap::DecodingBytes(file) + reducedBytes;
    DecodingRoom::Share share(TheDecodingRoom(), bytes, *urgent);
    std::string problem;
    std::optional<Bitmap> bitmap =
        outside ? Bitmap::DecodeReduced(file, size, problem) : Bitmap::Decode(file);
    if (!bitmap) {
      share.Decoded();
      return {std::nullopt, std::move(share), scale, std::move(problem)};
    }
    Examined picture(*std::move(bitmap), regions, withLevels, outside ? IVec2(0) : size);
    share.Decoded();
    return {std::move(picture), std::move(share), scale};
  };
  const bool withLevels = m_shownSmall || HoldsSmallPictures();
  const size_t reducedBytes = reduced ? size_t(size.x) * size.y * sizeof(Pixel) : 0;
  m_decoding = std::make_unique<Decoding>();
  std::string read = m_again ? std::exchange(m_file, {}) : std::string();
  m_decoding->result =
      std::async(std::launch::async, decode, std::string_view(m_file), std::move(read), m_again, size, scale,
                 outside, reducedBytes, std::span<const Part>(m_regions), withLevels, m_decoding->urgent);
  return true;
}

bool Texture::FinishDecoding(bool wait) {
  if (!m_decoding) return m_ready;
  if (wait) TheDecodingRoom().Hurry(*m_decoding->urgent);
  if (!wait && m_decoding->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return false;
  auto [picture, share, scale, problem] = m_decoding->result.get();
  m_decoding.reset();
  const bool outside = m_shownAtMost > 0;
  if (!picture && outside) {
    LogError("{}: {}", m_name, problem);
  } else if (!picture) {
    ReportDamage(m_name);
  }
  // A picture from outside keeps only its small copy, whatever its file may hold, and is never read again.
  if (outside) m_file = {};
  const IVec2 blank = outside ? AtScale(m_size, scale) : m_size;
  Adopt(picture ? std::move(*picture) : Examined(Bitmap(blank), m_regions));
  m_decodedScale = picture ? scale : 1;
  return true;
}

bool Texture::FinishDecoding(std::chrono::steady_clock::time_point deadline) {
  if (!m_decoding) return m_ready;
  // Waited for, it must not wait for room that only the taking of another could free.
  TheDecodingRoom().Hurry(*m_decoding->urgent);
  if (m_decoding->result.wait_until(deadline) != std::future_status::ready) return false;
  return FinishDecoding(false);
}

std::span<const uint8_t> Texture::Bytes() {
  if (m_pixels.Empty() && Decodes()) {
    StartDecoding();
    FinishDecoding(true);
  }
  return Storage();
}

bool Texture::HoldsSmallPictures() const {
  const auto small = [](IVec2 size) { return size.x * size.y <= kAlwaysWithLevels; };
  if (m_regions.empty()) return small(m_size);
  return std::ranges::all_of(m_regions, [&](const Part& region) { return small(region.pixels.size); });
}

void Texture::OnUploaded() {
  m_changed = {};
  if (Decodes()) m_pixels = {};
}

void Texture::OnEvicted() {
  m_ready = !Decodes();
  if (!m_ready) m_levels = {};
}

void Texture::Adopt(Examined picture) {
  // Another size is another content for the renderer, which holds the pixels of the last one.
  if (picture.pixels.Size() != m_storedSize) m_stamp = NewStamp();
  m_storedSize = picture.pixels.Size();
  m_wantsSharper = false;
  m_pixels = std::move(picture.pixels);
  m_levels = std::move(picture.levels);
  m_format = picture.opaque ? Format::Opaque : Format::Picture;
  m_visibleBounds = picture.visibleBounds;
  for (size_t region = 0; region < picture.looks.size(); ++region) {
    m_regions[region].opaque = picture.looks[region].opaque;
    m_regions[region].visibleBounds = picture.looks[region].visibleBounds;
  }
  m_ready = true;
}

std::span<uint8_t> Texture::Storage() {
  if (m_format == Format::Coverage) return m_coverage;
  return {reinterpret_cast<uint8_t*>(m_pixels.Pixels().data()), m_pixels.Pixels().size_bytes()};
}

}  // namespace hm
