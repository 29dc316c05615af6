/*
 * Checks how a package names, decodes and shares its entries, and what it falls back on and logs
 * when they are damaged. Each test writes small zip files into a temporary folder, opens them
 * directly or through the engine's assets, and loads entries as Note, TextAsset or Sprite. Damage
 * is made by changing one byte of an entry or by cutting the file short. TakeErrors hands over the
 * lines logged since it was last called, so it has to follow the step whose errors it checks.
 */
#include "engine/io/assets.h"
#include "engine/io/files.h"
#include "engine/render/sprite.h"
#include "support/engine_test.h"

namespace hm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using PackageTest = EngineTest;

// The least that a loadable type needs here: the extensions it takes, and a Decode from bytes to a
// shared object. Its text is the entry's bytes as they are, so tests can tell which entry was
// read.
struct Note {
  static constexpr std::string_view kExtensions[] = {".note"};
  static std::shared_ptr<Note> Decode(AssetData data) { return std::make_shared<Note>(Note{data.bytes}); }

  std::string text;
};

TEST_F(PackageTest, NamesDropTheLastExtensionAndATypeTakesItsOwnEntry) {
  WriteZip(m_folder / "pack", {{"door.atlas.txt", "atlas"},
                               {"door.md", "other"},
                               {"door.note", "note"},
                               {"v1.2/bare", "bare"},
                               {"../out.txt", "escaped"}});
  const auto package = Package::Open(m_folder / "pack");
  // "door.md" and "door.note" share one name, listed once. "door.atlas.txt" loses just ".txt", the
  // dot in the folder "v1.2" is no extension, and the entry that climbs out with ".." gets no
  // name.
  EXPECT_THAT(package->Names(), ElementsAre("door", "door.atlas", "v1.2/bare"));
  EXPECT_EQ(package->Load<TextAsset>("door.atlas")->origin, "pack/door.atlas.txt");
  EXPECT_EQ(package->Load<Note>("door")->text, "note");
  // The name exists, but its one entry is a .txt, which Note does not take.
  EXPECT_EQ(package->Load<Note>("door.atlas"), nullptr);
}

TEST_F(PackageTest, ThePicturesOfAnAtlasShareItsPageAndGiveWayToEntriesOfTheirOwn) {
  // 8 by 4 pixels, room for two pictures of 4 by 4 side by side. In the index below, "ui/far"
  // starts at 6 and is 4 wide, so it would end at 10, past the page.
  const std::string page = Bitmap({8, 4}, {0, 0, 0, 255}).EncodePng();
  WriteZip(m_folder / "pack", {{"atlas/0.png", page},
                               {"ui/own.png", Bitmap({3, 3}).EncodePng()},
                               {std::string(kAtlasIndexEntry),
                                "ui/a.webp\tatlas/0.png\t0\t0\t4\t4\n"
                                "ui/b.png\tatlas/0.png\t4\t0\t4\t4\n"
                                "ui/own.png\tatlas/0.png\t4\t0\t4\t4\n"
                                "ui/far.png\tatlas/0.png\t6\t0\t4\t4\n"
                                "ui/lost.png\tatlas/1.png\t0\t0\t1\t1\n"
                                "ui/bad.png\tatlas/0.png\t0\t0\tfour\n"}});
  const auto package = Package::Open(m_folder / "pack");
  EXPECT_THAT(package->Names(), testing::IsSupersetOf({"ui/a", "ui/b", "ui/own", "ui/far"}));
  EXPECT_FALSE(package->Contains("ui/lost"));
  // Opening finds the row whose page is not in the package and the row with a malformed size.
  // "ui/far" passes here, and is reported when it is loaded.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("pictures.tsv:5"), HasSubstr("pictures.tsv:6")));

  const auto a = package->Load<Sprite>("ui/a");
  package->ReleaseUnused();
  // The sprite held in a keeps the page alive through ReleaseUnused, so b has to come with the
  // same texture and not a second copy.
  const auto b = package->Load<Sprite>("ui/b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->GetTexture(), b->GetTexture());
  EXPECT_EQ(a->Name(), "ui/a");
  EXPECT_EQ(b->PixelSize(), Vec2(4, 4));
  // The picture starts at pixel 4 of 8, which is 0.5, and runs to the right edge over the full
  // height.
  EXPECT_EQ(b->GetTexture()->UvOf(b->Part().region), (Rect{{0.5f, 0}, {1, 1}}));
  // 3 by 3 is the size of its own file; the index row of the same name says 4 by 4.
  EXPECT_EQ(package->Load<Sprite>("ui/own")->PixelSize(), Vec2(3, 3));
  EXPECT_EQ(package->Load<TextAsset>("ui/a"), nullptr);
  EXPECT_EQ(package->Load<Sprite>("ui/far"), nullptr);
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("pack/atlas/0.png: the picture ui/far.png reaches outside")));
}

