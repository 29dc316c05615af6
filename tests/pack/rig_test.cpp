/*
 * Rigs are compiled from JSON and an SVG drawing, posed on a skeleton and painted into an image,
 * whose pixels are compared with places worked out from the drawing. Most tests call the compiler
 * and painter directly, and only the last runs the whole build to see which package each output
 * goes to. A pose is always set on a new skeleton, so no painting depends on an earlier one. The
 * atlas text is read where the number or size of pages matters.
 */
#include <sstream>

#include "content_folder.h"
#include "pack/rig/painter.h"

namespace hm::pack {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Key;

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

class RigTest : public ContentFolder {
 protected:
  // Replaces the packages.json that the base fixture wrote just before. All packages here are
  // shipped, so their files appear under assets/Android.
  RigTest() {
    Put("packages.json",
        R"({"twoQualities": ["*tex"], "shipped": ["hallrig", "halltex", "faces"], "chapters": []})");
    // On the page the leaf covers x 100 to 140 and y 40 to 60, and its knob x 130 to 140 and y 60
    // to 70. The hidden green "ajar" has the leaf's place and size.
    Put("art/door.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
      <rect id="wall" width="200" height="100" fill="#00f"/>
      <g transform="translate(100 40)" fill="#f00">
        <g id="leaf"> <rect width="40" height="20"/> <rect id="knob" x="30" y="20" width="10" height="10"/> </g>
        <rect id="ajar" display="none" width="40" height="20" fill="#0f0"/>
      </g></svg>)svg");
  }

  // A rig that names no "svg" takes the drawing of its own name, here art/door.svg.
  CompiledRig Compile(std::string_view json) {
    Put("door.rig.json", json);
    Drawings drawings(Content(""));
    return CompileRig(RigSource::Read(Content("door.rig.json"), Content(""), drawings));
  }

  // Progress runs from 0 to 1 over the animation, and an empty name gives the pose at rest. The
  // image has the page's size, so a pixel is one unit of the drawing.
  static Image Paint(const CompiledRig& rig, std::string_view animation, float progress = 1) {
    Skeleton skeleton(rig.data);
    PoseSkeleton(skeleton, animation, progress);
    return PaintRig(rig, skeleton, rig.page, {200, 100});
  }
};

TEST_F(RigTest, PartsStayWhereTheyWereDrawnAndMoveAsInTheDrawing) {
  const CompiledRig rig = Compile(R"({
    "parts": {"wall": "res .25", "leaf": "pivot 100,40; art leaf ajar; bend 140,40", "knob": "on leaf"},
    "animations": {"Swing": {"leaf": "rot 1:90; show .5:ajar"}, "Drop": {"knob": "y 1:20"}}})");
  // The points are two corners of the wall, one just left of the leaf, one on the leaf and one on
  // the knob.
  const Image still = Paint(rig, "");
  EXPECT_THAT(
      (std::array{still.At(0, 0), still.At(199, 99), still.At(98, 50), still.At(102, 50), still.At(135, 65)}),
      ElementsAre(kBlue, kBlue, kBlue, kRed, kRed));

  // A quarter turn about 100,40 takes the leaf to x 80 to 100 and y 40 to 80, where it shows green
  // because "ajar" came on halfway. The knob hangs on the leaf and swings along to x 70 to 80 and
  // y 70 to 80, still red.
  const Image swung = Paint(rig, "Swing");
  EXPECT_THAT((std::array{swung.At(120, 50), swung.At(90, 60), swung.At(75, 75)}),
              ElementsAre(kBlue, kGreen, kRed));

  // The knob moves from y 60 to 80. The wall must show where it was, so the leaf's own picture may
  // not contain the knob.
  const Image dropped = Paint(rig, "Drop");
  EXPECT_EQ(dropped.At(135, 65), kBlue) << "a part inside another is cut out of it";
  EXPECT_EQ(dropped.At(135, 85), kRed);
}

TEST_F(RigTest, AChainedAnimationLooksRightWhenEnteredDirectly) {
  // The rig that extends this one adds to its animations: Open moves the leaf by -60 across from
  // here and by -20 down from the other file. The leaf ends at x 40 to 80 and y 20 to 40, which
  // holds the point 50,30.
  Put("art/base.rig.json", R"({"chain": true, "parts": {"wall": "", "leaf": "art leaf ajar"},
    "animations": {"Open": {"leaf": "x 2:-60; show 1:ajar"}, "Idle": {"leaf": "sway y 5 .9"}}})");
  const CompiledRig rig = Compile(R"({"extends": "base.rig.json",
    "animations": {"Open": {"leaf": "y 2:-20"}, "Idle": {"length": 2}, "Shut": {"leaf": "x 1:0"}}})");
  const Image opened = Paint(rig, "Open");
  EXPECT_EQ(opened.At(50, 30), kGreen);
  // Each name is painted on a new skeleton, so the open door must come from the chained
  // animation's own data. Idle has to match at both ends, Shut only before it has begun to move.
  for (const auto& [name, progress] : {std::pair("Idle", 0), {"Idle", 1}, {"Shut", 0}}) {
    EXPECT_TRUE(Paint(rig, name, progress).pixels == opened.pixels) << name << progress;
  }
  // Shows that Idle does move in between, or its equal ends would prove nothing.
  EXPECT_FALSE(Paint(rig, "Idle", 0.1f).pixels == opened.pixels);
}

