/*
 * Runs the game's package downloader against a local test server and checks what ends up on disk,
 * in the log and on screen. The fixture seals and signs the server's replies, can replace any of
 * them by path, and can make chosen disk steps fail. A test offers packages, starts a run through
 * the popup, answers its questions by clicking, then compares the files in the data folder. "DLCs"
 * holds fetched archives, "DLCTemp" what is being unpacked and "GameDLC" what is installed. A
 * table of faults drives one parameterised test, which first expects the fault's notice and then,
 * with the cause removed, a retry that installs the package.
 */
#include <thread>

#include <poll.h>

#include "framework/net/korv_base_domain.h"
#include "media/downloads/dlc_downloader.h"
#include "media/popups/popup_service.h"
#include "support/hand_made_zip.h"
#include "support/loopback.h"
#include "support/online_test.h"

namespace hm {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr int kEverything = DLCDownloader::kEveryChapter;

// Answers every request with a reply of no stated length that goes on far past what a test lets a download
// take, as a server that streams for ever would.
class EndlessServer {
 public:
  // 64 MiB, which is 64 times the 1 MiB that the EndlessDownload row allows, so the downloader's
  // own limit is what ends that transfer.
  static constexpr size_t kBytes = 64 << 20;

  EndlessServer()
      : m_address(fmt::format("http://127.0.0.1:{}", ListenOnLoopback(m_listener, 4))),
        m_thread([this](const std::stop_token& stop) { Serve(stop); }) {}
  // The thread has to be joined before the listener is closed: the jthread would join itself only
  // after this body, and until then Serve could poll a descriptor that is closed or already
  // reused.
  ~EndlessServer() {
    m_thread.request_stop();
    m_thread.join();
    close(m_listener);
  }

  const std::string& Address() const { return m_address; }

 private:
  void Serve(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      // Polling for 50 ms at a time, instead of blocking in accept, lets the loop notice a stop
      // request when no client ever connects.
      pollfd waiting{.fd = m_listener, .events = POLLIN};
      if (poll(&waiting, 1, 50) <= 0) continue;
      const int peer = accept(m_listener, nullptr, nullptr);
      if (peer < 0) continue;
      // 100,000 microseconds are 0.1 s. A client that neither sends nor reads can hold the thread
      // no longer than that in one call, which keeps the join in the destructor short.
      const timeval patience{.tv_sec = 0, .tv_usec = 100'000};
      setsockopt(peer, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
      setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
      char request[4096];
      // What was asked does not matter, as each request gets the same reply; the read only takes
      // it off the socket.
      recv(peer, request, sizeof request, 0);
      // The first piece is the header, which states no length, so that only the closed connection
      // would mark the end of the body. The step of the loop then swaps it for 64 KiB of filler,
      // which goes out again and again.
      std::string piece = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
      for (size_t sent = 0; sent < kBytes && !stop.stop_requested(); piece.assign(64 << 10, 'x')) {
        const ssize_t count = send(peer, piece.data(), piece.size(), MSG_NOSIGNAL);
        // EAGAIN means that the send timed out on a slow reader, so the loop goes round and looks
        // at the stop request. Any other error, such as a client that hung up, ends this reply;
        // MSG_NOSIGNAL turns that case into an error instead of a signal that would kill the test.
        if (count < 0 && errno != EAGAIN) break;
        sent += std::max<ssize_t>(count, 0);
      }
      close(peer);
    }
  }

  // The order of these members matters: m_address is made by a call that needs the socket, and the
  // thread uses the socket as soon as it starts, so it comes last.
  int m_listener = socket(AF_INET, SOCK_STREAM, 0);
  std::string m_address;
  std::jthread m_thread;
};

// The fixture of the download tests. Its public part is what the causes in the fault table may
// use, since they are lambdas outside the class; this is also why two members of OnlineTest are
// made public again. The protected part serves the test bodies.
class DownloadTest : public OnlineTest {
 public:
  using OnlineTest::driver;
  using OnlineTest::m_server;

