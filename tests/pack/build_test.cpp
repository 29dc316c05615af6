/*
 * Small sources are written into a scratch content folder, the real build runs over them, and its
 * output is opened again: zips, WebP pictures, SQLite text tables, the JSON manifest and a film.
 * GoogleTest makes a new fixture for each test, so no files pass from one test to another. Inside
 * a test the order counts: an output can be read only after a build has written it, and a second
 * build into the same folder starts from the cache of the first. Several tests build, change or
 * delete a file and build again to see just what that causes.
 */
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <webp/decode.h>

#include "engine/core/strings.h"
#include "pack/content_folder.h"
#include "pack/digest.h"
#include "pack/image.h"
#include "pack/process.h"

namespace hm::pack {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Key;
using testing::Not;
using testing::Pair;
using PackBuild = ContentFolder;

// The decoder writes the bytes B, G, R, A, which a little-endian machine reads as one number
// 0xAARRGGBB. So opaque red is 0xFFFF0000 in the checks below.
Image Decode(const std::string& webp) {
  Image image;
  // The decoder allocates the buffer and WebPFree gives it back when the handle goes. It also
  // fills in width and height, which the copy below needs.
  const CHandle<uint8_t, WebPFree> bytes(WebPDecodeBGRA(reinterpret_cast<const uint8_t*>(webp.data()),
                                                        webp.size(), &image.width, &image.height));
  const auto* pixels = reinterpret_cast<const uint32_t*>(bytes.get());
  image.pixels.assign(pixels, pixels + image.width * image.height);
  return image;
}

// Gives the cells in the order EN, ZH, CN, RU whatever order the table has. Without a matching row
// the callback never runs and the result is empty.
std::vector<std::string> Row(const Path& file, const std::string& token) {
  sqlite3* opened = nullptr;
  // Read-only, so that a database the build did not write is not created here. SQLite hands out a
  // connection even when opening fails, so it goes into the handle either way.
  sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
  const CHandle<sqlite3, sqlite3_close> database(opened);
  std::vector<std::string> row;
  // SQLite takes a plain function pointer, so the lambda captures nothing and gets the row through
  // the untyped argument. Returning anything but 0 would stop the query.
  const auto keep = [](void* into, int count, char** cells, char**) {
    static_cast<std::vector<std::string>*>(into)->assign(cells, cells + count);
    return 0;
  };
  sqlite3_exec(opened, ("select EN, ZH, CN, RU from localized_texts where TOKEN = '" + token + "'").c_str(),
               keep, &row, nullptr);
  return row;
}

TEST_F(PackBuild, APictureComesInTwoSizesWithStraightAlphaThatDoesNotDarkenAtItsEdge) {
  // The rectangle covers columns 0 to 3 of 8. Half opacity is 127.5 of 255, which rounds to 0x80.
  Put("packages/halltex/deep/door.svg", Svg(R"(<rect width="4" height="4" fill="red" opacity=".5"/>)"));
  MustBuild();

  const Image full = Decode(Unzip("packages/halltex.hd").at("deep/door.webp"));
  const Image half = Decode(Unzip("packages/halltex.sd").at("deep/door.webp"));
  ASSERT_EQ(std::pair(full.width, full.height), std::pair(8, 4));
  ASSERT_EQ(std::pair(half.width, half.height), std::pair(4, 2));
  // With premultiplied alpha the red would be halved too, giving 0x80800000.
  EXPECT_EQ(full.At(3, 1), 0x80FF0000);
  // The first column past the rectangle is fully transparent but still carries red. Were it black,
  // a filter blending the two columns would draw a dark rim.
  EXPECT_EQ(full.At(4, 1), 0x00FF0000u);
  // This pixel stands for columns 2 and 3 and rows 2 and 3 of the drawing, all inside the
  // rectangle.
  EXPECT_EQ(half.At(1, 1), 0x80FF0000);
}

TEST_F(PackBuild, ACutLaysAnAreaOfADrawingUnderAnElementOfAnother) {
  Put("packages/halltex/hall.svg", Svg(R"(<rect x="4" width="4" height="4" fill="blue"/>)"));
  // The black rectangle covers the whole drawing, so it would hide the blue if more than the
  // element "dot" were taken.
  Put("art/kit.svg", Svg(R"(<rect id="dot" x="6" y="2" width="2" height="2" fill="lime"/>
                            <rect width="8" height="4"/>)"));
  // The area is x, y, width, height: the blue right half of the hall, 4 by 4, shrunk to 2 by 2.
  // The dot at 6,2 lands on pixel (6-4)/2, 2/2, that is 1,1, the last one in the list below.
  Put("resources/small/all.cuts.json", R"({"size": [2, 2], "pictures": {
        "thumb": {"from": ["packages/halltex/hall.svg", "kit.svg#dot"], "area": [4, 0, 4, 4]}}})");
  MustBuild();

