/*
 * Figures are drawn straight through Drawings, without a build, from a scene that holds a preset
 * pose, a one-limbed puppet and whatever figures a test adds. The tests then look at single
 * pixels, or at the message of the exception that a faulty figure throws. The fixture's people
 * must be in the folder before a scene is loaded, since figures name them by "who".
 */
#include "pack/content_folder.h"
#include "pack/drawing.h"

namespace hm::pack {
namespace {

constexpr uint32_t kRed = 0xffff0000, kBlue = 0xff0000ff;

// Two people whose drawings use the same ids and classes, and a puppet of one limb, 2 by 2 pixels at rest.
class FiguresTest : public ContentFolder {
 protected:
  // The id and class are the same in both files and only the fill differs, so a style leaking from
  // one person to the other would show as a wrong colour.
  FiguresTest() {
    for (const std::string colour : {"red", "blue"}) {
      Put("art/cast/people/" + colour + ".svg", Svg("<style>.skin{fill:" + colour + R"(}</style>
          <rect id="limb" class="skin" x="-1" width="2" height="2" display="none"/>)"));
    }
  }

  Image Draw(const std::string& figures) {
    // An arm is three joints, and the limb lies along segment 0, from the first to the second. At
    // rest that is 1,0 to 1,2, just the limb's length of 2.
    Put("art/scene.svg", Svg(R"(<preset pose="long" arm="7,0 7,4 7,5"/>
        <puppet who="" like="" pose="" arm="1,0 1,2 1,3" wears="limb">
          <use part="${wears}" joints="${arm}" segment="0" length="2"/>
        </puppet>)" + figures));
    return Drawings(Content("")).Load(Content("art/scene.svg"))->Draw();
  }
};

TEST_F(FiguresTest, PeopleKeepTheirOwnLookAndTakePresetsAndModels) {
  // Red at rest covers x 0 to 2 and y 0 to 2. The long pose stretches blue down to y 4 at the
  // right edge. The third figure takes its look from "b" but lays its arm from 2,3 to 5,3,
  // covering y 2 to 4, so 4,3 is blue and 4,1 empty.
  const Image image = Draw(R"(<figure who="red"/> <figure id="b" who="blue" pose="long"/>
                              <figure like="b" arm="2,3 5,3 6,3"/>)");
  EXPECT_THAT((std::array{image.At(1, 1), image.At(1, 3), image.At(7, 3), image.At(4, 3), image.At(4, 1)}),
              testing::ElementsAre(kRed, 0, kBlue, kBlue, 0));
}

TEST_F(FiguresTest, AMistakeIsReported) {
  const std::pair<const char*, const char*> cases[] = {
      {R"(<figure who="green"/>)", "cast/people/green.svg"},
      {R"(<figure who="red" pose="short"/>)", R"(no pose "short")"},
      {R"(<figure who="red" wears="hat"/>)", R"(no part "hat")"},
      {R"(<figure who="red" leg="1"/>)", R"(no attribute "leg")"},
      {R"(<figure who="red" arm="1,2"/>)", "is not 6 numbers"},
      {R"(<figure id="a" like="a"/>)", "like itself"},
  };
  for (const auto& [figure, complaint] : cases) {
    // Drawing happens inside a lambda so that the matcher can catch what it throws.
    EXPECT_THAT([&] { Draw(figure); }, testing::ThrowsMessage<std::exception>(testing::HasSubstr(complaint)));
  }
}

}  // namespace
}  // namespace hm::pack
