/*
 * Checks how services are made, found and taken down, and how the log and the settings are kept on
 * disk. The two small services below depend on each other, which tests the order in which a
 * service is registered, woken and destroyed. The log tests turn on when lines move from memory to
 * the file, and on what is kept when that fails. Time comes from a test clock, so stamps and the
 * minute between saves are exact.
 */
#include "framework/services/service.h"

#include "engine/io/files.h"
#include "framework/services/local_path.h"
#include "support/fifo_watch.h"
#include "support/framework_test.h"

namespace hm {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;

// Declared ahead because First adds Second, while Second looks up First.
struct Second;

struct First : CSingleton {
  // Second asks for First while this is still running. First must be findable before it is woken,
  // or the request would make another.
  void Awake() override { Service::Add<Second>(); }
  // Writes at the latest moment, to show that the log is saved after the services have had their
  // say.
  void OnApplicationQuit() override { D::Log("saved at quit", true); }
};

struct Second : CSingleton {
  void Awake() override { first = &Service::Get<First>(); }
  // Asks for another service while being destroyed, on a removal as well as at shutdown.
  void OnDestroy() override { Service::Get<First>(); }

  First* first = nullptr;
};

class ServiceTest : public FrameworkTest {
 protected:
  // "none" tells a log that was never written from one that is empty.
  std::string LogFile() { return ReadFile(m_folder / "data/Log/Log.txt").value_or("none"); }
};

TEST_F(ServiceTest, TheFirstRequestMakesTheHostAndThereIsOneOfEachService) {
  int inits = 0;
  Service::Hooks().addFirstServices = [&] { ++inits; };
  First& first = Service::Get<First>();
  EXPECT_EQ(Service::Get<Second>().first, &first);
  EXPECT_EQ(scene().FindComponents<CSingleton>().size(), 2u);
  EXPECT_EQ(inits, 1);
  EXPECT_EQ(m_screen.targetFrameRate, 30);

  // A Ref turns false once its object is gone, which is checked after some frames and not right
  // after the removal.
  const Ref<Second> removed = Service::Get<Second>();
  Service::Remove<Second>();
  Frames();
  EXPECT_FALSE(removed);
  EXPECT_EQ(Service::Get<Second>().first, &first);

  Restart();
  EXPECT_FALSE(Service::isAlive());
  // A restart also forgets the hooks, so the counter of this test cannot be called by a later
  // host.
  EXPECT_FALSE(Service::Hooks().addFirstServices);
}

TEST_F(ServiceTest, AHostInTheSceneIsAdopted) {
  // The host comes from the scene here, and the service must be put on that object and not on a
  // new one.
  Object* const host = Make("<Object><Service/></Object>");
  EXPECT_EQ(&Service::Get<TaskManager>().Owner(), host);
}

TEST_F(ServiceTest, ServicesLastThroughTheQuitAndAreRefusedAfterIt) {
  Service::Add<First>();
  engine().Shutdown();
  EXPECT_THAT(LogFile(), EndsWith("saved at quit\n"));
  EXPECT_THROW(Service::Get<First>(), std::logic_error);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("durring application termination")));
}

TEST_F(ServiceTest, TheLogIsSavedEachMinuteAndAtAPause) {
  Service::Init();
  // This is 13:05:09 on 31 January 2024 in UTC, the stamp expected below.
  m_clock.SetUnixTime(1706706309);
  D::Log("ready", true);
  D::Warn("not for the file", false);
  // Stops just short of the minute. The next 0.2 seconds bring it to 60.1, and the save happens
  // between.
  WaitSeconds(59.9);
  EXPECT_EQ(LogFile(), "none");
  WaitSeconds(0.2);
  EXPECT_EQ(LogFile(), "[2024-01-31 13:05:09][Debug]ready\n");

  D::Exception(std::runtime_error("broken"));
  engine().SetPaused(true);
  // An exception is written without a stamp, its type and place on a line of their own.
  EXPECT_THAT(LogFile(), MatchesRegex(".*ready\nbroken\n  std::runtime_error caught at [^\n]*\n"));
  EXPECT_THAT(TakeErrors(), ElementsAre("broken"));
}

