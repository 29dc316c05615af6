#include "engine/render/graphics.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/surface.h"

namespace hm {
namespace {

// Decoded in a few milliseconds, which is less than holding a frame back would cost.
bool IsSmall(const Texture& picture) { return picture.Size().x * picture.Size().y <= 512 * 512; }

// What a frame may upload of its own and still take one picture that is expected.
constexpr size_t kQuietFrameBytes = 1 << 20;

// What the window shows a pixel of the design at, where it is shown whole or covers the window.
float WindowScale(const Screen& screen) {
  const Vec2 ratio = Vec2(screen.size) / Vec2(Screen::kDesignSize);
  return std::max(ratio.x, ratio.y);
}

}  // namespace

// The renderer, and the context that it lives in.
struct Graphics::Device {
  // The renderer's objects belong to the context that is current when it is made.
  struct Current {
    explicit Current(Surface& surface) { surface.MakeCurrent(); }
  };

  explicit Device(Surface* window)
      : offscreen(window ? nullptr : Surface::OpenOffscreen()), surface(window ? *window : *offscreen) {}
  ~Device() { surface.MakeCurrent(); }

  std::unique_ptr<Surface> offscreen;
  Surface& surface;
  Current current{surface};
  GlRenderer renderer;
};

Graphics::Graphics(const Screen& screen, Surface* window)
    : m_screen(screen),
      m_window(window),
      m_list(std::make_unique<DrawList>()),
      m_shown(std::make_unique<DrawList>()) {}

Graphics::~Graphics() = default;

void Graphics::DrawFrame() {
  Show();
  // Counted whether or not the frame drew, so that a screen that stands still settles too.
  if (m_device) OpenDevice().renderer.EndFrame();
}

int Graphics::Settlings() const { return m_device ? m_device->renderer.Settlings() : 0; }

void Graphics::Show() {
  if (!m_window || !m_visible) return;
  Build(false);
  m_stalled = m_list->HasVisibleGap();
  const bool uploaded = m_stalled && UploadArrived();
  const bool draws = !m_stalled && (*m_list != *m_shown || m_invalid);
  if (draws) {
    OpenDevice().renderer.DrawToWindow(*m_list);
    m_window->Present();
    std::swap(m_list, m_shown);
    m_invalid = false;
    ++m_framesDrawn;
  }
  if (!uploaded && (!draws || m_device->renderer.UploadedBytes() <= kQuietFrameBytes)) UploadExpected();
}

void Graphics::DrawOnceArrived(std::chrono::steady_clock::time_point deadline) {
  if (!m_stalled || !m_window || !m_visible) return;
  // The end of the frame may have changed the scene.
  Gather();
  for (Texture* picture : m_list->Awaited()) StartDecoding(*picture);
  for (Texture* picture : m_list->Awaited()) {
    if (!picture->FinishDecoding(deadline)) return;
  }
  Show();
}

void Graphics::Expect(Texture& picture) {
  if (!m_window || !m_visible) return;
  // Where it will stand is not known yet, so it gets what any size needs.
  picture.ShownSmall();
  StartDecoding(picture);
  m_expected.push_back(picture.weak_from_this());
}

Bitmap Graphics::Capture() {
  try {
    return OpenDevice().renderer.DrawToBitmap(BuildList());
  } catch (const std::runtime_error& error) {
    LogError("The screen cannot be captured: {}", error.what());
    return {};
  }
}

const DrawList& Graphics::BuildList() {
  Build(true);
  return *m_list;
}

// Pictures are decoded when first seen, so that those never shown cost no memory.
void Graphics::Build(bool waitForPictures) {
  Gather();
  m_arrived.clear();
  for (Texture* picture : m_list->Awaited()) StartDecoding(*picture);
  for (Texture* picture : m_list->Awaited()) {
    if (picture->FinishDecoding(waitForPictures || IsSmall(*picture))) m_arrived.push_back(picture);
  }
  // One shown larger than it was decoded for is shown so a few frames more, and held by no frame.
  for (Texture* picture : m_list->Coarse()) {
    if (picture->StartDecoding(WindowScale(m_screen))) m_decoding.push_back(picture->weak_from_this());
  }
  TakeDecoded();
  if (!m_arrived.empty()) Gather();
}

void Graphics::StartDecoding(Texture& picture) {
  if (picture.IsReady()) return;
  picture.StartDecoding(WindowScale(m_screen));
  m_decoding.push_back(picture.weak_from_this());
}

// A decoded picture holds its share of the decoding room until it is taken, so every one is taken as soon as
// it is done, also when it is no longer shown: otherwise it could keep the others waiting for ever.
void Graphics::TakeDecoded() {
  std::erase_if(m_decoding, [](const std::weak_ptr<Texture>& entry) {
    const std::shared_ptr<Texture> picture = entry.lock();
    return !picture || picture->FinishDecoding(false);
  });
}

// While a frame is held back for the rest, what has arrived goes up at once: otherwise the decoded pixels of
// a whole screen would be kept together, and then meet their uploaded copies.
bool Graphics::UploadArrived() {
  if (m_arrived.empty()) return false;
  GlRenderer& renderer = OpenDevice().renderer;
  for (Texture* picture : m_arrived) renderer.Upload(*picture);
  m_arrived.clear();
  return true;
}

void Graphics::Gather() {
  m_layerOrder.clear();
  for (size_t i = 0; i < m_layers.size(); ++i) m_layerOrder.emplace_back(m_layers[i]->DrawOrder(), i);
  std::ranges::sort(m_layerOrder);

  m_list->Begin(m_screen.size);
  for (const auto& [order, index] : m_layerOrder) {
    m_list->SetTransform(Mat4(1));
    m_layers[index]->Draw(*m_list);
  }
  m_list->End();
}

// One a frame: a large picture's upload costs a software rasteriser about ten milliseconds.
void Graphics::UploadExpected() {
  while (!m_expected.empty()) {
    const std::shared_ptr<Texture> picture = m_expected.front().lock();
    if (picture && !picture->FinishDecoding(false)) return StartDecoding(*picture);
    m_expected.erase(m_expected.begin());
    if (picture && OpenDevice().renderer.Upload(*picture)) return;
  }
}

Graphics::Device& Graphics::OpenDevice() {
  if (!m_device) m_device = std::make_unique<Device>(m_window);
  m_device->surface.MakeCurrent();
  return *m_device;
}

}  // namespace hm
