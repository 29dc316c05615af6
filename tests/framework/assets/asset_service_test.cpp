/*
 * Checks where AssetService finds an asset and what it answers when there is none. Packages are
 * shipped or installed as small text bundles, and the tests read them back by package and asset
 * name. Opened packages are kept, so the order of installing, reading and unloading decides the
 * result. Failures give a null or a substitute and leave an error, which the tests collect with
 * TakeErrors.
 */
#include "framework/assets/asset_service.h"

#include "engine/io/assets.h"
#include "engine/io/files.h"
#include "engine/render/sprite.h"
#include "framework/assets/texture_quality.h"
#include "framework/crypto/encodings.h"
#include "support/framework_test.h"

namespace hm {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class AssetServiceTest : public FrameworkTest {
 protected:
  static AssetService& assets() { return Service::Get<AssetService>(); }

  // A missing asset becomes "none", so that found and missing can be compared alike.
  static std::string Text(std::string_view bundle, std::string_view asset) {
    const auto text = assets().GetRegularAsset<TextAsset>(bundle, asset);
    return text ? text->text : "none";
  }
};

TEST_F(AssetServiceTest, InstalledComesBeforeShippedAndDemoLastInTheChosenQuality) {
  // Callers name the package without .sd or .hd, and the quality setting picks the ending. The
  // demo package carries the same name with "demo" in front.
  ShipPackage("charactertex.sd", {{"a.txt", "shipped"}, {"s.txt", "shipped s"}});
  ShipPackage("charactertex.hd", {{"a.txt", "shipped hd"}});
  ShipPackage("democharactertex.sd", {{"a.txt", "demo"}, {"b.txt", "demo b"}});
  EXPECT_EQ(Text("charactertex", "a"), "shipped");
  EXPECT_EQ(Text("charactertex", "b"), "demo b");
  // A load through the engine, with package and asset joined by a colon, finds the same demo
  // asset.
  EXPECT_EQ(engine().assets().Load<TextAsset>("charactertex:b")->text, "demo b");
  EXPECT_THAT(m_logged, Contains("CANT FIND ASSET: + `b` IN: `charactertex` TRYING IN DEMO ASSETS"));

  InstallPackage("charactertex.sd", {{"a.txt", "installed"}});
  // The shipped package is already open and stays in use, so the new one is seen only after
  // UnloadAllBundles.
  EXPECT_EQ(Text("charactertex", "a"), "shipped");
  assets().UnloadAllBundles(true);
  EXPECT_EQ(Text("charactertex", "a"), "installed");
  // The installed package has no s. The search goes on asset by asset, so a partial package does
  // not hide the rest of the shipped one.
  EXPECT_EQ(Text("charactertex", "s"), "shipped s");
  SetLowQualityTexture(false);
  // No unload is needed here, unlike above, and the installed .sd text is passed over because it
  // is of the other quality.
  EXPECT_EQ(Text("charactertex", "a"), "shipped hd");

  EXPECT_EQ(Text("charactertex", "c"), "none");
  EXPECT_THAT(TakeErrors(), ElementsAre("LOADING ASSETS THAT DOES NOT EXISTS EVEN IN DEMO ASSETS: c"));
}

TEST_F(AssetServiceTest, AFailedOpenIsTriedAgainAndNoNameLeavesItsFolder) {
  // This failure must not be remembered: the same question is answered with yes right after the
  // package arrives, with no unload in between.
  EXPECT_FALSE(assets().isBundleDownloaded("sounds"));
  InstallPackage("sounds", {{"a.txt", ""}});
  EXPECT_TRUE(assets().isBundleDownloaded("sounds"));

  EXPECT_FALSE(assets().isBundleDownloaded("../GameDLC/sounds"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("../GameDLC/sounds")));
}

TEST_F(AssetServiceTest, AReleaseFreesOnlyWhatNothingUses) {
  ShipPackage("xmlfiles", {{"used.txt", ""}, {"idle.txt", ""}});
  const auto used = assets().GetRegularAsset<TextAsset>("xmlfiles", "used");
  // The shared pointer returned here dies with the statement, so only the service still holds the
  // asset. The check after it proves that it does.
  const std::weak_ptr<TextAsset> idle = assets().GetRegularAsset<TextAsset>("xmlfiles", "idle");
  EXPECT_FALSE(idle.expired());
  assets().UnloadUnusedAssetsFromResource(true);
  EXPECT_TRUE(idle.expired());
  // The same pointer comes back, so the asset was kept and not loaded a second time.
  EXPECT_EQ(assets().GetRegularAsset<TextAsset>("xmlfiles", "used"), used);
}

TEST_F(AssetServiceTest, APathNamesPackageAndAssetOfALoadInTheBackground) {
  ShipPackage("demosounds", {{"Theme.txt", "tune"}});
  // The last folder gives the package, in lower case, and the rest the asset: sounds and Theme.
  // Only demosounds is shipped, so a background load also falls back to the demo.
  const auto load = assets().GetAsyncAsset<TextAsset>("Audio/Sounds/Theme");
  EXPECT_EQ(load->GetAsset(), nullptr);
  SettledFrames();
  EXPECT_EQ(load->GetAsset()->text, "tune");

  // Without a folder there is no package to look in, so not even a load object is returned.
  EXPECT_EQ(assets().GetAsyncAsset<TextAsset>("Theme"), nullptr);
  EXPECT_THAT(TakeErrors(), ElementsAre("NOT A VALID PATH FOR ASSET: Theme"));
}

TEST_F(AssetServiceTest, AVoiceIsLookedForInThePackageOfItsStagesChapter) {
  // The stage may follow a prefix, as in CHAR_CH18S2, but its number must run straight into an S,
  // which CH12_S1 fails. 99999999999 is more than a 32-bit integer holds and has to be refused,
  // not wrapped into some chapter.
  const std::pair<const char*, const char*> kCases[] = {
      {"CH17S1", "chapterisabellavf"}, {"CHAR_CH18S2", "chapterhannahvf"},  {"CH1000S", "chapterlukevf"},
      {"CH12_S1", "INVALID VOICE"},    {"CH99999999999S", "INVALID VOICE"}, {"", "NO RESOURCE NAME"}};
  for (const auto& [name, mention] : kCases) {
    // Cleared so that a message from an earlier name cannot satisfy this one.
    m_logged.clear();
    EXPECT_EQ(assets().GetVoiceFileAsset(name), nullptr);
    EXPECT_THAT(m_logged, Contains(HasSubstr(mention))) << name;
  }
  TakeErrors();
}

TEST_F(AssetServiceTest, AMissingBackgroundFallsBackToNone) {
  m_resources["BGCGTemplates/None.xml"] = "<Object name='None'/>";
  Restart();
  EXPECT_EQ(assets().GetBackgroundAssets("Attic")->Written().Value("name"), "None");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("RESOURCE FOLDER: BGCGTemplates/Attic"),
                                        "Attic DOES NOT EXIST IN RESOURCE! LOADED None INSTEAD!"));
}