  // Makes the reply to `path` a correctly sealed and signed one that holds `payload`.
  void AnswerWith(const std::string& path, const std::string& payload) {
    const Settings settings = Settings::Load();
    // Registration is sealed with the key from the settings, because the player's own key only
    // comes with that reply; the other calls use the key of the account. The sealing is done here
    // and now, not when the request arrives.
    const PayloadKey key =
        path == "/register" ? PayloadKey{settings.payloadKey, settings.payloadIv} : TheAccount().payloadKey;
    ReplyWith(path, TestServer::Signed(ZlibCompress(Json{{"call_data", *key.Seal(payload)}}.dump())));
  }
  void ReplyWith(const std::string& path, const WebReply& reply) {
    // The reply is captured by value, as it is sent long after the caller's argument is gone. It
    // replaces the whole of what the server would have sent.
    m_server.Spoil(path, [reply](const auto&, WebReply& sent) { sent = reply; });
  }
  void Refuse(const std::string& path, int code) {
    // A refusal is plain JSON with a code, neither sealed nor compressed as the payload of
    // AnswerWith is.
    ReplyWith(path, {.status = 400, .body = Json{{"code", code}}.dump()});
  }
  TrickleServer m_trickle;
  EndlessServer m_endless;
  DownloadLimits m_limits;

  void OfferArchive(const std::string& bytes) {
    // Publishing after the write lets the manifest describe the new bytes. The cases that use this
    // expect an error from unpacking, which a checksum mismatch of the archive would forestall.
    WriteFile(m_server / "voices.zip", bytes);
    m_server.Publish();
  }
  void Describe(const char* key, const std::string& value) {
    m_server.packages["voices"][key] = value;
    m_server.Publish();
  }
  // A margin larger than the disk's free space, which the first piece of a download would eat into.
  void KeepMoreFreeThanTheDiskHas() {
    // The 1 GiB on top keeps the margin out of reach even if other programs free some space
    // meanwhile: with 50 GiB available it becomes 51 GiB.
    m_limits.freeDiskMargin = std::filesystem::space(m_data.Path()).available + (uint64_t{1} << 30);
  }
  void FailDisk(std::string_view failingStep, std::string_view folder) {
    // The lambda copies the two views, not their text, so callers must pass strings that outlive
    // the fault, as literals do. The folder is matched anywhere in the path: "DLCs" hits
    // "DLCs/voices.tmp" but not "DLCTemp/voices.tmp". A second call replaces the first fault.
    m_diskFault.emplace([=](auto step, const std::string& path) {
      return step == failingStep && path.find(folder) != path.npos;
    });
  }

 protected:
  // Starts a run the way the game does, through its popup. The limits are handed over before
  // StartDLC, so a test has to change m_limits before it calls this.
  void Run(int untilChapter, bool update = false, bool refresh = false) {
    Service::Get<PopupService>()
        .ShowDLCDownloadCanvas()
        ->Init(untilChapter, update, refresh)
        .SetDownloadLimits(m_limits)
        .StartDLC();
  }
  // Waits for the message before it clicks, since the question and the notices share the same
  // button names and a click on the button alone could answer the wrong one. A key without a
  // translation comes back from Localized unchanged, so a piece of literal text works here too.
  void Answer(std::string_view messageKey, std::string_view button = "YesButton") {
    WaitUntil([&] { return Shows(Localized(messageKey)); }, 30, messageKey);
    Click(button);
  }
  void WaitUntilClosed() {
    WaitUntil([] { return ObservePopups().empty(); });
  }
  // For runs that have something to fetch: it counts on the question being asked, and fails in
  // Answer if the run finds nothing to download.
  void Download(int untilChapter, bool refresh = false) {
    Run(untilChapter, false, refresh);
    Answer("downloadMsg");
    WaitUntilClosed();
  }

  Account TheAccount() const {
    // Works out the account afresh from the server's secret and the device's id. Tests compare it
    // with what the game stored and seal replies with its key, so the same two inputs have to give
    // the same account as on the server.
    return Accounts(Settings::Load().serverSecret).Register(m_options.device.device.uniqueId);
  }
  static bool Needs(int chapter) {
    return GameUtility::GetGameData().DlcVersionsData.NeedsDLCToProceedChapter(chapter);
  }

