#include "framework/net/korv_base_domain.h"
#include "media/downloads/dlc_downloader.h"
#include "media/popups/popup_service.h"
#include "support/hand_made_zip.h"
#include "support/online_test.h"

namespace hm {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr int kEverything = DLCDownloader::kEveryChapter;

class DownloadTest : public OnlineTest {
 public:
  using OnlineTest::driver;
  using OnlineTest::m_server;

  // Makes the reply to `path` a correctly sealed and signed one that holds `payload`.
  void AnswerWith(const std::string& path, const std::string& payload) {
    const Settings settings = Settings::Load();
    const PayloadKey key =
        path == "/register" ? PayloadKey{settings.payloadKey, settings.payloadIv} : TheAccount().payloadKey;
    ReplyWith(path, TestServer::Signed(ZlibCompress(Json{{"call_data", *key.Seal(payload)}}.dump())));
  }
  void ReplyWith(const std::string& path, const WebReply& reply) {
    m_server.Spoil(path, [reply](const auto&, WebReply& sent) { sent = reply; });
  }
  void Refuse(const std::string& path, int code) {
    ReplyWith(path, {.status = 400, .body = Json{{"code", code}}.dump()});
  }
  TrickleServer m_trickle;

  void OfferArchive(const std::string& bytes) {
    WriteFile(m_server / "voices.zip", bytes);
    m_server.Publish();
  }
  void Describe(const char* key, const std::string& value) {
    m_server.packages["voices"][key] = value;
    m_server.Publish();
  }
  void FailDisk(std::string_view failingStep, std::string_view folder) {
    m_diskFault.emplace([=](auto step, const std::string& path) {
      return step == failingStep && path.find(folder) != path.npos;
    });
  }

 protected:
  void Run(int untilChapter, bool update = false, bool refresh = false) {
    Service::Get<PopupService>().ShowDLCDownloadCanvas()->Init(untilChapter, update, refresh).StartDLC();
  }
  void Answer(std::string_view messageKey, std::string_view button = "YesButton") {
    WaitUntil([&] { return Shows(Localized(messageKey)); }, 30, messageKey);
    Click(button);
  }
  void WaitUntilClosed() {
    WaitUntil([] { return ObservePopups().empty(); });
  }
  void Download(int untilChapter, bool refresh = false) {
    Run(untilChapter, false, refresh);
    Answer("downloadMsg");
    WaitUntilClosed();
  }

  Account TheAccount() const {
    return Accounts(Settings::Load().serverSecret).Register(m_options.device.device.uniqueId);
  }
  static bool Needs(int chapter) {
    return GameUtility::GetGameData().DlcVersionsData.NeedsDLCToProceedChapter(chapter);
  }

  std::map<std::string, std::string> FilesIn(std::string_view folder) const {
    std::map<std::string, std::string> files;
    std::error_code missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_data / folder, missing)) {
      if (entry.is_regular_file())
        files[entry.path().lexically_relative(m_data / folder)] = *ReadFile(entry.path());
    }
    return files;
  }
  std::vector<std::string> Installed() const {
    std::vector<std::string> files;
    for (const auto& [name, bytes] : FilesIn("GameDLC")) files.push_back(fmt::format("{}: {}", name, bytes));
    return files;
  }

  std::optional<FileFaults> m_diskFault;
};