TEST_F(AssetServiceTest, AMusicIconIsReadFromItsLooseFile) {
  const std::string red = *DecodeBase64(
      "/9j/4AAQSkZJRgABAgAAAQABAAD/2wBDAAgEBAQEBAUFBQUFBQYGBgYGBgYGBgYGBgYHBwcICAgHBwcGBgcHCAgICAkJCQgI"
      "CAgJCQoKCgwMCwsODg4RERT/xABMAAEBAAAAAAAAAAAAAAAAAAAABgEBAQAAAAAAAAAAAAAAAAAABgcQAQAAAAAAAAAAAAAA"
      "AAAAAAARAQAAAAAAAAAAAAAAAAAAAAD/wAARCAACAAQDASIAAhEAAxEA/9oADAMBAAIRAxEAPwCLAFF/f//Z");
  WriteFile(m_folder / "MusicRoom/Music Icons/red.jpg", red);
  // Only the first 30 bytes are written, so this file exists but holds no whole picture.
  WriteFile(m_folder / "MusicRoom/Music Icons/cut.jpg", red.substr(0, 30));
  std::vector<std::shared_ptr<Sprite>> icons;
  for (const char* name : {"red", "cut", "missing"}) {
    assets().GetMusicSprite(name, {nullptr, [&](const KorvArgs& param) {
                                     icons.push_back(param.Get<std::shared_ptr<Sprite>>(0));
                                   }});
    SettledFrames();
  }
  // The callback runs for the good picture alone. The cut file leaves an error and the missing one
  // leaves none.
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0]->PixelSize(), Vec2(4, 2));
  // JPEG does not keep exact values, so the first byte is only asked to be near 255.
  EXPECT_GT(icons[0]->GetTexture()->Bytes()[0], 240);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cut.jpg")));
}

}  // namespace
}  // namespace hm