  // Maps each file's path, relative to the folder, to its contents. The error code makes a folder
  // that does not exist give an empty map instead of an exception, so a test that expects no files
  // also passes if the folder was never made. An empty name takes in the whole data folder.
  std::map<std::string, std::string> FilesIn(std::string_view folder) const {
    std::map<std::string, std::string> files;
    std::error_code missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_data / folder, missing)) {
      if (entry.is_regular_file())
        files[entry.path().lexically_relative(m_data / folder)] = *ReadFile(entry.path());
    }
    return files;
  }
  // Gives one string for each installed file, such as "voices: v" for a file voices that holds v.
  // They come sorted by name, as the map is, which lets tests compare them with ElementsAre.
  std::vector<std::string> Installed() const {
    std::vector<std::string> files;
    for (const auto& [name, bytes] : FilesIn("GameDLC")) files.push_back(fmt::format("{}: {}", name, bytes));
    return files;
  }

  // Disk steps fail for as long as this holds a value; resetting it mends the disk in the middle
  // of a test.
  std::optional<FileFaults> m_diskFault;
};

TEST_F(DownloadTest, TheFirstStartRegistersTheSecondDoesNotAndNoSecretLiesInTheClear) {
  m_server.Offer("voices", 1, "v");
  Run(DLCDownloader::kManifestOnly);
  WaitUntilClosed();
  // TakePaths also empties the record, so each of the two lists holds the calls of one run only.
  // The second lacks "/register", because the account was kept on disk.
  EXPECT_THAT(m_server.TakePaths(), ElementsAre("/time", "/register", "/session", "/check_for_updates"));

  StartUp();
  // Asked before this start has made any call, so the answer can only come from the stored
  // manifest. The package belongs to chapter 1, hence chapter 2 needs nothing.
  EXPECT_TRUE(Needs(1));
  EXPECT_FALSE(Needs(2));
  Run(DLCDownloader::kManifestOnly);
  WaitUntilClosed();
  EXPECT_THAT(m_server.TakePaths(), ElementsAre("/time", "/session", "/check_for_updates"));

  Download(1);
  // The game is quit before its files are read, so that what it writes on its way out is searched
  // as well.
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
  // Of three packages one is fetched: "voices" belongs to chapter 2, past the chapter asked for,
  // and "art.hd" to the texture quality that is not in use.
  EXPECT_THAT(Installed(), ElementsAre("art.sd: small"));
  EXPECT_FALSE(Needs(1));
  EXPECT_TRUE(Needs(2));

  int refreshes = 0;
  DLCDownloader::OnContentRefreshed().Connect(nullptr, [&] { ++refreshes; });
  GameData::setLowQualityTexture(false);
  GameUtility::GetGameData().SetNewResourcePendingDownload();
  Download(kEverything, true);
  // The switch adds the large textures and leaves the small ones installed. The run with the
  // refresh flag also has to signal the new content exactly once and clear the pending mark.
  EXPECT_THAT(Installed(), ElementsAre("art.hd: large", "art.sd: small", "voices: first take"));
  EXPECT_EQ(refreshes, 1);
  EXPECT_FALSE(GameUtility::GetGameData().isNewResourcePendingDownload());

  m_server.Offer("voices", 2, "second take");
  StartUp();
  // Without the update flag a newer version of an installed package is not offered, so this run
  // ends in the notice that there is no update.
  Run(kEverything);
  Answer("noUpdateMsg");
  WaitUntilClosed();
  // No has to come before Yes: after a refusal the update is still there to be offered again,
  // while after the installation nothing would be left to ask about.
  for (const auto& [button, result] :
       {std::pair{"NoButton", "voices: first take"}, {"YesButton", "voices: second take"}}) {
    Run(kEverything, true);
    Answer(" (1 files)", button);
    WaitUntilClosed();
    EXPECT_THAT(Installed(), Contains(result));
  }

  // A package whose file has gone from the disk counts as not installed and is fetched again,
  // without the update flag.
  RemoveFile(m_data / "GameDLC/art.hd");
  Download(1);
  EXPECT_THAT(Installed(), Contains("art.hd: large"));
  EXPECT_TRUE(FilesIn("DLCs").empty() && FilesIn("DLCTemp").empty());
}

