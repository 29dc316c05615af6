#include "engine/render/graphics.h"

#include <atomic>
#include <future>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/surface.h"

namespace hm {

// The renderer, and the context that it lives in.
struct Graphics::Device {
  explicit Device(Surface* window)
      : offscreen(window ? nullptr : Surface::OpenOffscreen()), surface(window ? *window : *offscreen) {}
  ~Device() { surface.MakeCurrent(); }

  std::unique_ptr<Surface> offscreen;
  Surface& surface;
  GlRenderer renderer;
};

Graphics::Graphics(const Screen& screen, Surface* window)
    : m_screen(screen),
      m_window(window),
      m_list(std::make_unique<DrawList>()),
      m_shown(std::make_unique<DrawList>()) {}

Graphics::~Graphics() = default;

void Graphics::DrawFrame() {
  if (!m_window) return;
  if (BuildList() == *m_shown && !m_invalid) return;
  OpenDevice().renderer.DrawToWindow(*m_list);
  m_window->Present();
  std::swap(m_list, m_shown);
  m_invalid = false;
  ++m_framesDrawn;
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
  Gather();
  // Only now is it known which pictures are opaque and where they are empty.
  if (DecodeNewPictures()) Gather();
  return *m_list;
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

// Pictures are decoded when first seen, so that those never shown cost no memory, and side by side.
bool Graphics::DecodeNewPictures() {
  std::vector<Texture*> pictures;
  for (const DrawList::Batch& batch : m_list->Batches()) {
    Texture* texture = batch.state.texture;
    if (texture && !texture->IsExamined() && !std::ranges::count(pictures, texture))
      pictures.push_back(texture);
  }
  if (pictures.empty()) return false;

  std::atomic<size_t> next = 0;
  const auto decode = [&] {
    for (size_t i = next++; i < pictures.size(); i = next++) pictures[i]->Bytes();
  };
  constexpr size_t kMaxHelpers = 3;
  std::vector<std::future<void>> helpers(std::min(pictures.size() - 1, kMaxHelpers));
  for (auto& helper : helpers) helper = std::async(std::launch::async, decode);
  decode();
  for (auto& helper : helpers) helper.get();
  return true;
}

Graphics::Device& Graphics::OpenDevice() {
  if (!m_device) m_device = std::make_unique<Device>(m_window);
  m_device->surface.MakeCurrent();
  return *m_device;
}

}  // namespace hm