TEST_F(RigTest, AMistakeIsReportedWithItsPlace) {
  // The message must lead to the mistake, so many cases expect the part or animation as well as
  // the complaint.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"parts": {"roof": ""}})", "part roof: #roof: nothing in the drawing"},
      {R"({"parts": {"leaf": "pivot 3"}})", R"(part leaf: "pivot 3": expected 2 numbers)"},
      {R"({"parts": {"leaf": "on knob", "knob": "on leaf"}})", "hangs on itself"},
      {R"({"parts": {"leaf": ""}, "animations": {"A": {"lead": "x 1"}}})", "animation A: lead:"},
      {R"({"parts": {"leaf": ""}, "animations": {"A": {"leaf": "x 2:1 1:0"}}})", "times must rise"},
      {R"({"parts": {"leaf": ""}, "animations": {"A": {"leaf": "show ajar"}}})", "not in the part's art"},
      {R"({"animations": {"A": {"from": "B"}}})", R"(no earlier animation is "B")"},
      {R"({"part": {}})", R"(a rig has no "part")"},
  };
  for (const auto& [json, complaint] : cases) {
    EXPECT_THAT([&] { Compile(json); }, testing::ThrowsMessage<std::exception>(HasSubstr(complaint)));
  }
}

// Two pictures of 300x300 that would share a page take one each, for a rig that keeps its pages to 512.
TEST_F(RigTest, NoSideOfAPageIsLongerThanTheRigAllows) {
  Put("art/slabs.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
    <rect id="left" width="100" height="100" fill="#00f"/> <rect id="right" x="100" width="100" height="100" fill="#f00"/>
    </svg>)svg");
  // In the atlas text the word "page" is followed by width and height. The longer side of each
  // page is kept, so the length of the list is also the number of pages.
  const auto pageSides = [](const CompiledRig& rig) {
    std::vector<int> sides;
    std::istringstream text(rig.atlas.text);
    for (std::string word; text >> word;) {
      if (word != "page") continue;
      int width = 0, height = 0;
      text >> width >> height;
      sides.push_back(std::max(width, height));
    }
    return sides;
  };
  // At 3 pixels a unit each slab is 300 by 300, and side by side they need 600, more than 512.
  const std::string rig =
      R"("svg": "slabs.svg", "res": 3, "parts": {"left": "", "right": ""}, "animations": {})";
  EXPECT_THAT(pageSides(Compile("{" + rig + "}")), ElementsAre(testing::Gt(512)));

  const CompiledRig kept = Compile(R"({"page": 512, )" + rig + "}");
  EXPECT_THAT(pageSides(kept), ElementsAre(testing::Le(512), testing::Le(512)));
  // Parts on different pages must still be painted each from its own.
  const Image still = Paint(kept, "");
  EXPECT_THAT((std::array{still.At(50, 50), still.At(150, 50)}), ElementsAre(kBlue, kRed));

  EXPECT_THAT([&] { Compile(R"({"page": 256, )" + rig + "}"); },
              testing::ThrowsMessage<std::runtime_error>(HasSubstr("from 512 to 4096")));

  // Parts of two resolutions share a page unless the rig sizes its pages, which keeps them apart.
  const std::string mixed =
      R"("svg": "slabs.svg", "parts": {"left": "", "right": "res .5"}, "animations": {})";
  EXPECT_THAT(pageSides(Compile("{" + mixed + "}")), ElementsAre(testing::_));
  const CompiledRig apart = Compile(R"({"page": 512, )" + mixed + "}");
  EXPECT_THAT(pageSides(apart), ElementsAre(testing::_, testing::_));
  const Image painted = Paint(apart, "");
  EXPECT_THAT((std::array{painted.At(50, 50), painted.At(150, 50)}), ElementsAre(kBlue, kRed));
}