TEST_F(DownloadTest, AnUpdateThatCannotBeInstalledLeavesTheOldPackageAndItsVersion) {
  m_server.Offer("voices", 1, "old");
  Download(1);
  m_server.Offer("voices", 1, "new");
  // Set only after the first download, whose own move into GameDLC would have failed too.
  FailDisk("rename", "GameDLC");
  Run(kEverything, true);
  Answer("newUpdateMsg");
  WaitUntil([&] { return Shows(Localized("unknownErrorMsg")); });
  EXPECT_THAT(Installed(), ElementsAre("voices: old"));
  // The version is the SHA-1 of the package's contents. Had the new one been recorded although its
  // file never arrived, the game would take the old file for the new one and not offer the update
  // again.
  EXPECT_EQ(GameUtility::GetGameData().DlcVersionsData.getDLCPackageData("id-voices")->version,
            LowerHex(Sha1("old")));
  TakeErrors();
}

TEST_F(DownloadTest, AnArchiveThatHoldsMoreThanItsPackageLeavesNothingBehind) {
  m_server.Offer("voices", 1, "v");
  // "more/voices" has the file name of the package but lies in a subfolder, so it must not be
  // taken for it. The other extras have to vanish from DLCTemp together with it.
  WriteZip(m_server / "voices.zip", {{"voices", "v"}, {"more/voices", "w"}, {"other", "o"}});
  m_server.Publish();
  Download(1);
  EXPECT_THAT(Installed(), ElementsAre("voices: v"));
  EXPECT_THAT(FilesIn("DLCTemp"), testing::IsEmpty());
}

TEST_F(DownloadTest, ARefusedSessionIsOpenedAnewAndAnUnusableManifestIsNotStored) {
  m_server.Offer("voices", 1, "v");
  Run(1);
  // Once the question is up, the calls before it have gone out with a valid session, so the spoilt
  // token first meets the server after the click.
  WaitUntil([&] { return HasControl("YesButton"); });
  GB_DEFAULT::Current().session_token = "expired";
  Answer("downloadMsg");
  // Drops the calls made so far, the first "/session" among them; the one found below therefore
  // belongs to the retry.
  m_server.TakePaths();
  Answer("unknownErrorMsg");
  WaitUntilClosed();
  EXPECT_THAT(m_server.TakePaths(), testing::IsSupersetOf({"/session", "/voices.zip"}));

  GB_DEFAULT::Current().session_token = "expired";
  Run(DLCDownloader::kManifestOnly);
  WaitUntil([&] { return HasControl("YesButton"); });
  // The entry lacks most of its fields. Chapter 1 is complete at this point, as "voices" is
  // installed, so Needs(1) would turn true if this manifest were stored.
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
  // Clears the calls of the first run, which registered the player, so the list below begins with
  // the run that is refused.
  m_server.TakePaths();
  Refuse("/session", static_cast<int>(StatusCode::INVALID_PLAYER_KEY));
  Run(DLCDownloader::kManifestOnly);
  Answer("unknownErrorMsg");
  Answer("unknownErrorMsg");
  // The first attempt is refused, registers once more and is refused again, which makes four
  // calls. The retry from the notice adds "/time" and "/session" but no second "/register", since
  // both attempts belong to one run.
  EXPECT_THAT(m_server.TakePaths(),
              ElementsAre("/time", "/session", "/register", "/session", "/time", "/session"));
  TakeErrors();
}

TEST_F(DownloadTest, ClosingThePopupOrQuittingAtAnyMomentIsSafe) {
  using State = DLCDownloader::DLCStates;
  m_server.Offer("voices", 1, "v");
  // Ten rounds: each of five states is interrupted once by closing the popup and once by starting
  // the game anew.
  for (const bool quit : {false, true}) {
    for (const State state :
         {State::SESSION, State::DOWNLOADING, State::VALIDATING, State::DECOMPRESSING, State::DELETING}) {
      // Both the installed file and any archive left over have to go, or the next round would skip
      // the states it is waiting for.
      RemoveFile(m_data / "GameDLC/voices");
      RemoveFile(m_data / "DLCs/voices");
      StartUp();
      Run(1);
      // The session is opened before the question is asked, so in that round there is nothing to
      // answer yet.
      if (state != State::SESSION) Answer("downloadMsg");
      WaitUntil([&] { return scene().FindComponent<DLCDownloader>()->State() == state; });
      quit ? StartUp() : Service::Get<PopupService>().CloseAllPopups();
      // Gives work that outlived the popup time to do its damage: to open a notice, or to leave a
      // file ending in .tmp, the name under which files are written until they are complete.
      Wait(2);
      EXPECT_THAT(ObservePopups(), testing::IsEmpty());
      EXPECT_THAT(FilesIn(""), Not(Contains(testing::Key(testing::EndsWith(".tmp")))));
    }
  }
}

