// One fuzz target for each kind of input that comes from outside. An ordinary build replays the seeds, whole
// and cut short; under scripts/fuzz libFuzzer takes them from there. Bad input may be refused, but must do no
// other harm.

#include <fstream>

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton_mesh.h"
#include "engine/text/text_layout.h"
#include "framework/crypto/encodings.h"
#include "framework/downloads/zip_archive.h"
#include "framework/net/envelope.h"
#include "framework/net/server_records.h"
#include "framework/news/news_http.h"
#include "state/data/dlc_manifest.h"
#include "state/data/vn_stage_data.h"
#include "state/saves/save_files.h"
#include "state/state_test.h"
#include "support/build_folder.h"
#include "support/rounds.h"

// Weak, so that the program links without libFuzzer too; the address is then null, which is how
// Fuzz tells the two builds apart.
extern "C" [[gnu::weak]] int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*run)(const uint8_t*, size_t));

namespace hm {
namespace {

namespace fs = std::filesystem;

using Seeds = std::vector<std::string>;
using Target = std::function<void(const std::string& input)>;

// Needs the built assets: the package and the named asset must both exist, as seeds are read from
// them without a fallback.
std::string Shipped(const std::string& package, std::string_view name) {
  return Package::Open(BuildFolder() / "assets" / package)->Load<TextAsset>(name)->text;
}

class FuzzTest : public StateTest {
 protected:
  void Fuzz(const Seeds& seeds, const Target& target) {
    // Cut or mutated input may well be refused with an error, so the errors and the log are
    // emptied after each run. Left in place, they would pile up and be blamed on a later input.
    const Target quietly = [&](const std::string& input) {
      target(input);
      TakeErrors();
      m_logged.clear();
    };
    for (const std::string& seed : seeds) {
      // Runs the target itself and not quietly, so that an error raised by a whole seed is still
      // there for the next line to find.
      target(seed);
      ASSERT_THAT(TakeErrors(), testing::IsEmpty()) << "a seed must be sound";
      // Bounds the work at about fifty prefixes for a long seed: 1000 bytes give a step of 21 and
      // 48 prefixes. A seed under 50 bytes has a step of 1 and is cut at every length, the empty
      // one included.
      for (size_t length = 0; length < seed.size(); length += 1 + seed.size() / 50)
        quietly(seed.substr(0, length));
    }
    if (LLVMFuzzerRunDriver) Mutate(seeds, quietly);
  }

