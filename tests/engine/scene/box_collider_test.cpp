/*
 * Turns a query box about the vertical axis past one small collider to check which angles overlap
 * it.
 */
#include "engine/scene/box_collider.h"

#include "support/engine_test.h"

namespace hm {
namespace {

using BoxColliderTest = EngineTest;

TEST_F(BoxColliderTest, ATurnedBoxFindsOnlyTheLiveCollidersInsideIt) {
  Object& ghost =
      *Make(R"(<Object position="2 0 2" scale="2 2 2"><BoxCollider size="0.25 1 0.25"/></Object>)");
  const auto hitsWhenTurned = [&](float degrees) {
    const Quat turn = FromEulerDegrees({0, degrees, 0});
    return OverlapBox(scene(), {turn * Vec3(0, 0, 2), {0.5f, 1, 2}, turn}).size();
  };
  EXPECT_EQ(hitsWhenTurned(45), 1u);
  // The collider's centre is 2.83 * sin(15) = 0.73 off the box's long axis here, but 0.97 at 25
  // degrees.
  EXPECT_EQ(hitsWhenTurned(30), 1u);
  EXPECT_EQ(hitsWhenTurned(25), 0u);
  EXPECT_EQ(hitsWhenTurned(225), 0u);
  ghost.SetActive(false);
  EXPECT_EQ(hitsWhenTurned(45), 0u);
}

}  // namespace
}  // namespace hm