TEST_F(DownloadTest, TheFirstStartRegistersTheSecondDoesNotAndNoSecretLiesInTheClear) {
  m_server.Offer("voices", 1, "v");
  Run(DLCDownloader::kManifestOnly);
  WaitUntilClosed();
  EXPECT_THAT(m_server.TakePaths(), ElementsAre("/time", "/register", "/session", "/check_for_updates"));

  StartUp();
  EXPECT_TRUE(Needs(1));
  EXPECT_FALSE(Needs(2));
  Run(DLCDownloader::kManifestOnly);
  WaitUntilClosed();
  EXPECT_THAT(m_server.TakePaths(), ElementsAre("/time", "/session", "/check_for_updates"));

  Download(1);
  Quit();
  const Account account = TheAccount();
  const Settings settings = Settings::Load();
  const auto files = FilesIn("");
  // The player key opens nothing by itself, and the token store names its entries after it.
  EXPECT_EQ(files.at("Log/Log.txt").find(account.playerKey), std::string::npos);
  for (const auto& [name, bytes] : files) {
    for (const std::string& secret :
         {account.refreshToken, account.sessionToken, account.payloadKey.key, account.payloadKey.iv,
          settings.payloadKey, settings.securityKey, settings.checksumSalt}) {
      EXPECT_EQ(bytes.find(secret), bytes.npos) << name;
    }
  }
}

TEST_F(DownloadTest, AChapterGateThenATextureSwitchThenAnUpdate) {
  m_server.Offer("art.sd", 1, "small");
  m_server.Offer("art.hd", 1, "large");
  m_server.Offer("voices", 2, "first take");
  Download(1);
  EXPECT_THAT(Installed(), ElementsAre("art.sd: small"));
  EXPECT_FALSE(Needs(1));
  EXPECT_TRUE(Needs(2));

  int refreshes = 0;
  DLCDownloader::OnContentRefreshed().Connect(nullptr, [&] { ++refreshes; });
  GameData::setLowQualityTexture(false);
  GameUtility::GetGameData().SetNewResourcePendingDownload();
  Download(kEverything, true);
  EXPECT_THAT(Installed(), ElementsAre("art.hd: large", "art.sd: small", "voices: first take"));
  EXPECT_EQ(refreshes, 1);
  EXPECT_FALSE(GameUtility::GetGameData().isNewResourcePendingDownload());

  m_server.Offer("voices", 2, "second take");
  StartUp();
  Run(kEverything);
  Answer("noUpdateMsg");
  WaitUntilClosed();
  for (const auto& [button, result] :
       {std::pair{"NoButton", "voices: first take"}, {"YesButton", "voices: second take"}}) {
    Run(kEverything, true);
    Answer(" (1 files)", button);
    WaitUntilClosed();
    EXPECT_THAT(Installed(), Contains(result));
  }

  RemoveFile(m_data / "GameDLC/art.hd");
  Download(1);
  EXPECT_THAT(Installed(), Contains("art.hd: large"));
  EXPECT_TRUE(FilesIn("DLCs").empty() && FilesIn("DLCTemp").empty());
}

TEST_F(DownloadTest, AnUpdateThatCannotBeInstalledLeavesTheOldPackageAndItsVersion) {
  m_server.Offer("voices", 1, "old");
  Download(1);
  m_server.Offer("voices", 1, "new");
  FailDisk("rename", "GameDLC");
  Run(kEverything, true);
  Answer("newUpdateMsg");
  WaitUntil([&] { return Shows(Localized("unknownErrorMsg")); });
  EXPECT_THAT(Installed(), ElementsAre("voices: old"));
  EXPECT_EQ(GameUtility::GetGameData().DlcVersionsData.getDLCPackageData("id-voices")->version,
            LowerHex(Sha1("old")));
  TakeErrors();
}

TEST_F(DownloadTest, AnArchiveThatHoldsMoreThanItsPackageLeavesNothingBehind) {
  m_server.Offer("voices", 1, "v");
  WriteZip(m_server / "voices.zip", {{"voices", "v"}, {"more/voices", "w"}, {"other", "o"}});
  m_server.Publish();
  Download(1);
  EXPECT_THAT(Installed(), ElementsAre("voices: v"));
  EXPECT_THAT(FilesIn("DLCTemp"), testing::IsEmpty());
}