  EXPECT_THAT(Decode(Unzip("assets/resources").at("small/thumb.webp")).pixels,
              ElementsAre(0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF00FF00));
}

TEST_F(PackBuild, TheInterfacesSmallPicturesShareAPageAndKeepAMarginOfTheirOwnEdges) {
  Put("resources/ui/red.svg", Svg(R"(<rect width="8" height="4" fill="red"/>)"));
  Put("resources/ui/half.svg", Svg(R"(<rect width="4" height="4" fill="blue"/>)"));
  Put("resources/wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1100" height="2"/>)");
  MustBuild();

  const auto entries = Unzip("assets/resources");
  EXPECT_THAT(entries, AllOf(Contains(Key("wide.webp")), Not(Contains(Key("ui/red.webp"))),
                             Not(Contains(Key("ui/half.webp")))));
  struct Place {
    int x, y, width, height;
  };
  std::map<std::string, Place> places;
  // A picture's line has six cells: name, page, x, y, width, height. Lines with another number of
  // cells are passed over.
  for (const std::string& line : Split(entries.at("atlas/pictures.tsv"), '\n')) {
    const auto cells = Split(line, '\t');
    if (cells.size() != 6) continue;
    EXPECT_EQ(cells[1], "atlas/0.webp");
    places[cells[0]] = {*ParseInt(cells[2]), *ParseInt(cells[3]), *ParseInt(cells[4]), *ParseInt(cells[5])};
  }
  // Both names must be there before they are looked up with [], which would otherwise add an empty
  // place and let the checks run on zeros.
  ASSERT_THAT(places, ElementsAre(Key("ui/half.webp"), Key("ui/red.webp")));
  const Image page = Decode(entries.at("atlas/0.webp"));
  const Place red = places["ui/red.webp"], half = places["ui/half.webp"];
  ASSERT_EQ(std::pair(red.width, red.height), std::pair(8, 4));

  constexpr int kMargin = 4;
  // The 8 by 4 picture and its margin make 16 by 12 pixels, all the same red, so a sample taken a
  // little past the edge finds the picture's own colour.
  for (int y = red.y - kMargin; y < red.y + red.height + kMargin; ++y) {
    for (int x = red.x - kMargin; x < red.x + red.width + kMargin; ++x) ASSERT_EQ(page.At(x, y), 0xFFFF0000);
  }
  // Only columns 0 to 3 of this picture are blue. Its left margin must therefore repeat blue, and
  // its right margin must repeat transparency.
  EXPECT_EQ(page.At(half.x + 3, half.y), 0xFF0000FF);
  EXPECT_EQ(page.At(half.x - kMargin, half.y + 3), 0xFF0000FF);
  // Only the alpha is compared, since the colour beneath a transparent pixel is left open.
  EXPECT_EQ(page.At(half.x + 4, half.y) >> 24, 0u);
  EXPECT_EQ(page.At(half.x + half.width + kMargin - 1, half.y) >> 24, 0u);
  // Two rectangles, each grown by its margin, are apart when one ends before the other begins,
  // either across or down.
  const bool apart =
      red.x + red.width + kMargin <= half.x - kMargin || half.x + half.width + kMargin <= red.x - kMargin ||
      red.y + red.height + kMargin <= half.y - kMargin || half.y + half.height + kMargin <= red.y - kMargin;
  EXPECT_TRUE(apart);
}

