/*
 * Builds small scenes from markup, renders them and judges the camera by single pixels of the
 * captured picture. It covers the mapping between world and screen, the order of drawing,
 * lighting, effects and particles. Each look at a pixel captures anew, so a change to the scene
 * shows in the next check; where objects are destroyed or time has to pass, the tests run frames
 * in between.
 */
#include "engine/render/camera.h"

#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "support/engine_test.h"
#include "support/pixels.h"

namespace hm {
namespace {

class CameraTest : public EngineTest {
 protected:
  CameraTest() { m_screen.size = {160, 90}; }

  Pixel At(int x, int y) { return engine().graphics().Capture().At(x, y); }
  Pixel Centre() { return At(m_screen.size.x / 2, m_screen.size.y / 2); }
};

TEST_F(CameraTest, TheStageFillsEveryShapeOfScreen) {
  m_resources["room.png"] = Bitmap({640, 360}, {0, 200, 0, 255}).EncodePng();
  Make(R"(<Object><Camera/><Object><SpriteRenderer sprite="room"/></Object></Object>)");
  const Camera& camera = *Camera::Main(engine());
  const struct {
    IVec2 screen;
    // Where the world's point (3.2, 1.8), the stage's corner, falls. The stage is 6.4 by 3.6 units
    // and is scaled until it covers the screen. At 120x90 the height decides: 25 pixels to a unit,
    // so x is 60 + 80 = 140. At 320x90 the width does: 50 to a unit, so y is 45 + 90 = 135.
    Vec2 stageCorner;
  } cases[] = {{{160, 90}, {160, 90}}, {{120, 90}, {140, 90}}, {{320, 90}, {320, 135}}};

  for (const auto& [screen, stageCorner] : cases) {
    m_screen.size = screen;
    EXPECT_LT(glm::length(camera.WorldToScreen({3.2f, 1.8f, 0}) - stageCorner), 0.01f);
    EXPECT_LT(glm::length(camera.ScreenToWorld(stageCorner, 0) - Vec3(3.2f, 1.8f, 0)), 0.01f);
    EXPECT_THAT(At(0, 0), LooksLike({0, 200, 0}));
    EXPECT_THAT(At(screen.x - 1, screen.y - 1), LooksLike({0, 200, 0}));
  }
}

TEST_F(CameraTest, SortsByCameraThenLayerThenOrderThenDistanceThenTemplate) {
  // Each name is the object's rank, and its red is 0x10 times that. Every object above "1" has
  // something lesser against it, as "4" has its order of -5, so that a wrong precedence shows. The
  // white one is in a layer that no camera here draws, and must not appear.
  Object* root = Make(R"(<Object><Camera/>
    <Object name="5" layer="3"><Camera depth="5" layers="3"/><MeshRenderer tint="#500000" sortingLayer="-9"/></Object>
    <Object name="4"><MeshRenderer tint="#400000" sortingLayer="1" sortingOrder="-5"/></Object>
    <Object name="3" position="0 0 9"><MeshRenderer tint="#300000" sortingOrder="1"/></Object>
    <Object name="2" position="0 0 -1"><MeshRenderer tint="#200000"/></Object>
    <Object name="0"><MeshRenderer tint="#000000"/></Object>
    <Object name="1" scale="1 1 0"><MeshRenderer tint="#100000"/></Object>
    <Object layer="7"><MeshRenderer tint="#ffffff" sortingLayer="9"/></Object>
  </Object>)");
  // Enabled again after the others, "0" must still lie under "1", which follows it in the
  // template.
  root->Find("0")->SetActive(false);
  root->Find("0")->SetActive(true);

  for (int top = 5; top > 0; --top) {
    EXPECT_EQ(Centre().r, top * 0x10);
    root->Find(std::to_string(top))->Destroy();
    Frames();
  }
}

TEST_F(CameraTest, ATurnedCameraSeesTheWallThatItsSpotLights) {
  Object* root = Make(R"(<Object>
    <Object name="Eye"><Camera projection="perspective" ambient="0.2 0.2 0.2"/>
      <Light type="spot" spotAngle="40" range="100" intensity="0.5"/></Object>
    <Object position="0 0 3"><MeshRenderer program="lit" size="9" tint="1 0 0"/></Object>
    <Object position="4 0 0"><MeshRenderer program="lit" shape="box" size="2 9 9" tint="0 1 0" sortingOrder="-1"/></Object>
  </Object>)");
  // Ambient 0.2 and spot 0.5 make 0.7 of 255, or 178. The next pixel lies outside the cone and has
  // the ambient alone, 51.
  EXPECT_THAT(Centre(), LooksLike({178, 0, 0}));
  EXPECT_THAT(At(20, 45), LooksLike({51, 0, 0}));

  root->Find("Eye")->transform().Rotate({0, 90, 0});
  root->GetComponentInChildren<Light>()->SetIntensity(0.25f);
  // Turned to the green box with its light, which is on the same object: 0.2 + 0.25 is 0.45 of
  // 255, or 115.
  EXPECT_THAT(Centre(), LooksLike({0, 115, 0}));
}

TEST_F(CameraTest, AnEffectActsOnlyWhileEnabled) {
  Object* camera = Make(R"(<Object><Camera background="#ffffff"/><Vignette intensity="1"/></Object>)");
  EXPECT_THAT(Centre(), LooksLike({0, 0, 0}));
  camera->Components().back()->SetEnabled(false);
  EXPECT_THAT(Centre(), LooksLike({255, 255, 255}));
}

TEST_F(CameraTest, ParticlesAreUnderWayAtOnceTravelAndDieOut) {
  auto& particles = *Make(R"(<Object><Camera/>
    <ParticleSystem rate="50" lifetime="2" size="0.5" velocity="1 0" velocityOverLifetime="0 0.5"/></Object>)")
                         ->GetComponent<ParticleSystem>();
  // 50 a second for 2 seconds: the system starts as if it had run for a whole lifetime.
  EXPECT_NEAR(particles.ParticleCount(), 100, 3);
  // At 25 pixels to a unit this is 1 unit right of the centre and half a unit up, where a particle
  // is after a second. The matching place below stays black.
  EXPECT_GT(At(105, 32).r, 200);
  EXPECT_EQ(At(105, 58).r, 0);

  // Stops new particles, while those alive live on: half of them are left after half a lifetime.
  particles.Stop();
  WaitSeconds(1);
  EXPECT_NEAR(particles.ParticleCount(), 50, 3);
  WaitSeconds(1.1);
  EXPECT_EQ(particles.ParticleCount(), 0u);
}

}  // namespace
}  // namespace hm