TEST_F(DownloadTest, ARefusedSessionIsOpenedAnewAndAnUnusableManifestIsNotStored) {
  m_server.Offer("voices", 1, "v");
  Run(1);
  WaitUntil([&] { return HasControl("YesButton"); });
  GB_DEFAULT::Current().session_token = "expired";
  Answer("downloadMsg");
  m_server.TakePaths();
  Answer("unknownErrorMsg");
  WaitUntilClosed();
  EXPECT_THAT(m_server.TakePaths(), testing::IsSupersetOf({"/session", "/voices.zip"}));

  GB_DEFAULT::Current().session_token = "expired";
  Run(DLCDownloader::kManifestOnly);
  WaitUntil([&] { return HasControl("YesButton"); });
  AnswerWith("/check_for_updates", R"({"packages":[{"name":"half","chapter":1}]})");
  m_server.TakePaths();
  Answer("unknownErrorMsg");
  WaitUntil([&] { return HasControl("YesButton"); });
  EXPECT_THAT(m_server.TakePaths(), ElementsAre("/time", "/session", "/check_for_updates"));
  EXPECT_FALSE(Needs(1));
  TakeErrors();
}

TEST_F(DownloadTest, AServerThatRefusesEveryRegistrationIsAskedForANewOneOnceARun) {
  Run(DLCDownloader::kManifestOnly);
  WaitUntilClosed();
  StartUp();
  m_server.TakePaths();
  Refuse("/session", static_cast<int>(StatusCode::INVALID_PLAYER_KEY));
  Run(DLCDownloader::kManifestOnly);
  Answer("unknownErrorMsg");
  Answer("unknownErrorMsg");
  EXPECT_THAT(m_server.TakePaths(),
              ElementsAre("/time", "/session", "/register", "/session", "/time", "/session"));
  TakeErrors();
}

TEST_F(DownloadTest, ClosingThePopupOrQuittingAtAnyMomentIsSafe) {
  using State = DLCDownloader::DLCStates;
  m_server.Offer("voices", 1, "v");
  for (const bool quit : {false, true}) {
    for (const State state :
         {State::SESSION, State::DOWNLOADING, State::VALIDATING, State::DECOMPRESSING, State::DELETING}) {
      RemoveFile(m_data / "GameDLC/voices");
      RemoveFile(m_data / "DLCs/voices");
      StartUp();
      Run(1);
      if (state != State::SESSION) Answer("downloadMsg");
      WaitUntil([&] { return scene().FindComponent<DLCDownloader>()->State() == state; });
      quit ? StartUp() : Service::Get<PopupService>().CloseAllPopups();
      Wait(2);
      EXPECT_THAT(ObservePopups(), testing::IsEmpty());
      EXPECT_THAT(FilesIn(""), Not(Contains(testing::Key(testing::EndsWith(".tmp")))));
    }
  }
}

