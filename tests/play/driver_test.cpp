/*
 * Feeds text commands to a running game and checks the JSON answers, the frames that pass and what
 * a component sees of the input. The fixture starts an empty scene and adds a component that
 * writes into the fixture's own notes; a script goes in as one string, a command to a line, and
 * its answers come back in order. Once the game has quit, the rest of a script stays unanswered.
 * The last test starts the game itself, without that fixture.
 */
#include <sstream>

#include <nlohmann/json.hpp>

#include "driver/protocol.h"
#include "engine/io/asset.h"
#include "engine/io/files.h"
#include "engine/scene/template.h"
#include "support/game_test.h"
#include "support/pixels.h"

namespace hm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Notes what reaches a component.
class Witness : public Component {
 public:
  explicit Witness(std::vector<std::string>& notes) : m_notes(notes) {}

 private:
  // The pointer's height counts up from the bottom, unlike a command's: on the 720 high screen
  // "down 10 20" is noted as 10 700.
  void Update() override {
    const Input& input = engine().input();
    const Vec2 at = input.PointerPosition();
    if (input.PointerPressed()) m_notes.push_back(fmt::format("down {} {}", at.x, at.y));
    if (input.PointerReleased()) m_notes.push_back(fmt::format("up {} {}", at.x, at.y));
    if (input.KeyPressed("Z")) m_notes.push_back(fmt::format("Z at tilt {}", input.Tilt()));
    if (input.KeyReleased("Q")) engine().Quit();
  }
  void OnApplicationQuit() override { m_notes.push_back("quit"); }

  std::vector<std::string>& m_notes;
};

class DriverTest : public GameTest {
 protected:
  DriverTest() {
    Start("EmptyScene");
    scene().Create("Witness").AddComponent<Witness>(m_notes);
  }
  // Quits while m_notes still exists, since OnApplicationQuit writes to it and members are
  // destroyed before the base class.
  ~DriverTest() override { Quit(); }

  std::vector<nlohmann::json> Serve(const std::string& script) {
    std::stringstream commands(script), printed;
    ServeCommands(driver(), commands, printed);
    std::vector<nlohmann::json> answers;
    for (std::string line; std::getline(printed, line);) answers.push_back(nlohmann::json::parse(line));
    return answers;
  }

  void Make(std::string xml) { scene().Instantiate(*Template::Decode({"test", "test.xml", std::move(xml)})); }

  std::vector<std::string> m_notes;
};

TEST_F(DriverTest, CommandsReachTheGameAsAPlayersInputAndTakeTheirFrames) {
  const uint64_t before = engine().clock().Frame();

  // Ten commands get nine answers, because quit ends the talk before the last wait.
  const auto answers =
      Serve("down 10 20\nmove 30 40\nup\ntilt -0.5\nkey z\nwait 0\nwait 1\nstate\nquit\nwait 1\n");

  EXPECT_THAT(m_notes, ElementsAre("down 10 700", "up 30 680", "Z at tilt -0.5", "quit"));
  EXPECT_EQ(engine().clock().Frame() - before, 3u + 2 + 1 + 30);
  EXPECT_EQ(answers.size(), 9u);
}

// As in the window: the arrow keys lean the device over, and back when let go, on top of its own tilt.
TEST_F(DriverTest, HeldArrowKeysTiltTheDevice) {
  // Left leans by -1, which the device's own 0.5 brings to -0.5; letting go leaves the 0.5.
  Serve(
      "keydown Right\nwait 1\nkey z\n"
      "keyup Right\nkeydown Left\ntilt 0.5\nwait 1\nkey z\n"
      "keyup Left\nwait 1\nkey z\n");

  EXPECT_THAT(m_notes, ElementsAre("Z at tilt 1", "Z at tilt -0.5", "Z at tilt 0.5"));
}

TEST_F(DriverTest, ABadCommandIsRefusedAndRunsNoFrame) {
  const uint64_t before = engine().clock().Frame();
  // The lone byte after the last click is not valid UTF-8, yet its refusal must still parse as
  // JSON in Serve.
  for (const std::string line :
       {"", "dance", "wait", "wait -1", "wait nan", "tap 1", "tap 1 two", "up 3", "tilt 2", "key NoSuchKey",
        "click Nothing", "click \xff", "shot /proc/none/x.png"}) {
    const auto answers = Serve(line + "\n");
    ASSERT_EQ(answers.size(), 1u) << line;
    EXPECT_EQ(answers[0]["ok"], false) << line;
    EXPECT_NE(answers[0].value("error", ""), "") << line;
  }
  EXPECT_EQ(engine().clock().Frame(), before);
}

TEST_F(DriverTest, StateReportsEachErrorOnce) {
  scene().Load("Nowhere");

  // The first state hands over the error and the second finds none left. The failed load keeps the
  // old scene.
  const auto answers = Serve("wait 0\nstate\nstate\n");

  EXPECT_EQ(answers[1]["scene"], "EmptyScene");
  EXPECT_THAT(answers[1]["errors"].dump(), HasSubstr("Nowhere"));
  EXPECT_EQ(answers[2]["errors"].dump(), "[]");
  EXPECT_TRUE(answers[2].at("story").is_null());
}

TEST_F(DriverTest, ControlsAreMeasuredFromTheTopLeftAndClickedByNameOrLabel) {
  Make(R"xml(<Object><Canvas/>
    <Object name="Door"><Rect anchor="top-left" position="30 -60" size="300 90"/>
      <Button onClick="Door.SetActive(false); Stair.SetActive(true)"/><Text text="Go in"/></Object>
    <Object name="Stair" active="false"><Rect anchor="bottom" size="90"/><Button onClick="Stair.SetActive(false)"/></Object>
  </Object>)xml");

  // The canvas is drawn at 2/3 here, so 30, 60, 300 and 90 become 20, 40, 200 and 60. Stair is
  // listed only once Door's click has made it active, and its own click hides it again.
  const auto answers = Serve("wait 0\nstate\nclick Go in\nclick Stair\nclick Stair\n");

  EXPECT_EQ(answers[1]["controls"].dump(), R"([{"label":"Go in","name":"Door","rect":[20,40,200,60]}])");
  EXPECT_EQ(answers[1]["texts"].dump(), R"(["Go in"])");
  EXPECT_EQ(answers[3]["ok"], true);
  EXPECT_EQ(answers[4]["ok"], false);
}

TEST_F(DriverTest, TheGamesOwnQuitEndsTheConversation) { EXPECT_EQ(Serve("key Q\nstate\n").size(), 1u); }

TEST_F(DriverTest, AShotIsTheScreenAsAPng) {
  Make(R"(<Object><Camera background="#204060"/></Object>)");

  // The space in the name shows that the path is the whole rest of the line.
  Serve("shot " + m_data / "a shot.png");

  const auto shot = Bitmap::Decode(ReadFile(m_data / "a shot.png").value());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->Size(), IVec2(1280, 720));
  EXPECT_THAT(shot->At(5, 5), LooksLike({0x20, 0x40, 0x60}));
}

// Built on GameTest, because DriverTest's constructor would have started the game before the
// folder is changed.
TEST_F(GameTest, AStartWithoutAssetsSaysWhereItLooked) {
  m_options.app.assetsFolder = m_data / "nothing";
  EXPECT_THAT([&] { Start(); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr(m_data / "nothing")));
}

}  // namespace
}  // namespace hm
