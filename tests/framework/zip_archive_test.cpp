/*
 * Builds small archives in a temporary folder, unpacks them and checks the result, the files
 * written and the count of bytes. An archive with an unsafe, overlapping or oversized entry is
 * refused as a whole, so those checks must come before the first write. A wrong declared size
 * shows only while the entry is read, so there the bytes done are merely bounded. WriteZip makes
 * ordinary archives, while HandMadeZip lets a test choose which entry each directory record points
 * at.
 */
#include "framework/downloads/zip_archive.h"

#include <sys/stat.h>

#include "engine/io/files.h"
#include "support/engine_test.h"
#include "support/hand_made_zip.h"

namespace hm {
namespace {

class UnzipTest : public testing::Test {
 protected:
  UnzipResult Unpack(const UnzipLimits& limits = {}) {
    return Unzip(m_archive, m_folder / "out", m_bytesDone, {}, limits);
  }
  // Nothing of a refused archive is written.
  void ExpectRefused(UnzipResult result, UnzipResult expected, const std::string& what) {
    EXPECT_EQ(result, expected) << what;
    EXPECT_FALSE(FolderExists(m_folder / "out")) << what;
    EXPECT_EQ(m_bytesDone, 0u) << what;
  }

  TempFolder m_folder;
  // Built from m_folder, so it must be declared after it: members are initialised in the order of
  // their declaration.
  std::string m_archive = m_folder / "a.zip";
  std::atomic<uint64_t> m_bytesDone = 0;
};

TEST_F(UnzipTest, UnpacksFoldersAndCountsTheBytes) {
  WriteZip(m_archive, {{"a", "12"}, {"deep/b", "345"}});
  EXPECT_EQ(Unpack(), UnzipResult::Completed);
  EXPECT_EQ(ReadFile(m_folder / "out/deep/b"), "345");
  EXPECT_EQ(m_bytesDone, 5u);
  EXPECT_EQ(UnzippedSize(m_archive), 5u);
}

TEST_F(UnzipTest, AnEntryThatLeavesTheFolderOrIsALinkSpoilsTheWholeArchive) {
  // One name climbs out at once, one only after going down into x, and one is a full path. The
  // harmless entry ahead of it must not be written either.
  for (const std::string& name : {std::string("../out2"), std::string("x/../../out2"), m_folder / "out2"}) {
    WriteZip(m_archive, {{"#first", "1"}, {name, "2"}});
    EXPECT_EQ(Unpack(), UnzipResult::UnsafeEntry) << name;
  }
  WriteZip(m_archive, {{"link", "/etc"}});
  zip_t* const archive = zip_open(m_archive.c_str(), 0, nullptr);
  // For Unix the upper 16 bits of the attributes hold the file mode, so this turns the entry into
  // a symbolic link whose content, /etc, is its target.
  zip_file_set_external_attributes(archive, 0, 0, ZIP_OPSYS_UNIX, uint32_t{S_IFLNK | 0777} << 16);
  zip_close(archive);
  EXPECT_EQ(Unpack(), UnzipResult::UnsafeEntry);
  EXPECT_FALSE(FolderExists(m_folder / "out") || FileExists(m_folder / "out2"));
}

TEST_F(UnzipTest, AnEntryYieldsNoMoreThanItDeclares) {
  WriteZip(m_archive, {{"bomb", std::string(0x10'0010, '\0')}});
  std::string bytes = *ReadFile(m_archive);
  constexpr size_t kSizeInDirectoryEntry = 24;
  // The size is stored in little-endian order, so 0x100010 is 10 00 10 00, and clearing its third
  // byte leaves 0x10. The entry now declares 16 bytes but holds over a million.
  bytes[bytes.rfind("PK\1\2") + kSizeInDirectoryEntry + 2] = 0;
  WriteFile(m_archive, bytes);
  ASSERT_EQ(UnzippedSize(m_archive), 0x10u);
  EXPECT_EQ(Unpack(), UnzipResult::DamagedEntry);
  EXPECT_LE(m_bytesDone, 0x10u);
  EXPECT_FALSE(FileExists(m_folder / "out/bomb"));
}

TEST_F(UnzipTest, EntriesThatShareTheirBytesOrTheirNameAreRefused) {
  using Zip = HandMadeZip;
  const std::vector<Zip::Local> two{{"voices", "x"}, {"more", "v"}};
  // The number in a record is the index of the entry it points at. The last two cases share no
  // bytes, only a name: a//./voices comes to the same path as a/voices.
  const std::tuple<const char*, Zip, UnzipResult> kCases[] = {
      {"one record per entry", {two, {{"voices", 0}, {"more", 1}}}, UnzipResult::Completed},
      {"two records for one entry",
       {two, {{"voices", 0}, {"more", 1}, {"copy", 0}}},
       UnzipResult::OverlappingEntries},
      {"one name twice", {two, {{"voices", 0}, {"voices", 1}}}, UnzipResult::OverlappingEntries},
      {"one name in two spellings",
       {two, {{"a/voices", 0}, {"a//./voices", 1}}},
       UnzipResult::OverlappingEntries},
  };
  for (const auto& [what, zip, expected] : kCases) {
    WriteFile(m_archive, zip.Bytes());
    // ExpectRefused wants no folder and a count of zero, so the completed case must not leave its
    // own behind.
    std::filesystem::remove_all(m_folder / "out");
    m_bytesDone = 0;
    if (expected == UnzipResult::Completed) {
      EXPECT_EQ(Unpack(), expected);
      EXPECT_EQ(ReadFile(m_folder / "out/more"), "v");
    } else {
      ExpectRefused(Unpack(), expected, what);
    }
  }
}

// Two thousand records that all point at one entry.
TEST_F(UnzipTest, ManyRecordsOfOneEntryAreRefusedBeforeAnythingIsWritten) {
  HandMadeZip zip{{{"big", std::string(1000, 'b')}}, {}};
  // Each record has a name of its own, so a clash of names cannot be what is refused here.
  for (int i = 0; i <= 2000; ++i) zip.records.push_back({fmt::format("copy{}", i), 0});
  WriteFile(m_archive, zip.Bytes());
  ExpectRefused(Unpack(), UnzipResult::OverlappingEntries, "2,001 records");
}

TEST_F(UnzipTest, AnArchiveThatUnpacksOutOfProportionOrPastTheDisksMarginIsRefused) {
  const std::string zeros(4 << 20, '\0');
  WriteZip(m_archive, {{"zeros", zeros}});
  ExpectRefused(Unpack(), UnzipResult::TooLarge, "a thousand to one");

  WriteZip(m_archive, {{"text", std::string(2000, 't')}});
  ExpectRefused(Unpack({.largestSize = 1999}), UnzipResult::TooLarge, "over the cap");
  // Free space cannot exceed the disk's whole capacity, so with that as the margin even 2000 bytes
  // do not fit.
  ExpectRefused(Unpack({.freeDiskMargin = std::filesystem::space(m_folder.Path()).capacity}),
                UnzipResult::DiskFull, "into the margin");
  // A size equal to the cap is allowed. This comes last because it creates the folder that
  // ExpectRefused wants absent.
  EXPECT_EQ(Unpack({.largestSize = 2000}), UnzipResult::Completed);
}

}  // namespace
}  // namespace hm