struct Fault {
  const char* name;
  std::function<void(DownloadTest&)> cause;
  enum { BeforeTheQuestion, AfterTheQuestion } when;
  std::vector<const char*> notices = {"unknownErrorMsg"};
  const char* silentAt = nullptr;
  std::optional<int> zipFetches;
  bool trickles = false;
  const char* logged = "";  // In the log file.
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

const Fault kFaults[] = {
    {"Offline",
     [](auto& t) { t.driver().platform().script.network = Reachability::NotReachable; },
     Fault::BeforeTheQuestion,
     {"noInternetMsg"}},
    {"ConnectionRefused", [](auto&) { KorvBaseDomain::GameServerBaseUrl = "http://127.0.0.1:1"; },
     Fault::BeforeTheQuestion},
    {"ReplyWithoutTime", [](auto& t) { t.AnswerWith("/time", "{}"); }, Fault::BeforeTheQuestion},
    {"IncompleteRegistration",
     [](auto& t) { t.AnswerWith("/register", R"({"player_key":"p","refresh_token":"r"})"); },
     Fault::BeforeTheQuestion},
    {"IncompleteSession", [](auto& t) { t.AnswerWith("/session", R"({"session_token":"s"})"); },
     Fault::BeforeTheQuestion},
    {"WrongRefreshToken",
     [](auto& t) { t.Refuse("/session", 110); },
     Fault::BeforeTheQuestion,
     {"contactSupportMsg"}},
    {.name = "StalledCall",
     .cause = [](auto& t) { t.m_server.Spoil("/session"); },
     .when = Fault::BeforeTheQuestion,
     .silentAt = "/session",
     .logged = "Request timed out for URL http://127.0.0.1"},
    {.name = "TricklingCall",
     .cause = [](auto& t) { KorvBaseDomain::GameServerBaseUrl = t.m_trickle.Address(); },
     .when = Fault::BeforeTheQuestion,
     .trickles = true,
     .logged = "/time?: not done after 60 s"},
    {"UndecryptablePayload",
     [](auto& t) {
       t.ReplyWith("/check_for_updates", TestServer::Signed(ZlibCompress(R"({"call_data":"AAAA"})")));
     },
     Fault::BeforeTheQuestion},
    {"GarbageManifest", [](auto& t) { t.AnswerWith("/check_for_updates", "{{{"); }, Fault::BeforeTheQuestion},
    {"NameWithASeparator", [](auto& t) { t.Describe("name", "State/voices"); }, Fault::BeforeTheQuestion},
    {"PathThatClimbs", [](auto& t) { t.Describe("extractPath", "a/../.."); }, Fault::BeforeTheQuestion},
    {"AbsolutePath", [](auto& t) { t.Describe("extractPath", "/tmp"); }, Fault::BeforeTheQuestion},
    {"UnauthorisedLink",
     [](auto& t) { t.Refuse("/get_download_link", 913); },
     Fault::AfterTheQuestion,
     {"unauthorizedDownloadMsg", "unknownErrorMsg"}},
    {"LinkToALocalFile",
     [](auto& t) { t.AnswerWith("/get_download_link", R"({"link":"file:///etc/passwd"})"); },
     Fault::AfterTheQuestion},
    {"MissingFile", [](auto& t) { t.ReplyWith("/voices.zip", {.status = 404}); }, Fault::AfterTheQuestion},
    {.name = "StalledDownload",
     .cause = [](auto& t) { t.m_server.Spoil("/voices.zip"); },
     .when = Fault::AfterTheQuestion,
     .silentAt = "/voices.zip",
     .logged = "Download of voices cut off: nothing arrived for 20 s"},
    {.name = "TricklingDownload",
     .cause =
         [](auto& t) {
           t.AnswerWith("/get_download_link", Json{{"link", t.m_trickle.Address() + "/voices.zip"}}.dump());
         },
     .when = Fault::AfterTheQuestion,
     .trickles = true,
     .logged = " bytes in 30 s, under the lowest rate of 4096 bytes a second"},
    {"CutShort",
     [](auto& t) {
       t.m_server.Spoil("/voices.zip", [](const auto&, WebReply& reply) { reply.fileSize *= 2; });
     },
     Fault::AfterTheQuestion},
    {.name = "WrongZipChecksum",
     .cause = [](auto& t) { t.ReplyWith("/voices.zip", {.body = "garbage"}); },
     .when = Fault::AfterTheQuestion,
     .zipFetches = 3},
    {.name = "WrongFileChecksum",
     .cause = [](auto& t) { t.Describe("fileChecksum", LowerHex(Sha1("v"))); },
     .when = Fault::AfterTheQuestion,
     .zipFetches = 1},
    {"HostileZipEntry",
     [](auto& t) {
       WriteZip(t.m_server / "voices.zip", {{"voices", "v"}, {"../GameDLC/planted", "x"}});
       t.m_server.Publish();
     },
     Fault::AfterTheQuestion},
    {"EntriesThatShareTheirBytes",
     [](auto& t) { t.OfferArchive(HandMadeZip{{{"voices", "v"}}, {{"voices", 0}, {"copy", 0}}}.Bytes()); },
     Fault::AfterTheQuestion},
    {"OneNameTwice",
     [](auto& t) {
       t.OfferArchive(
           HandMadeZip{{{"voices", "x"}, {"voices", "v"}}, {{"voices", 0}, {"voices", 1}}}.Bytes());
     },
     Fault::AfterTheQuestion},
    {"UnpacksOutOfProportion",
     [](auto& t) {
       WriteZip(t.m_server / "voices.zip", {{"voices", "v"}, {"zeros", std::string(4 << 20, '\0')}});
       t.m_server.Publish();
     },
     Fault::AfterTheQuestion},
    {"DiskFullWhileDownloading", [](auto& t) { t.FailDisk("write", "DLCs"); }, Fault::AfterTheQuestion},
    {"DiskFullAtTheDownloadsEnd", [](auto& t) { t.FailDisk("sync", "DLCs"); }, Fault::AfterTheQuestion},
    {"DiskFullWhileUnpacking", [](auto& t) { t.FailDisk("write", "DLCTemp"); }, Fault::AfterTheQuestion},
};

class DownloadFaultTest : public DownloadTest, public testing::WithParamInterface<Fault> {};

TEST_P(DownloadFaultTest, EndsInItsNoticeAndARetrySucceeds) {
  const Fault& fault = GetParam();
  m_server.Offer("voices", 1, "v");
  fault.cause(*this);
  Run(1);
  if (fault.when == Fault::AfterTheQuestion) Answer("downloadMsg");
  if (fault.silentAt) {
    WaitForRequest(fault.silentAt);
    WaitOutSilence(21);
  }
  if (fault.trickles) TrickleUntil(m_trickle, [&] { return Shows(Localized(fault.notices.front())); });
  WaitUntil([&] { return Shows(Localized(fault.notices.front())); });
  Wait(5);
  EXPECT_THAT(ObservePopups(), ElementsAre("DLCDownloadCanvas", "MobileNotificationCanvas"));
  EXPECT_THAT(Installed(), testing::IsEmpty());
  EXPECT_THAT(FilesIn("DLCTemp"), testing::IsEmpty());
  EXPECT_THAT(SavedLog(), testing::HasSubstr(fault.logged));
  if (fault.zipFetches) EXPECT_THAT(m_server.TakePaths(), Contains("/voices.zip").Times(*fault.zipFetches));
  TakeErrors();

  m_server.Mend();
  m_diskFault.reset();
  m_server.Offer("voices", 1, "v");
  driver().platform().script.network = Reachability::LocalAreaNetwork;
  GameLoader::Instance().Configure();
  for (const char* notice : fault.notices) Answer(notice);
  WaitUntil([&] {
    if (Shows(Localized("downloadMsg"))) Click("YesButton");
    return ObservePopups().empty();
  });
  EXPECT_THAT(Installed(), ElementsAre("voices: v"));
  EXPECT_THAT(FilesIn("DLCTemp"), testing::IsEmpty());
  EXPECT_FALSE(Needs(1));
}

INSTANTIATE_TEST_SUITE_P(, DownloadFaultTest, testing::ValuesIn(kFaults), testing::PrintToStringParamName());

TEST_F(DownloadTest, WithNoServerNamedTheGameInstallsItsRealChapters) {
  m_options.app.settingsFile.clear();
  StartUp();
  Run(kEverything);
  Answer("downloadMsg");
  WaitUntil([] { return ObservePopups().empty(); }, 300);
  for (int chapter = 1; chapter <= 7; ++chapter) EXPECT_FALSE(Needs(chapter));
  EXPECT_EQ(Sha1OfFile(m_data / "GameDLC/sounds").value(), Sha1OfFile(BuildFolder() / "packages/sounds"));
}

}  // namespace
}  // namespace hm