TEST_F(PackBuild, TheCollectionsAndMinigamesPicturesHavePagesOfTheirOwn) {
  for (const char* name : {"ui/a", "Story/b", "Journal/c", "Journal/d", "Minigames/e"})
    Put(fmt::format("resources/{}.svg", name), Svg(R"(<rect width="4" height="4" fill="red"/>)"));
  MustBuild();

  std::map<std::string, std::string> pages;
  for (const std::string& line : Split(Unzip("assets/resources").at("atlas/pictures.tsv"), '\n')) {
    if (const auto cells = Split(line, '\t'); cells.size() == 6) pages[cells[0]] = cells[1];
  }
  // The map sorts by byte, so capitals come before small letters and "ui" is last. The interface
  // and Story share page 0, while both Journal pictures share page 1.
  EXPECT_THAT(pages,
              ElementsAre(Pair("Journal/c.webp", "atlas/1.webp"), Pair("Journal/d.webp", "atlas/1.webp"),
                          Pair("Minigames/e.webp", "atlas/2.webp"), Pair("Story/b.webp", "atlas/0.webp"),
                          Pair("ui/a.webp", "atlas/0.webp")));
}

TEST_F(PackBuild, OnlyWhatChangedIsMadeAgain) {
  // The attic's picture reaches paint.svg through two includes, so a change there must be followed
  // through art/room.svg.
  Put("art/paint.svg", Svg(R"(<rect id="wall" width="8" height="4" fill="red"/>)"));
  Put("art/room.svg", Svg(R"(<xi:include href="paint.svg"/>)"));
  Put("packages/attic/a/b/room.svg", Svg(R"(<defs><xi:include href="room.svg"/></defs><use href="#wall"/>)"));
  Put("packages/halltex/other.svg", Svg(""));
  MustBuild();
  const auto written = std::filesystem::last_write_time(Built("dlc/halltex.hd.zip"));
  // Nothing has changed, so no step may run.
  EXPECT_EQ(MustBuild(), 0u);

  Put("art/paint.svg", Svg(R"(<rect id="wall" width="8" height="4" fill="blue"/>)"));
  // One step, because "attic" does not match "*tex" and its picture is made in one size only.
  EXPECT_EQ(MustBuild(), 1u);
  EXPECT_EQ(Decode(Unzip("packages/attic").at("a/b/room.webp")).At(0, 0), 0xFF0000FF);
  EXPECT_EQ(std::filesystem::last_write_time(Built("dlc/halltex.hd.zip")), written);

  // The output is deleted but its source is not, so the package must come back from the cache with
  // no step run. The attic loses its only source, and its download must go too.
  std::filesystem::remove(Built("packages/halltex.sd"));
  std::filesystem::remove(Content("packages/attic/a/b/room.svg"));
  EXPECT_EQ(MustBuild(), 0u);
  EXPECT_THAT(Unzip("packages/halltex.sd"), ElementsAre(Key("other.webp")));
  EXPECT_FALSE(std::filesystem::exists(Built("dlc/attic.zip")));
}

TEST_F(PackBuild, TheManifestListsWhatIsDownloadedByChapterWithItsChecksums) {
  Put("packages/attic/note.txt", "upstairs");
  Put("packages/halltex/door.svg", Svg(""));
  Put("packages/xmlfiles/1.xml", Stage(""));
  MustBuild();

  const Json manifest = ReadJson(Built("dlc/manifest.json"));
  std::vector<std::pair<std::string, int>> listed;
  // One checksum is of the zip as downloaded, the other of the package inside it, which is an
  // entry under the package's own name.
  for (const Json& item : manifest.at("packages")) {
    const std::string name = item.at("name"), zip = "dlc/" + name + ".zip";
    listed.emplace_back(name, item.at("chapter"));
    EXPECT_EQ(item.at("zipChecksum"), Sha1(ReadFile(Built(zip))));
    EXPECT_EQ(item.at("fileChecksum"), Sha1(Unzip(zip).at(name)));
  }
  // The chapter is the place of the package's list in packages.json, counted from 1. Packages
  // named there without any content are left out, and so is xmlfiles, which is shipped.
  EXPECT_THAT(listed,
              ElementsAre(std::pair("halltex.hd", 1), std::pair("halltex.sd", 1), std::pair("attic", 2)));
  // The checksums above are compared with this same function, so a known digest pins the function
  // itself, capitals included.
  EXPECT_EQ(Sha1("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
  EXPECT_THAT(Unzip("assets/Android/xmlfiles"), ElementsAre(Key("1.xml")));
  // A shipped package without content is still written, as an empty zip.
  EXPECT_THAT(Unzip("assets/Android/demovf"), ElementsAre());

  Put("packages/attic/note.txt", "just coming");
  MustBuild();
  const Json updated = ReadJson(Built("dlc/manifest.json"));
  // By the order checked above, 0 is halltex.hd, which did not change, and 2 is attic, which did.
  EXPECT_EQ(updated["packages"][0]["version"], manifest["packages"][0]["version"]);
  EXPECT_NE(updated["packages"][2]["version"], manifest["packages"][2]["version"]);
}

TEST_F(PackBuild, TextsAreMergedAndTheirGapsFilled) {
  // One file holds a comment line, an escaped line break, an apostrophe, an empty cell and a
  // Windows line end. The next adds a column to the same token, so "quit" is put together from
  // both.
  Put("text/ui/a.tsv", "TOKEN\tEN\tRU\n# Buttons\tand more\nok\tIt's\\nfine\t\nquit\tQuit\tВыход\r\n");
  Put("text/ui/b.tsv", "TOKEN\tCN\nquit\t离开\n");
  Put("text/data/names.tsv", "TOKEN\tRU\nLuke\tЛюк\n");
  Put("text/story/1.tsv", "TOKEN\tRU\nCH1S2\tДа\n");
  Put("packages/xmlfiles/1.xml", Stage(R"(<VNItem id="4" vntext="Yes">CH1S2</VNItem>)"));
  MustBuild();

  // No source gives ZH. It is the CN text turned into traditional characters.
  EXPECT_THAT(Row(Built("assets/SqlText/localized.sq"), "quit"),
              ElementsAre("Quit", "離開", "离开", "Выход"));
  // With English alone, all four columns hold it, and the two characters \n have become a real
  // line break.
  EXPECT_EQ(Row(Built("assets/SqlText/localized.sq"), "ok"), std::vector<std::string>(4, "It's\nfine"));
  // Names have no English column here, so the token itself fills the gaps. For a story line, the
  // vntext of the stage script does.
  EXPECT_THAT(Row(Built("assets/SqlText/xmlloc.sq"), "Luke"), ElementsAre("Luke", "Luke", "Luke", "Люк"));
  EXPECT_THAT(Row(Built("assets/SqlText/vntext.sq"), "CH1S2"), ElementsAre("Yes", "Yes", "Yes", "Да"));
}

TEST_F(PackBuild, ABrokenSourceIsNamedAndTheRestIsStillBuilt) {
  // The error must contain the file name with "where" directly after it, so ":3: " is the line of
  // the fault, and "what" anywhere.
  const struct {
    std::string file, text, where, what;
  } faults[] = {
      {"resources/a.xml", "<a>\n<b>\n</a>", ":3: ", "mismatch"},
      {"resources/a.svg", Svg("\n<xi:include href='gone.svg'/>"), ":2: ", "gone.svg"},
      {"resources/a.svg", Svg("<xi:include href='back.svg'/>"), ": ", "includes itself"},
      {"resources/a.svg", Svg("\n\n<path fill='url(#typo)'/>"), ":3: ", "typo"},
      {"resources/a.svg", "<svg/>", ":1: ", "width"},
      {"resources/a.bmp", "", ": ", "no kind"},
      {"packages/cellar/a.txt", "", ": ", "no package \"cellar\""},
      {"resources/a.cuts.json", "{\n\"pictures\": ]", ":2: ", "syntax"},
      {"resources/a.cuts.json", R"({"pictures": {"good": {"from": ["good.svg"]}}})", "", "also made by"},
      {"video/a.video.json", R"({"size": [8, 4], "music": "tune.json", "shots": [
         {"seconds": 1, "from": ["resources/good.svg"]},
         {"seconds": 0.9, "from": ["resources/good.svg"], "caption": "resources/good.svg"}]})",
       ": ", "shot 2 is too short for a caption"},
      {"resources/a.sound.json", R"({"layers": [{"synth": "1 sine", "effects": "wobble"}]})", ": layer 1",
       "sox"},
      {"text/ui/a.tsv", "TOKEN\tFR\n", ":1: ", "FR"},
      {"text/ui/a.tsv", "TOKEN\tEN\nok\tOK\tOK\n", ":2: ", "more cells"},
      {"text/ui/a.tsv", "TOKEN\tEN\nok\tOK\nok\tFine\n", ":3: ", "a.tsv:2"},
  };
  // Closes the circle for the fault whose a.svg includes back.svg.
  Put("art/back.svg", Svg("<xi:include href='resources/a.svg'/>"));
  Put("resources/good.svg", Svg(""));
  Put("video/tune.json", "{}");
  for (const auto& fault : faults) {
    Put(fault.file, fault.text);
    // Exactly one error is allowed, so a fault may not bring others after it.
    EXPECT_THAT(TryToBuild().errors,
                ElementsAre(AllOf(HasSubstr(fault.file + fault.where), HasSubstr(fault.what))));
    EXPECT_THAT(Unzip("assets/resources"), ElementsAre(Key("good.webp")));
    // Without this the next build would report the old fault as well.
    std::filesystem::remove(Content(fault.file));
  }
}

// The pictures of two shots dissolve into each other, but their captions never show together: the first has
// gone before the second comes.
TEST_F(PackBuild, AFilmsCaptionsNeverShowTogether) {
  constexpr int kWidth = 64, kHeight = 32;  // as the drawings are
  const auto drawing = [](const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)" + body + "</svg>";
  };
  Put("video/grey.svg", drawing(R"(<rect width="64" height="32" fill="#808080"/>)"));
  Put("video/words.svg", drawing(R"(<defs><rect id="left" x="0" y="8" width="16" height="16" fill="red"/>
                                       <rect id="right" x="48" y="8" width="16" height="16" fill="blue"/></defs>)"));
  Put("video/tune.json", R"({"tempo": 60, "beats": 4, "players": {"harp": {}}, "form": "a",
                             "sections": {"a": {"chords": "Dm", "harp": "1"}}})");
  Put("video/film.video.json", R"({"size": [64, 32], "music": "tune.json", "shots": [
        {"seconds": 2, "from": ["grey.svg"], "caption": "words.svg#left", "zoom": [1, 1]},
        {"seconds": 2, "from": ["grey.svg"], "caption": "words.svg#right", "zoom": [1, 1]}]})");
  MustBuild();

  // Raw frames come one after another without headers, three bytes a pixel, so frame n starts at n
  // * 6144.
  const std::string frames = RunProgram({"ffmpeg", "-nostdin", "-v", "error", "-i", Built("assets/film.mp4"),
                                         "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
  constexpr size_t kFrameBytes = size_t(kWidth) * kHeight * 3;
  // Too short an output fails here, before frames are compared.
  ASSERT_GT(frames.size(), 60 * kFrameBytes);
  // How far an area of a frame stands out from the grey between the two captions.
  const auto shown = [&](size_t frame, int left) {
    // Plain char may be signed, and a bright channel would then read as negative.
    const auto at = [&](int x, int y, int channel) {
      return static_cast<uint8_t>(frames[frame * kFrameBytes + (size_t(y) * kWidth + x) * 3 + channel]);
    };
    // The 8 by 8 area lies four pixels inside its caption, away from edges blurred by compression.
    // Column 32 has no caption. Dividing by 64 leaves the sum of the three channels per pixel: red
    // on grey gives 127 + 128 + 128 = 383.
    int difference = 0;
    for (int y = 12; y < 20; ++y) {
      for (int x = left; x < left + 8; ++x) {
        for (int channel = 0; channel < 3; ++channel)
          difference += std::abs(at(x, y, channel) - at(32, y, channel));
      }
    }
    return difference / 64;
  };
  std::vector<size_t> together;
  int mostLeft = 0, mostRight = 0;
  for (size_t frame = 0; frame < frames.size() / kFrameBytes; ++frame) {
    const int left = shown(frame, 4), right = shown(frame, 52);
    if (std::min(left, right) >= 20) together.push_back(frame);
    mostLeft = std::max(mostLeft, left);
    mostRight = std::max(mostRight, right);
  }
  EXPECT_THAT(together, testing::IsEmpty());
  // If a caption had never appeared, none would have overlapped either, so both must have been
  // clearly visible at some time.
  EXPECT_GT(std::min(mostLeft, mostRight), 200);
}

TEST_F(PackBuild, TwoBuildsOfEveryKindGiveTheSameBytes) {
  const std::string score = R"({"tempo": 240, "beats": 2, "players": {"harp": {}}, "form": "a",
                                "sections": {"a": {"chords": "Dm A", "harp": "1 5"}}})";
  Put("packages/sounds/tune.music.json", score);
  // Pink noise is random by nature, so the clip comes out equal only if both builds draw the same
  // noise.
  Put("packages/sounds/hiss.sound.json",
      R"({"loop": 1, "layers": [{"synth": "0.1 pinknoise", "scatter": 3}]})");
  Put("packages/halltex/door.svg", Svg("<circle r='3'/>"));
  Put("news/1.svg", Svg("<circle r='2'/>"));
  Put("voices.json",
      R"({"speakers": {"Luke": {"voice": "awb"}}, "respellings": {}, "firstStages": {"onevf": 1},
                         "clips": [{"name": "CH1S1", "stage": 1, "speaker": "Luke", "text": "Here."}]})");
  Put("video/tune.json", score);
  Put("video/film.video.json", R"({"size": [64, 32], "music": "tune.json", "shots": [
        {"seconds": 1, "from": ["news/1.svg"]}, {"seconds": 1, "from": ["packages/halltex/door.svg"]}]})");
  MustBuild();
  // The other folder has a cache of its own, so nothing is reused, and one job instead of four
  // changes how the steps can interleave.
  TryToBuild("again", 1);

  for (const char* name : {"dlc/manifest.json", "dlc/sounds.zip", "dlc/onevf.zip", "dlc/halltex.sd.zip",
                           "dlc/news/1.png", "assets/film.mp4", "assets/SqlText/vntext.sq"}) {
    // Digests keep a failure readable where the files themselves would flood the log.
    EXPECT_EQ(Sha1(ReadFile(Built(name))), Sha1(ReadFile(m_root / "again" / name))) << name;
  }
}

}  // namespace
}  // namespace hm::pack