TEST_F(PackageTest, AnAssetInUseIsSharedWithALaterOpeningUnlessTheFileChanged) {
  const std::string path = m_folder / "pack";
  WriteZip(path, {{"a.note", "first"}});
  const auto held = engine().assets().OpenPackage(path)->Load<Note>("a");
  EXPECT_EQ(engine().assets().OpenPackage(path)->Load<Note>("a"), held);

  // As long as the text before, so the entry's size does not give the change away.
  WriteZip(path, {{"a.note", "fresh"}});
  EXPECT_EQ(engine().assets().OpenPackage(path)->Load<Note>("a")->text, "fresh");
  EXPECT_EQ(held->text, "first");
}

TEST_F(PackageTest, DamageIsLoggedByNameAndAMissingFileIsNot) {
  const std::string path = m_folder / "pack";
  EXPECT_EQ(Package::Open(path), nullptr);

  WriteZip(path, {{"a.note", "xyzw"}});
  std::string bytes = *ReadFile(path);
  // One changed byte leaves the zip's structure whole but no longer matches the entry's checksum.
  // Were the text not stored as it stands, find would give npos and at would throw.
  bytes.at(bytes.find("xyzw")) = 'X';
  WriteFile(path, bytes);
  EXPECT_EQ(Package::Open(path)->Load<Note>("a"), nullptr);

  // A zip keeps its directory at the end, so half a file cannot be opened at all.
  WriteFile(path, bytes.substr(0, bytes.size() / 2));
  EXPECT_EQ(Package::Open(path), nullptr);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("pack/a.note"), HasSubstr(path)));
}

TEST_F(PackageTest, APackageTakesWhatItLacksOrHoldsDamagedFromThePackageItShadows) {
  const std::string under = m_folder / "under", over = m_folder / "over";
  WriteZip(under, {{"own.note", "under"}, {"lacked.note", "under"}, {"broken.note", "under"}});
  WriteZip(over, {{"own.note", "over"}, {"broken.note", "xyzw"}, {"extra.note", "over"}});
  std::string bytes = *ReadFile(over);
  bytes.at(bytes.find("xyzw")) = 'X';
  WriteFile(over, bytes);

  const auto package = Package::Open(over, nullptr, Package::Open(under));
  for (const auto& [name, text] : {std::pair{"own", "over"}, {"lacked", "under"}, {"broken", "under"}}) {
    EXPECT_EQ(package->Load<Note>(name)->text, text) << name;
  }
  // The names of both packages together, sorted, each of them once.
  EXPECT_THAT(package->Names(), ElementsAre("broken", "extra", "lacked", "own"));
  EXPECT_TRUE(package->Contains("lacked"));
  EXPECT_EQ(package->Load<Note>("nowhere"), nullptr);
  // Just the damaged entry is logged, once for the damage and once for the package it was in.
  // Falling back for a lacked entry, or finding a name nowhere, logs nothing.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("over/broken.note: the package's entry is damaged"),
                                        HasSubstr(over + ": \"broken\" cannot be read there")));

  // Of a file that is no package, only the package under it is left.
  WriteFile(over, "not a zip");
  EXPECT_EQ(Package::Open(over, nullptr, Package::Open(under))->Load<Note>("own")->text, "under");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("not a usable package")));
}

TEST_F(PackageTest, ALoadOutlivesItsPackageAndIsSeenOnlyByTheNextFrame) {
  WriteZip(m_folder / "pack", {{"a.note", "late"}});
  // The package handle is a temporary that is gone at the end of this statement, perhaps before
  // the worker has begun.
  const auto request = Package::Open(m_folder / "pack")->LoadAsync<Note>("a", engine().workers());
  engine().workers().WaitIdle();
  // The worker has finished, yet the request does not say so until a frame has passed, so a result
  // cannot appear in the middle of one.
  EXPECT_FALSE(request.IsDone());
  Frames();
  EXPECT_EQ(request.Get()->text, "late");
}

TEST_F(PackageTest, WhatAWorkerThrowsIsKeptInItsJob) {
  // The exception does not leave the worker's thread; its message is both kept in the job and
  // logged.
  const Job job = engine().workers().Run([] { throw FileError("disk full"); });
  job.Wait();
  EXPECT_EQ(job.Error(), "disk full");
  EXPECT_THAT(TakeErrors(), ElementsAre("disk full"));
}

}  // namespace
}  // namespace hm
