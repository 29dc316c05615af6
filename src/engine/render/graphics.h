// All that is drawn on the screen: it gathers the layers into a draw list, and shows the list when it
// differs from the last. Without a window nothing is drawn but captures. The engine owns the one instance.
#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/draw_layer.h"

namespace hm {

class Light;
class Renderer;
class Surface;
class Texture;
struct Screen;

class Graphics {
 public:
  // Both must outlive this; `window` may be null.
  Graphics(const Screen& screen, Surface* window);
  ~Graphics();

  void AddLayer(DrawLayer& layer) { m_layers.push_back(&layer); }
  void RemoveLayer(DrawLayer& layer) { std::erase(m_layers, &layer); }
  const std::vector<DrawLayer*>& Layers() const { return m_layers; }

  // What cameras choose from: the enabled components enter and remove themselves.
  std::vector<Renderer*>& Renderers() { return m_renderers; }
  std::vector<Light*>& Lights() { return m_lights; }

  // The draw step of a frame. It never waits for a large picture: the last frame stays up meanwhile.
  void DrawFrame();
  // For the rest of a frame's time, once DrawFrame has held the frame back: waits for the pictures that held
  // it until `deadline` at most, each decoded at once whatever room the others hold, and draws the frame as
  // soon as they are all there. So a picture decoded within the time that the frame would idle is shown in
  // that frame, and not one frame late.
  void DrawOnceArrived(std::chrono::steady_clock::time_point deadline);
  // Starts to decode a picture that is about to be shown, and uploads it in a later frame, so that no frame
  // is held back for it and none pays for more than one upload.
  void Expect(Texture& picture);
  // Nothing is drawn to a window that cannot be seen.
  void SetVisible(bool visible) { m_visible = visible; }
  // Makes the next frame be drawn even if nothing changed: the window has lost its picture.
  void Invalidate() { m_invalid = true; }
  uint64_t FramesDrawn() const { return m_framesDrawn; }
  // Whether the last frame was held back for a picture.
  bool IsStalled() const { return m_stalled; }
  // How often the drawing has settled, as GlRenderer::EndFrame tells.
  int Settlings() const;

  // The screen as it would be drawn now, so take it at the end of a frame. Empty, with an error logged, when
  // the machine cannot draw.
  Bitmap Capture();

  // The list for the scene as it stands, good until the scene changes. Needs no graphics context.
  const DrawList& BuildList();

 private:
  struct Device;

  // Draws the frame, unless it equals the last or waits for a picture.
  void Show();
  void Build(bool waitForPictures);
  void StartDecoding(Texture& picture);
  void TakeDecoded();
  // Whether there was any.
  bool UploadArrived();
  void Gather();
  void UploadExpected();
  Device& OpenDevice();

  const Screen& m_screen;
  Surface* m_window;
  std::unique_ptr<Device> m_device;
  std::vector<DrawLayer*> m_layers;
  std::vector<std::pair<int, size_t>> m_layerOrder;
  std::vector<Renderer*> m_renderers;
  std::vector<Light*> m_lights;
  std::vector<std::weak_ptr<Texture>> m_expected;
  std::vector<std::weak_ptr<Texture>> m_decoding;
  std::unique_ptr<DrawList> m_list, m_shown;
  std::vector<Texture*> m_arrived;  // decoded during the last Build
  bool m_visible = true;
  bool m_invalid = true;
  bool m_stalled = false;
  uint64_t m_framesDrawn = 0;
};

}  // namespace hm