// A part is kept as far beyond the page as its bleed, and no further, translucent or not.
TEST_F(RigTest, APartIsKeptAsFarBeyondThePageAsItsBleed) {
  Put("art/band.svg",
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
    <rect id="band" x="-80" y="20" width="360" height="20" fill="#f00"/>
    <rect id="haze" x="-80" y="60" width="360" height="20" fill="#00f" opacity=".5"/></svg>)svg");
  const CompiledRig rig =
      Compile(R"({"svg": "band.svg", "parts": {"band": "bleed 50", "haze": "bleed 50"}, "animations": {}})");
  Skeleton skeleton(rig.data);
  PoseSkeleton(skeleton, "", 1);
  // The painted area starts at -60, so a pixel is its unit plus 60. The parts reach from -80 to
  // 280 in the drawing but are kept from -50 to 250, which is pixels 10 to 310: 12 and 308 are
  // inside, 8 and 312 outside.
  const Image still = PaintRig(rig, skeleton, {{-60, 0}, {260, 100}}, {320, 100});
  // Row 30 crosses the opaque band and row 70 the translucent haze.
  for (const int y : {30, 70}) {
    EXPECT_THAT((std::array{still.At(12, y), still.At(308, y), still.At(8, y), still.At(312, y)}),
                ElementsAre(still.At(160, y), still.At(160, y), 0u, 0u))
        << y;
  }
  // An unpainted haze would pass the comparison above, since all its pixels would be 0.
  EXPECT_NE(still.At(160, 70), 0u);
}

// A still part that goes on beyond the page keeps what lies beside the page, and what lies above and below
// it, on pages of their own, and paints as it did; its corners beyond the page go, since no screen shows
// them.
TEST_F(RigTest, WhatLiesBeyondThePageCanBeKeptInPiecesOfItsOwn) {
  Put("art/sky.svg",
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
    <rect id="sky" x="-80" y="-80" width="360" height="260" fill="#00f"/>
    <rect id="bar" x="50" y="40" width="20" height="80" fill="#f00"/></svg>)svg");
  const auto compile = [&](std::string_view sky) {
    return Compile(R"({"svg": "sky.svg", "parts": {"sky": "bleed 50; )" + std::string(sky) +
                   R"(", "bar": "bleed 50"}})");
  };
  // The area is the page with its bleed of 50 on every side, so a pixel is its unit plus 50.
  const auto paint = [](const CompiledRig& rig) {
    Skeleton skeleton(rig.data);
    PoseSkeleton(skeleton, "", 1);
    return PaintRig(rig, skeleton, {{-50, -50}, {250, 150}}, {300, 200});
  };
  const CompiledRig whole = compile(""), pieces = compile("pieces");
  // A piece 200 by 50 is as wide as the page and as high as the bleed, so it is one from above or
  // below.
  EXPECT_THAT(pieces.atlas.text, testing::ContainsRegex("region sky:4 [0-9]+ [0-9]+ 200 50\n"));
  EXPECT_EQ(std::ranges::count(std::string_view(pieces.atlas.text), '\n'),
            std::ranges::count(std::string_view(whole.atlas.text), '\n') + 2 + 4)
      << "two pages more, for the pieces beside the page and those above and below it, and four pieces";
  const Image painted = paint(pieces), unbroken = paint(whole);
  // In units these lie left of the page, right of it, above it and below it. The last is 60,115,
  // where the bar runs past the lower edge and must still lie over the sky.
  for (const IVec2 at : {IVec2(20, 100), IVec2(280, 100), IVec2(150, 20), IVec2(150, 180), IVec2(110, 165)}) {
    EXPECT_EQ(painted.At(at.x, at.y), unbroken.At(at.x, at.y)) << at.x << "," << at.y;
    EXPECT_NE(painted.At(at.x, at.y), 0u) << at.x << "," << at.y;
  }
  // Pixel 20,20 is the unit -30,-30, beyond the page both ways. The unbroken sky still covers it.
  EXPECT_EQ(painted.At(20, 20), 0u) << "a corner";
  EXPECT_NE(unbroken.At(20, 20), 0u);
}

TEST_F(RigTest, DataPagesAndPortraitsGoToTheirPackages) {
  // Only animations whose name begins with the prefix give a portrait, so MoodA makes one and
  // Other none.
  Put("packages/hallrig/door.rig.json", R"({"parts": {"leaf": ""}, "animations": {"MoodA": {}, "Other": {}},
    "portraits": {"package": "faces", "prefix": "Mood", "area": [0, 0, 100, 100], "size": [16, 16]}})");
  Put("resources/gate.rig.json", R"({"parts": {"bar": ""}})");
  Put("resources/gate.svg", Svg(R"(<rect id="bar" width="4" height="4"/>)"));
  MustBuild();
  // The rig's data stays in its own package while its page goes to halltex, in two qualities by
  // the "*tex" rule. Under resources all three files stay together.
  EXPECT_THAT(Unzip("assets/Android/hallrig"), ElementsAre(Key("door.atlas.txt"), Key("door.skel.cbor")));
  EXPECT_THAT(Unzip("assets/Android/halltex.hd"), ElementsAre(Key("door.webp")));
  EXPECT_THAT(Unzip("assets/Android/halltex.sd"), ElementsAre(Key("door.webp")));
  EXPECT_THAT(Unzip("assets/Android/faces"), ElementsAre(Key("door_MoodA.webp")));
  EXPECT_THAT(Unzip("assets/resources"),
              ElementsAre(Key("gate.atlas.txt"), Key("gate.skel.cbor"), Key("gate.webp")));
}

}  // namespace
}  // namespace hm::pack