TEST_F(ServiceTest, AnOversizedLogStartsAfreshAndAFailedSaveLosesNothing) {
  // The file is exactly at the limit, which is not yet over it, so "one" is still appended. The
  // next save finds it too large and starts a new file.
  WriteFile(LocalPath::LogPath() + "Log.txt", std::string(D::MAX_LOG_SIZE, 'x'));
  D::Log("one", true);
  D::SaveLog();
  EXPECT_GT(LogFile().size(), size_t{D::MAX_LOG_SIZE});

  D::Log("two", true);
  {
    // Writing fails only inside these braces. "two" must stay in memory, as the save after them is
    // expected to write it.
    const FileFaults faults([](std::string_view step, auto) { return step == "write"; });
    EXPECT_THROW(D::SaveLog(), FileError);
  }
  D::SaveLog();
  EXPECT_EQ(LogFile(), "[2023-11-14 22:13:20][Debug]two\n");
}

TEST_F(ServiceTest, ALogThatIsNoFileNeverHoldsTheQuitAndKeepsOnlyItsLatestLines) {
  const std::string path = LocalPath::LogPath() + "Log.txt";
  // Opening a FIFO for writing can block until someone reads from it, so a save has to refuse it
  // instead of waiting, above all during the quit.
  const FifoWatch fifo({path});
  Service::Init();
  // The two halves alone reach the limit, and the stamps and the third line go beyond it. The
  // oldest line has to give way, so the a's are lost and the b's stay.
  D::Log(std::string(D::MAX_LOG_SIZE / 2, 'a'), true);
  D::Log(std::string(D::MAX_LOG_SIZE / 2, 'b'), true);
  D::Log("latest", true);
  EXPECT_THAT([] { D::SaveLog(); },
              testing::ThrowsMessage<FileError>(AllOf(HasSubstr(path), HasSubstr("FIFO"))));
  // The last save, that of the quit, is refused as well, and said where it can be.
  engine().Shutdown();
  EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr(path), HasSubstr("FIFO"))));
  EXPECT_EQ(fifo.Rescued(), 0);

  // With the FIFO gone, the lines kept through both refused saves can be written.
  RemoveFile(path);
  D::SaveLog();
  const std::string log = LogFile();
  EXPECT_LE(log.size(), size_t{D::MAX_LOG_SIZE});
  EXPECT_EQ(log.find("aaaa"), std::string::npos);
  EXPECT_THAT(log, HasSubstr("bbbb"));
  EXPECT_THAT(log, HasSubstr("][Debug]latest\n"));
}

TEST_F(ServiceTest, TheConsoleGetsOnlyWhatItsLevelAllows) {
  std::string console;
  const LogListener listener([&](Severity, std::string_view line) { console += line; });
  // Nothing reaches the console before it is switched on, yet the error is still recorded.
  D::Error("off ");
  D::SetConsole(true, LogLevel::Warning);
  D::Log("log ");
  D::Warn("warn ");
  D::Error("error");
  EXPECT_EQ(console, "warn error");
  EXPECT_THAT(TakeErrors(), ElementsAre("off ", "error"));
}

TEST_F(ServiceTest, SettingsOverrideOnlyTheirKeysAndNameWhatIsWrong) {
  const std::string file = m_folder / "settings.json";
  WriteFile(file, R"({"game_server": "http://a"})");
  EXPECT_EQ(Settings::Load(file).gameServer, "http://a");
  // A key that the file leaves out keeps its default.
  EXPECT_EQ(Settings::Load(file).securityKey, m_settings.securityKey);

  // In turn: broken JSON, a misspelt key, a vector that does not fit, and a number where text
  // belongs. The message has to name the file, so that a player can find what to mend.
  for (const char* text :
       {"[", R"({"game_sever": ""})", R"({"payload_iv": "YWJj"})", R"({"support_url": 1})"}) {
    WriteFile(file, text);
    EXPECT_THAT([&] { Settings::Load(file); }, testing::ThrowsMessage<SettingsError>(HasSubstr(file)))
        << text;
  }
}

}  // namespace
}  // namespace hm
