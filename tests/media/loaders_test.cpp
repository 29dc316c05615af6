/*
 * Checks the components that load a sprite or a skeleton from the asset package matching the
 * current texture quality. Each test ships small packages whose pictures differ in size, builds an
 * object from markup and reads the size back to learn which picture was loaded. Refresh makes a
 * loader choose again after the quality, the installed packages or its own fields have changed.
 */
#include "engine/animation/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "framework/assets/asset_service.h"
#include "framework/assets/texture_quality.h"
#include "media/loaders/asset_bundle_variant.h"
#include "support/framework_test.h"

namespace hm {
namespace {

using LoaderTest = FrameworkTest;

// The side length serves as the picture's mark: tests tell the pictures apart by it.
std::string Picture(int side) { return Bitmap({side, side}).EncodePng(); }

TEST_F(LoaderTest, ASpriteKeepsItsSizeInEitherQualityAndFollowsADownload) {
  ShipPackage("qtetex.sd", {{"door.png", Picture(4)}});
  ShipPackage("qtetex.hd", {{"door.png", Picture(8)}});
  Object& door = *Make(R"(<Object name="Door">
    <SpriteRenderer/> <AssetBundleVariantSpriteLoader bundle="qtetex" imageName="door"/>
    <Object name="Knob" position="1 2" scale="3"/>
  </Object>)");
  // Multiplies the picture's width by the object's scale: the small picture has to be drawn at
  // twice its size, 4 x 2 = 8, to match the large one, 8 x 1. The child must keep its place and
  // its scale of 3 whatever the loader does to its parent.
  const auto expectWidth = [&](float width) {
    EXPECT_EQ(
        door.GetComponent<SpriteRenderer>()->GetSprite()->PixelSize().x * door.transform().WorldScale().x,
        width);
    EXPECT_EQ(door.Find("Knob")->transform().Position(), Vec3(1, 2, 0));
    EXPECT_EQ(door.Find("Knob")->transform().WorldScale().x, 3);
  };
  // Loads a second time; a scale applied on top of the earlier one would give 4 x 2 x 2 = 16.
  door.SetActive(false);
  door.SetActive(true);
  expectWidth(8);

  SetLowQualityTexture(false);
  door.GetComponent<AssetBundleVariantBase>()->Refresh();
  expectWidth(8);

  InstallPackage("qtetex.hd", {{"door.png", Picture(16)}});
  // Bundles already in memory have to go first, or Refresh would find the shipped package again
  // instead of the installed one.
  Service::Get<AssetService>().UnloadAllBundles(false);
  door.GetComponent<AssetBundleVariantBase>()->Refresh();
  expectWidth(16);
}

TEST_F(LoaderTest, ARigGetsItsPagesInOrderItsLookAndItsForcedColours) {
  const SkeletonData rig{
      .bones = {{.name = "root"}}, .slots = {{.name = "glow"}}, .skins = {{.name = "default"}}};
  // The loader is given "qte" and finds the rig in "qterig" and the pages in "qtetex" with its
  // quality suffix.
  ShipPackage("qterig",
              {{"door.skel.bytes", rig.Pack()}, {"door.atlas.txt", "page 1 1\npage 2 2\npage 3 3\n"}});
  ShipPackage("qtetex.sd", {{"door.png", Picture(1)}, {"door2.png", Picture(2)}, {"door3.png", Picture(3)}});
  Object& door = *Make(R"(<Object name="Door">
    <SkeletonAnimation/>
    <AssetBundleVariantSkeletonLoader bundle="qte" imageName="door" textureCount="3" overrideLook=" lit " color="1 0 0 1"/>
    <SkeletonForceChangeOpacity skeletonAnimation=".">
      <Slot name="absent" color="1 1 1 1"/> <Slot name="glow" color="1 1 1 0"/>
    </SkeletonForceChangeOpacity>
  </Object>)");
  Frames(2);

  auto& animation = *door.GetComponent<SkeletonAnimation>();
  ASSERT_TRUE(animation.Rig());
  ASSERT_EQ(animation.Rig()->pages.size(), 3);
  // Page 1 is 1 pixel wide, page 2 is 2 and page 3 is 3, so a wrong order shows at once. The look
  // is found in spite of the spaces around it in the markup.
  for (int side = 0; const AtlasPage& page : animation.Rig()->pages) {
    EXPECT_EQ(page.texture->Size().x, ++side);
    EXPECT_EQ(page.material.program, Program::Lit);
    EXPECT_EQ(page.material.tint, (Color{1, 0, 0, 1}));
  }
  // The slot "absent", listed first, does not exist in the rig; it must not keep "glow" from being
  // changed.
  EXPECT_EQ(animation.GetSkeleton()->FindSlot("glow")->color.a, 0);

  auto& loader = *door.GetComponent<AssetBundleVariantSkeletonLoader>();
  // Only three pages were shipped. The loader has to drop the rig, not show it incomplete, and
  // name the picture it could not find.
  loader.textureCount = 4;
  loader.Refresh();
  EXPECT_FALSE(animation.Rig());
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("door4")));
}

}  // namespace
}  // namespace hm