 private:
  // Ends the process. An input that does harm is left in the working folder.
  void Mutate(const Seeds& seeds, const Target& target) {
    // The folder takes the name of the running test, so the targets do not mix their inputs.
    const std::string corpus = testing::UnitTest::GetInstance()->current_test_info()->name();
    for (size_t i = 0; i < seeds.size(); ++i) WriteFile(fmt::format("{}/seed{}", corpus, i), seeds[i]);

    std::string arguments[] = {
        "fuzz", corpus, "-artifact_prefix=" + corpus + "-", "-timeout=20",
        fmt::format("-max_total_time={}", NumberFromEnvironment("HOLLOWMERE_SECONDS", 300))};
    // The driver wants argv as mutable char pointers. These point into the strings of arguments,
    // which must stay alive and unchanged while it runs.
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    int argc = static_cast<int>(pointers.size());
    char** argv = pointers.data();

    // The driver takes a plain function pointer, so the lambda below cannot capture anything. A
    // static is visible to it without a capture, and the target it points at outlives the call.
    static const Target* current;
    current = &target;
    LLVMFuzzerRunDriver(&argc, &argv, [](const uint8_t* bytes, size_t size) {
      (*current)(std::string(bytes, bytes + size));
      // A failed expectation is only recorded and the routine goes on. Aborting turns it into a
      // crash, which makes libFuzzer stop and keep the input.
      if (HasFailure()) std::abort();
      return 0;
    });
  }
};

// The try covers the whole function. Only DamagedSaveError counts as a refusal; another exception
// passes through to the test as harm done.
bool DecodeOrRefuse(const SaveFile& file, std::string_view text) try {
  file.Decode(text);
  return true;
} catch (const DamagedSaveError&) {
  return false;
}

// No mutation would get through the cipher, so an input is tried as a record's JSON as well as a whole file.
TEST_F(FuzzTest, Saves) {
  Assign("trust+2_gameDataRuns=1");
  const Json slot = Slot().ToDict();
  const Seeds seeds{ToJsonText(slot),
                    ToJsonText(Data().ToDict()),
                    ToJsonText(Data().ToDictSaves()),
                    ToJsonText(Data().ToDictRead()),
                    EncodeSave(slot, SaveEncoding::Plain),
                    EncodeSave(slot, SaveEncoding::Encrypted)};
  Fuzz(seeds, [](const std::string& input) {
    for (const SaveFile& file : {SaveFile::Slot(0), SaveFile::GameWide(), SaveFile::Saves(),
                                 SaveFile::Reads(), SaveFile::OlderGameWide()}) {
      DecodeOrRefuse(file, input);
      // The copy is set to the plain encoding, and EncodeBase64 adds the wrapping this form is
      // read from, so the input's own bytes get as far as the JSON.
      SaveFile plain = file;
      plain.encoding = SaveEncoding::Plain;
      DecodeOrRefuse(plain, EncodeBase64(input));
    }
  });
}

TEST_F(FuzzTest, StageScripts) {
  Fuzz({Shipped("Android/xmlfiles", "1"), Shipped("Android/xmlfiles", "7")},
       [](const std::string& input) { VNStageData::Parse(input, "stage"); });
}

TEST_F(FuzzTest, Conditions) {
  Fuzz({"trust=2147483647", "trust = 2", "gameDataRuns=-1"}, [](const std::string& input) {
    // Assign below changes the slot, so it is reset for each input. Otherwise a result would
    // depend on the inputs before it, and a failing one could not be repeated alone.
    Slot().FromDict({});
    GameUtility::parseAndCheckCondition(input);
    Assign(input);
  });
}

// The first byte picks the reader.
TEST_F(FuzzTest, DataFiles) {
  // The parsers return different types, so the lambda deduces Data from each and wraps them all as
  // one Target. It copies the function pointer, since the Target outlives the call, and ignores
  // the result.
  const auto reader = []<class Data>(std::optional<Data> (*parse)(std::string_view, std::string_view)) {
    return Target([parse](const std::string& xml) { parse(xml, "data"); });
  };
  const std::pair<const char*, Target> files[] = {
      {"AchievementData", reader(VNAchievementsData::Parse)},
      {"BranchingTreeData3", reader(VNBranchTreeData::Parse)},
      {"CreditsData", reader(VNCreditsData::Parse)},
      {"EndingData", reader(VNEndingsData::Parse)},
      {"GalleryData", reader(VNGalleryData::Parse)},
      {"JournalData", reader(VNJournalData::Parse)},
      {"RelationshipChartData", reader(VNRelationshipChartData::Parse)}};
  Seeds seeds;
  for (const auto& file : files) {
    // The size before the push is the index of the file, so each seed starts with the byte that
    // leads to its own reader: 0 for AchievementData, 1 for BranchingTreeData3. A seed cut short
    // keeps that byte.
    seeds.push_back(static_cast<char>(seeds.size()) + Shipped("Android/xmlfiles", file.first));
  }
  Fuzz(seeds, [&](const std::string& input) {
    // The remainder maps any byte to one of the seven readers: 9 goes to index 2, CreditsData. The
    // cast makes the choice the same whether char is signed or not, so 255 goes to 3. Empty input,
    // the first prefix of every seed, has no byte to read.
    if (!input.empty()) files[static_cast<uint8_t>(input[0]) % std::size(files)].second(input.substr(1));
  });
}

TEST_F(FuzzTest, Replies) {
  // The key is fixed, so the sealed seed below can be opened again by the target and its mutations
  // start from a valid message.
  const PayloadKey key{EncodeBase64(std::string(32, 'k')), EncodeBase64(std::string(16, 'v'))};
  const std::string reply = ToJsonText({{"player_key", "p"},
                                        {"refresh_token", "r"},
                                        {"session_token", "s"},
                                        {"encrypt_key", key.key},
                                        {"iv_key", key.iv},
                                        {"link", "http://127.0.0.1/a.zip"}});
  const std::string news = R"([{"id": "1", "image": "http://127.0.0.1/a.png", "link": "http://127.0.0.1/"}])";
  // Every input goes to all the readers, so a seed that suits one is bad input for others. They
  // must turn it down without raising an error, or Fuzz would not take the seed as sound.
  Fuzz({reply, news, WrapPayload(reply), ZlibCompress(reply), key.Seal(reply).value()},
       [&](const std::string& input) {
         ZlibDecompress(input);
         key.Open(input);
         UnwrapPayload(input);
         RegisterResponse::Parse(input);
         SessionResponse::Parse(input);
         GetDownloadLinkRequest::Parse(input);
         NewsData::ParseList(input);
       });
}

TEST_F(FuzzTest, Manifests) {
  const std::string sum(40, 'A');
  const Json item{{"package_id", "p"},   {"name", "p.sd"}, {"extractPath", "a/b"}, {"zipChecksum", sum},
                  {"fileChecksum", sum}, {"version", "1"}, {"chapter", 1}};
  // The folder that a plain name installs into. The slash at the end matters: without it a
  // neighbour whose name merely begins the same would pass as inside.
  const std::string home = fs::path(DLCItem{.name = "file"}.InstallPath()).parent_path().string() + "/";
  Fuzz({ToJsonText({{"version", "1"}, {"packages", Json::array({item})}})}, [&](const std::string& input) {
    // A refused manifest becomes an empty one, so the loop has nothing to check.
    const DLCManifest manifest = DLCManifest::Parse(input).value_or(DLCManifest{});
    for (const DLCItem& package : manifest.packages) {
      if (!package.IsInstallable()) continue;
      // Normalising resolves each ".." first; otherwise a path such as home/../x would begin with
      // home and still lead out of it.
      EXPECT_THAT(fs::path(package.InstallPath()).lexically_normal().string(), testing::StartsWith(home));
    }
  });
}

TEST_F(FuzzTest, Zips) {
  const TempFolder outer;
  const std::string archive = outer / "archive", inner = outer / "inner";
  WriteZip(archive, {{"a.txt", std::string(300, 'a')}, {"folder/b.xml", "<b/>"}});
  Fuzz({ReadFile(archive).value()}, [&](const std::string& input) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Unzip opens the file.
    std::ofstream(archive, std::ios::binary) << input;
    std::atomic<uint64_t> bytesDone = 0;
    Unzip(archive, inner, bytesDone);
    fs::remove_all(inner);
    // With inner removed, the archive must be all that outer holds. An entry that climbed to ../x
    // would land beside it and make the count 2.
    EXPECT_EQ(std::ranges::distance(fs::directory_iterator(outer.Path())), 1) << "an entry got out";

    // A package is read from the same kind of file, so the input is tried there too, down to
    // loading each name it lists.
    if (const auto package = Package::Open(archive)) {
      for (const std::string& name : package->Names()) package->Load<TextAsset>(name);
    }
  });
}

// An input is the atlas, a zero, and the packed rig.
TEST_F(FuzzTest, Rigs) {
  Seeds seeds;
  for (const std::string rig : {"Title/candle", "Title/glitch"}) {
    seeds.push_back(Shipped("resources", rig + ".atlas") + '\0' + Shipped("resources", rig + ".skel"));
  }
  Fuzz(seeds, [](const std::string& input) {
    // Only the first zero divides, so zeros in the packed rig do no harm. Without one, find gives
    // npos: cut + 1 wraps round to 0, and both parts become the whole input.
    const size_t cut = input.find('\0');
    const auto data = SkeletonData::Load("rig", input.substr(cut + 1), input.substr(0, cut));
    if (!data) return;
    Skeleton skeleton(data);
    AnimationState state;
    std::vector<TrackNotice> notices;
    SlotMesh mesh;
    // Tries every skin, and leaves the last one on for the animations below.
    for (const Skin& skin : data->skins) skeleton.SetSkin(skin.name);
    for (const RigAnimation& animation : data->animations) {
      state.SetAnimation(0, animation, true);
      // The order counts: the state moves on and is applied to the skeleton, then the world
      // transforms are worked out, and only then are meshes built from them. The second step is a
      // long one, to jump over many keys or past the end of a looping animation.
      for (const float seconds : {0.1f, 1.0f}) {
        state.Update(seconds, notices);
        state.Apply(skeleton);
        skeleton.Update(seconds);
        skeleton.UpdateWorldTransform();
        for (size_t slot = 0; slot < data->slots.size(); ++slot) mesh.Build(skeleton, slot);
      }
    }
  });
}

// The layout is kept, so that each text is also an edit of the one before.
TEST_F(FuzzTest, Markup) {
  Fonts fonts;
  TextLayout layout;
  // The seeds hold nested tags, a "<" that opens none, a combining accent and letters of two and
  // three bytes. The prefixes Fuzz makes therefore also end inside a tag or halfway through a
  // character.
  Fuzz({"A <b>bold <i>claim</i></b>,\n<3 e\u0301", "门开着呢。<i>「别回头」</i> Дом не спит."},
       [&](const std::string& input) {
         layout.Set(fonts, input, {}, 150);
         layout.HeightOfFirst(layout.CharacterCount() / 2);
         for (size_t line = 0; line < layout.Lines().size(); ++line) layout.GlyphsOf(line);
         // Layout and StripTags must agree on what is a tag, even in broken markup, or positions
         // counted in one text would not fit the other.
         EXPECT_EQ(layout.PlainText(), StripTags(input));
       });
}

}  // namespace
}  // namespace hm
