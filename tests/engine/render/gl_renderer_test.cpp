#include "engine/render/gl/gl_renderer.h"

#include <gmock/gmock.h>

#include "engine/render/draw_list.h"
#include "engine/render/surface.h"
#include "support/pixels.h"

namespace hm {
namespace {

constexpr IVec2 kScreen{16, 16};

// The compiler is released once a settled screen has been drawn for a while, and not again until something
// was compiled; a program compiled after that draws as well as one before.
TEST(GlRenderer, ReleasesTheCompilerOnceTheDrawingHasSettled) {
  const auto surface = Surface::OpenOffscreen();
  surface->MakeCurrent();
  GlRenderer renderer;
  const auto red = Texture::FromBitmap(Bitmap({4, 4}, {255, 0, 0, 255}));
  DrawList picture, fill;
  picture.Begin(kScreen);
  picture.AddQuad(red.get(), {{0, 0}, kScreen});
  fill.Begin(kScreen);
  fill.AddFill({0, 0, 1});
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      renderer.DrawToBitmap(picture);
      renderer.EndFrame();
    }
  };

  frames(GlRenderer::kSettlingFrames);
  EXPECT_EQ(renderer.Settlings(), 0);
  frames(1);
  EXPECT_EQ(renderer.Settlings(), 1);
  frames(2 * GlRenderer::kSettlingFrames);
  EXPECT_EQ(renderer.Settlings(), 1);

  EXPECT_THAT(renderer.DrawToBitmap(fill).At(5, 5), LooksLike({0, 0, 255}));
  EXPECT_THAT(renderer.DrawToBitmap(picture).At(5, 5), LooksLike({255, 0, 0}));
  renderer.EndFrame();
  frames(GlRenderer::kSettlingFrames);
  EXPECT_EQ(renderer.Settlings(), 2);
}

}  // namespace
}  // namespace hm