// The warnings and errors of a log: a refusal of outside input must be one of these.
std::vector<std::string> Problems(const std::string& log) {
  std::vector<std::string> problems;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    // The brackets tie the match to the level field of a log line, so a message that merely
    // contains the word Warn or Error is not counted.
    if (line.find("][Warn]") != line.npos || line.find("][Error]") != line.npos) problems.push_back(line);
  }
  return problems;
}

// What the log file must hold, as a warning or an error, after a fault. It has no default, so that every row
// says what it must log.
struct Logged {
  Logged(const char* text)
      : text(text) {}  // NOLINT(google-explicit-constructor): each row gives a bare text.
  const char* text;
};
// For a fault that refuses no outside input.
constexpr const char* kNothingLogged = nullptr;

// One row of the table: how to break the download and what has to be seen for it. The cause runs
// before the run starts, whichever value "when" has.
struct Fault {
  const char* name;
  std::function<void(DownloadTest&)> cause;
  // Tells on which side of the download question the fault strikes; for the later side the test
  // has to answer the question first to reach it.
  enum { BeforeTheQuestion, AfterTheQuestion } when;
  Logged logged;
  // The notices in the order in which they appear. The first has to come up through the fault
  // itself; all of them are answered, one after the other, once the cause is gone.
  std::vector<const char*> notices = {"unknownErrorMsg"};
  // The path that the server leaves unanswered; null for rows where no silence has to be waited
  // out.
  const char* silentAt = nullptr;
  // How often the archive has to be fetched before the notice comes; without a value this is not
  // checked.
  std::optional<int> zipFetches;
  bool trickles = false;
};

// GoogleTest makes the name of each test from this text, so a row's name has to be unique and hold
// letters, digits and underscores only.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

void LinkTo(DownloadTest& t, const std::string& address) {
  t.AnswerWith("/get_download_link", Json{{"link", address + "/voices.zip"}}.dump());
}

