#include "framework/downloads/zip_archive.h"

#include <sys/stat.h>

#include "engine/io/files.h"
#include "support/engine_test.h"

namespace hm {
namespace {

class UnzipTest : public testing::Test {
 protected:
  UnzipResult Unpack() { return Unzip(m_archive, m_folder / "out", m_bytesDone); }

  TempFolder m_folder;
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
  for (const std::string& name : {std::string("../out2"), std::string("x/../../out2"), m_folder / "out2"}) {
    WriteZip(m_archive, {{"#first", "1"}, {name, "2"}});
    EXPECT_EQ(Unpack(), UnzipResult::UnsafeEntry) << name;
  }
  WriteZip(m_archive, {{"link", "/etc"}});
  zip_t* const archive = zip_open(m_archive.c_str(), 0, nullptr);
  zip_file_set_external_attributes(archive, 0, 0, ZIP_OPSYS_UNIX, uint32_t{S_IFLNK | 0777} << 16);
  zip_close(archive);
  EXPECT_EQ(Unpack(), UnzipResult::UnsafeEntry);
  EXPECT_FALSE(FolderExists(m_folder / "out") || FileExists(m_folder / "out2"));
}

TEST_F(UnzipTest, AnEntryYieldsNoMoreThanItDeclares) {
  WriteZip(m_archive, {{"bomb", std::string(0x10'0010, '\0')}});
  std::string bytes = *ReadFile(m_archive);
  constexpr size_t kSizeInDirectoryEntry = 24;
  bytes[bytes.rfind("PK\1\2") + kSizeInDirectoryEntry + 2] = 0;
  WriteFile(m_archive, bytes);
  ASSERT_EQ(UnzippedSize(m_archive), 0x10u);
  EXPECT_EQ(Unpack(), UnzipResult::DamagedEntry);
  EXPECT_LE(m_bytesDone, 0x10u);
  EXPECT_FALSE(FileExists(m_folder / "out/bomb"));
}

}  // namespace
}  // namespace hm