// Rows without field names rely on the order of the fields in Fault. Expected log texts stop short
// of the port, which differs from run to run, and any part of a logged line is enough for a match.
const Fault kFaults[] = {
    {"Offline",
     [](auto& t) { t.driver().platform().script.network = Reachability::NotReachable; },
     Fault::BeforeTheQuestion,
     kNothingLogged,
     {"noInternetMsg"}},
    {"ConnectionRefused", [](auto&) { KorvBaseDomain::GameServerBaseUrl = "http://127.0.0.1:1"; },
     Fault::BeforeTheQuestion, "Error is Couldn't connect to server"},
    {"ReplyWithoutTime", [](auto& t) { t.AnswerWith("/time", "{}"); }, Fault::BeforeTheQuestion,
     "The server's time is missing or cannot be read: http://127.0.0.1:"},
    {"IncompleteRegistration",
     [](auto& t) { t.AnswerWith("/register", R"({"player_key":"p","refresh_token":"r"})"); },
     Fault::BeforeTheQuestion,
     "The server's registration is incomplete or cannot be read: http://127.0.0.1:"},
    {"IncompleteSession", [](auto& t) { t.AnswerWith("/session", R"({"session_token":"s"})"); },
     Fault::BeforeTheQuestion, "The server's session is incomplete or cannot be read: http://127.0.0.1:"},
    {"WrongRefreshToken",
     [](auto& t) { t.Refuse("/session", 110); },
     Fault::BeforeTheQuestion,
     "Error is 400: Bad Request",
     {"contactSupportMsg"}},
    {.name = "StalledCall",
     .cause = [](auto& t) { t.m_server.Spoil("/session"); },
     .when = Fault::BeforeTheQuestion,
     .logged = "Request timed out for URL http://127.0.0.1",
     .silentAt = "/session"},
    {.name = "TricklingCall",
     .cause = [](auto& t) { KorvBaseDomain::GameServerBaseUrl = t.m_trickle.Address(); },
     .when = Fault::BeforeTheQuestion,
     .logged = "/time?: not done after 60 s",
     .trickles = true},
    {"UndecryptablePayload",
     [](auto& t) {
       // The envelope is compressed and signed as usual, so it is the opening of the sealed part
       // that fails.
       t.ReplyWith("/check_for_updates", TestServer::Signed(ZlibCompress(R"({"call_data":"AAAA"})")));
     },
     Fault::BeforeTheQuestion, "The server's manifest is incomplete or cannot be read: http://127.0.0.1:"},
    {"GarbageManifest", [](auto& t) { t.AnswerWith("/check_for_updates", "{{{"); }, Fault::BeforeTheQuestion,
     "The server's manifest is incomplete or cannot be read: http://127.0.0.1:"},
    {"NameWithASeparator", [](auto& t) { t.Describe("name", "State/voices"); }, Fault::BeforeTheQuestion,
     R"(package "id-voices" is incomplete or names a file outside its folder)"},
    {"PathThatClimbs", [](auto& t) { t.Describe("extractPath", "a/../.."); }, Fault::BeforeTheQuestion,
     R"(package "id-voices" is incomplete or names a file outside its folder)"},
    {"AbsolutePath", [](auto& t) { t.Describe("extractPath", "/tmp"); }, Fault::BeforeTheQuestion,
     R"(package "id-voices" is incomplete or names a file outside its folder)"},
    {"UnauthorisedLink",
     [](auto& t) { t.Refuse("/get_download_link", 913); },
     Fault::AfterTheQuestion,
     "Error is 400: Bad Request",
     {"unauthorizedDownloadMsg", "unknownErrorMsg"}},
    {"LinkToALocalFile",
     [](auto& t) { t.AnswerWith("/get_download_link", R"({"link":"file:///etc/passwd"})"); },
     Fault::AfterTheQuestion,
     "The server's download link is incomplete or cannot be read: http://127.0.0.1:"},
    {"LinkWithAHeaderLineTooLong",
     [](auto& t) {
       t.m_server.Spoil("/get_download_link", [](const auto&, WebReply& reply) {
         // 200 << 10 is 204,800 characters, twice the 100 KiB that one header line may have.
         reply.headers["X-Padding"] = std::string(200 << 10, 'x');
       });
     },
     Fault::AfterTheQuestion, "Error is a line of the reply's header is longer than the 100 KiB allowed"},
    {"MissingFile", [](auto& t) { t.ReplyWith("/voices.zip", {.status = 404}); }, Fault::AfterTheQuestion,
     "Download of voices failed: 404: Not Found"},
    {.name = "StalledDownload",
     .cause = [](auto& t) { t.m_server.Spoil("/voices.zip"); },
     .when = Fault::AfterTheQuestion,
     .logged = "Download of voices cut off: nothing arrived for 20 s",
     .silentAt = "/voices.zip"},
    {.name = "TricklingDownload",
     .cause = [](auto& t) { LinkTo(t, t.m_trickle.Address()); },
     .when = Fault::AfterTheQuestion,
     .logged = " bytes in 30 s, under the lowest rate of 4096 bytes a second",
     .trickles = true},
    {.name = "EndlessDownload",
     .cause =
         [](auto& t) {
           // 1 << 20 is the 1048576 that the logged text names; the cause runs before Run, which
           // passes the limit on.
           t.m_limits.largestSize = 1 << 20;
           LinkTo(t, t.m_endless.Address());
         },
     .when = Fault::AfterTheQuestion,
     .logged = "Download of voices failed: the file passed the 1048576 bytes allowed for it"},
    {.name = "DownloadIntoTheDisksMargin",
     .cause = [](auto& t) { t.KeepMoreFreeThanTheDiskHas(); },
     .when = Fault::AfterTheQuestion,
     .logged = "Download of voices failed: the disk would be left with less than the ",
     .notices = {"noSpaceMsg"}},
    {"CutShort",
     [](auto& t) {
       // The reply now promises twice the bytes that follow, so the connection ends with half of
       // them still owed.
       t.m_server.Spoil("/voices.zip", [](const auto&, WebReply& reply) { reply.fileSize *= 2; });
     },
     Fault::AfterTheQuestion, "Download of voices failed: Transferred a partial file"},
    {.name = "WrongZipChecksum",
     .cause = [](auto& t) { t.ReplyWith("/voices.zip", {.body = "garbage"}); },
     .when = Fault::AfterTheQuestion,
     .logged = "DLCs/voices has invalid checksum: its SHA-1 is",
     .zipFetches = 3},
    {.name = "WrongFileChecksum",
     .cause = [](auto& t) { t.Describe("fileChecksum", LowerHex(Sha1("v"))); },
     .when = Fault::AfterTheQuestion,
     .logged = "DLCTemp/voices has invalid checksum: its SHA-1 is",
     .zipFetches = 1},
    {"NotAnArchive", [](auto& t) { t.OfferArchive("not a zip"); }, Fault::AfterTheQuestion,
     "DLCs/voices: Not a zip archive; the archive is refused"},
    {"HostileZipEntry",
     [](auto& t) {
       // The archive does hold the right package, yet the second entry, which would climb out of
       // DLCTemp into GameDLC, has to get the whole of it refused. The check that nothing is
       // installed would find the planted file.
       WriteZip(t.m_server / "voices.zip", {{"voices", "v"}, {"../GameDLC/planted", "x"}});
       t.m_server.Publish();
     },
     Fault::AfterTheQuestion, "an entry leaves its folder or is a link; the archive is refused"},
    {"EntriesThatShareTheirBytes",
     [](auto& t) { t.OfferArchive(HandMadeZip{{{"voices", "v"}}, {{"voices", 0}, {"copy", 0}}}.Bytes()); },
     Fault::AfterTheQuestion, R"("voices" and "copy" share their bytes)"},
    {"OneNameTwice",
     [](auto& t) {
       // The first list gives the stored files, the second the directory's entries, each with the
       // index of its file. Here two entries of one name lead to different contents, so which one
       // counts would depend on the reader.
       t.OfferArchive(
           HandMadeZip{{{"voices", "x"}, {"voices", "v"}}, {{"voices", 0}, {"voices", 1}}}.Bytes());
     },
     Fault::AfterTheQuestion, R"("voices" is in it twice)"},
    {"UnpacksOutOfProportion",
     [](auto& t) {
       // 4 MiB of zeros deflate to a few KiB, roughly a thousandth, which is far beyond the
       // allowed factor of 100.
       WriteZip(t.m_server / "voices.zip", {{"voices", "v"}, {"zeros", std::string(4 << 20, '\0')}});
       t.m_server.Publish();
     },
     Fault::AfterTheQuestion, "more than 100 times its size; the archive is refused"},
    {"DiskFullWhileDownloading",
     [](auto& t) { t.FailDisk("write", "DLCs"); },
     Fault::AfterTheQuestion,
     "DLCs/voices.tmp: write failed: No space left on device",
     {"noSpaceMsg"}},
    {"DiskFullAtTheDownloadsEnd",
     [](auto& t) { t.FailDisk("sync", "DLCs"); },
     Fault::AfterTheQuestion,
     "DLCs/voices.tmp: sync failed: No space left on device",
     {"noSpaceMsg"}},
    {"DiskFullWhileUnpacking",
     [](auto& t) { t.FailDisk("write", "DLCTemp"); },
     Fault::AfterTheQuestion,
     "/voices.tmp: write failed: No space left on device",
     {"noSpaceMsg"}},
};

class DownloadFaultTest : public DownloadTest, public testing::WithParamInterface<Fault> {};

TEST_P(DownloadFaultTest, EndsInItsNoticeAndARetrySucceeds) {
  const Fault& fault = GetParam();
  m_server.Offer("voices", 1, "v");
  // Comes after Offer, because several causes alter the package that Offer has set up.
  fault.cause(*this);
  Run(1);
  if (fault.when == Fault::AfterTheQuestion) Answer("downloadMsg");
  if (fault.silentAt) {
    // The silence is counted from the moment the request is known to have arrived; 21 s is just
    // past the 20 s after which the downloader gives up.
    WaitForRequest(fault.silentAt);
    WaitOutSilence(21);
  }
  if (fault.trickles) TrickleUntil(m_trickle, [&] { return Shows(Localized(fault.notices.front())); });
  WaitUntil([&] { return Shows(Localized(fault.notices.front())); });
  // The pause would bring out a second notice or a retry that nobody asked for; exactly one notice
  // may lie over the download popup.
  Wait(5);
  EXPECT_THAT(ObservePopups(), ElementsAre("DLCDownloadCanvas", "MobileNotificationCanvas"));
  EXPECT_THAT(Installed(), testing::IsEmpty());
  EXPECT_THAT(FilesIn("DLCTemp"), testing::IsEmpty());
  if (fault.logged.text != kNothingLogged) {
    EXPECT_THAT(Problems(SavedLog()), Contains(testing::HasSubstr(fault.logged.text)));
  }
  if (fault.zipFetches) EXPECT_THAT(m_server.TakePaths(), Contains("/voices.zip").Times(*fault.zipFetches));
  TakeErrors();

  // Everything a cause may have touched is put back before the notice is answered, since the click
  // starts the retry at once.
  m_server.Mend();
  m_diskFault.reset();
  // The downloader is already running and got its limits in Run, so resetting m_limits alone would
  // not reach it; the assignment inside the call does both.
  scene().FindComponent<DLCDownloader>()->SetDownloadLimits(m_limits = {});
  m_server.Offer("voices", 1, "v");
  driver().platform().script.network = Reachability::LocalAreaNetwork;
  // Two causes overwrite the address of the game server, and none of the steps above restores it.
  GameLoader::Instance().Configure();
  for (const char* notice : fault.notices) Answer(notice);
  // Whether the question comes up during the retry depends on how far the run had got, so it is
  // answered if it appears and not waited for.
  WaitUntil([&] {
    if (Shows(Localized("downloadMsg"))) Click("YesButton");
    return ObservePopups().empty();
  });
  EXPECT_THAT(Installed(), ElementsAre("voices: v"));
  EXPECT_THAT(FilesIn("DLCTemp"), testing::IsEmpty());
  EXPECT_FALSE(Needs(1));
}

INSTANTIATE_TEST_SUITE_P(, DownloadFaultTest, testing::ValuesIn(kFaults), testing::PrintToStringParamName());

// Each run unpacks such an archive again and checks it as often as it may, then gives up with the retry
// notice.
TEST_F(DownloadTest, AnArchiveWithoutItsPackageSaysWhyInTheLog) {
  // The first archive is empty. In the second, the trailing slash makes "voices" a folder where
  // the package's file should be, which shows only after unpacking.
  const std::pair<HandMadeZip, const char*> kCases[] = {
      {{}, "DLCs/voices: the archive holds no entries"},
      {{{{"voices/", ""}}, {{"voices/", 0}}},
       "DLCTemp/voices has invalid checksum: it is a folder, not a file"},
  };
  m_server.Offer("voices", 1, "v");
  for (const auto& [archive, logged] : kCases) {
    OfferArchive(archive.Bytes());
    StartUp();
    Run(1);
    Answer("downloadMsg");
    WaitUntil([&] { return Shows(Localized("unknownErrorMsg")); });
    EXPECT_THAT(Problems(SavedLog()), Contains(testing::HasSubstr(logged)));
    EXPECT_THAT(Installed(), testing::IsEmpty());
    EXPECT_THAT(FilesIn("DLCTemp"), testing::IsEmpty());
    // Removes an archive that the run may have left, so the second case begins with a download of
    // its own.
    RemoveFile(m_data / "DLCs/voices");
    TakeErrors();
  }
}

TEST_F(DownloadTest, WithNoServerNamedTheGameInstallsItsRealChapters) {
  // Without a settings file no server is named, and the packages come from the game's own build,
  // whose real size calls for the longer wait below.
  m_options.app.settingsFile.clear();
  StartUp();
  Run(kEverything);
  Answer("downloadMsg");
  WaitUntil([] { return ObservePopups().empty(); }, 300);
  for (int chapter = 1; chapter <= 7; ++chapter) EXPECT_FALSE(Needs(chapter));
  // value() throws if the installed file cannot be read; two unreadable files would otherwise
  // compare as equal.
  EXPECT_EQ(Sha1OfFile(m_data / "GameDLC/sounds").value(), Sha1OfFile(BuildFolder() / "packages/sounds"));
}

}  // namespace
}  // namespace hm
