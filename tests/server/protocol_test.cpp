// The game's requests against the server, over real sockets.
#include "engine/io/http_client.h"
#include "framework/crypto/aes_encryption.h"
#include "framework/downloads/downloader.h"
#include "framework/net/gb_default.h"
#include "framework/net/korv_base_domain.h"
#include "framework/net/server_records.h"
#include "framework/net/server_service.h"
#include "support/framework_test.h"
#include "support/test_server.h"

namespace hm {
namespace {

using testing::ElementsAre;

// A test holds its own server, and the constructor points the game's base address at it, so
// requests never leave that pair. Replies gather in m_replies in the order they arrive, which lets
// a test wait for one more of them or compare the whole sequence.
class ProtocolTest : public FrameworkTest {
 protected:
  ProtocolTest() { KorvBaseDomain::GameServerBaseUrl = m_server.Address(); }

  static ServerService& Calls() { return Service::Get<ServerService>(); }

  // Alternates between settling the HTTP client and running game frames, since a reply has to
  // cross the socket first and then be handed on by a frame. The bound of 300 rounds turns a reply
  // that never comes into a failure. ASSERT_LT leaves only this helper, so the caller still goes
  // on.
  void RunUntil(const std::function<bool()>& done) {
    for (int frame = 0; !done(); ++frame) {
      ASSERT_LT(frame, 300);
      engine().http().Settle(5);
      SettledFrames();
    }
  }

  // The callback's argument 1 is the number that the caller passed as the first argument of the
  // call, and argument 0 is the response. The pair is stored with the number first, so that
  // testing::Key can check the order of replies. The callback keeps this fixture's pointer and
  // must not outlive it.
  KorvAction Collect() {
    return {nullptr, [this](const KorvArgs& param) {
              m_replies.emplace_back(param.Get<int32_t>(1), param.Get<HttpResponse>(0));
            }};
  }
  // The count is taken after the request was queued but before any frame runs, so exactly one
  // further reply ends the wait. A call that answered at once, before returning, would not be
  // noticed here. The task must not be null, which GetTime() returns without a network.
  HttpResponse ReplyTo(const HttpTaskPtr& task) {
    RunUntil([&, count = m_replies.size()] { return m_replies.size() > count; });
    return task->Response();
  }

  // Besides returning the account it puts the player key into the common data, which later
  // requests of the test send along. The keys and the refresh token stay with the returned
  // account.
  RegisterResponse Register() {
    const auto account = RegisterResponse::Parse(
        ReplyTo(Calls().Register(1, "device", 77, Collect())).GetDecodedResponse(true));
    GB_DEFAULT::Current().player_key = account.value().player_key;
    return *account;
  }
  // The body goes out under the account's own keys, not those of the settings. Nothing is stored
  // from the reply: a test that wants the session token in later requests has to set it itself.
  HttpResponse Session(const RegisterResponse& account) {
    return ReplyTo(
        Calls().Session(1, account.refresh_token, {account.encrypt_key, account.iv_key}, Collect()));
  }

  // Goes straight to the HTTP client, past ServerService and its envelope, so the path reaches the
  // server as written, percent escapes included.
  std::unique_ptr<HttpTransfer> Fetch(const std::string& path) {
    auto transfer = engine().http().Send({m_server.Address() + path});
    engine().http().Settle(5);
    return transfer;
  }

  TestServer m_server;
  std::vector<std::pair<int32_t, HttpResponse>> m_replies;
};

// Taken apart by hand, so that a mistake shared by the game and our own server would show.
TEST_F(ProtocolTest, ARequestHasTheAgreedBytes) {
  // A literal digest holds the function to a fixed result; the requests further down are checked
  // against the two SHA-1 steps written out instead.
  EXPECT_EQ(KorvBaseUtilities::calculateServerChecksum("abc", "salt"),
            "a915f3c3dd8019498a4a60a4b3e1bbad750edd44");
  const auto decrypt = [](const std::string& key, const std::string& iv, const std::string& text) {
    return AesEncryption(*DecodeBase64(key), *DecodeBase64(iv))
        .DecryptStringFromBytes_Aes(*DecodeBase64(text));
  };
  // Undoes the layers from the outside in: base64, AES, the one-field JSON wrapper, base64 again,
  // zlib. The checksum covers the decrypted wrapper with its zipped data, not the JSON inside it.
  const auto bodyOf = [&](const WebRequest& request, const std::string& key, const std::string& iv) {
    const std::string payload = decrypt(key, iv, request.body);
    EXPECT_THAT(payload, testing::MatchesRegex(R"(\{"GB_ZIP_DATA":"[A-Za-z0-9+/=]+"\})"));
    EXPECT_EQ(request.query.at("KORV_CHECKSUM"),
              LowerHex(Sha1(LowerHex(Sha1(payload)) + m_settings.checksumSalt)));
    // The wrapper's opening, {"GB_ZIP_DATA":" with its quotes, is 16 characters and its end "} is
    // 2, so the data is the payload's size less 18.
    return *ZlibDecompress(*DecodeBase64(payload.substr(16, payload.size() - 18)));
  };
  // Left open at its end: the registration closes GB_DEFAULT right here, while the session request
  // first appends the player key and the token. The comparison is one of strings, so the order of
  // the fields counts too.
  const std::string common =
      R"({"GB_DEFAULT":{"device_type":2,"language":0,"device_token":"0123456789abcdef0123456789abcdef",)"
      R"("client_time":1700000000,"publisher_id":"JP","account_type":null,"client_version":"2.4.0")";

  GB_DEFAULT::Current().publisher_id = "JP";
  const RegisterResponse account = Register();
  const HttpResponse session = Session(account);
  // Taken after both calls, so index 0 is the registration and index 1 the session.
  const std::vector<WebRequest> requests = m_server.TakeRequests();
  EXPECT_EQ(bodyOf(requests.at(0), m_settings.payloadKey, m_settings.payloadIv),
            common + R"(},"GB_API_PARAMS":{"guid":"device","time":77}})");
  // No player key exists until the registration is answered, so this request cannot name a player.
  EXPECT_FALSE(requests.at(0).query.contains("KORV_PLAYER"));
  EXPECT_EQ(bodyOf(requests.at(1), account.encrypt_key, account.iv_key),
            common + R"(,"player_key":")" + account.player_key +
                R"(","session_token":null},"GB_API_PARAMS":{"refresh_token":")" + account.refresh_token +
                "\"}}");
  // The player key travels under the settings' keys although the body beside it uses the account's
  // own. It can therefore be read without knowing the account.
  EXPECT_EQ(decrypt(m_settings.payloadKey, m_settings.payloadIv, requests.at(1).query.at("KORV_PLAYER")),
            account.player_key);
  // The escapes are in lower case and the base64 ends in exactly one "=", sent as %3d. A
  // ciphertext of 32 bytes, for instance, gives 44 characters with one "=" at the end.
  EXPECT_THAT(session.url,
              testing::MatchesRegex(
                  R"(.*/session\?&KORV_CHECKSUM=[0-9a-f]{40}&KORV_PLAYER=([A-Za-z0-9]|%2b|%2f)+%3d)"));
  EXPECT_EQ(ReplyTo(Calls().GetTime(0, Collect())).url, m_server.Address() + "/time?");
}

// The steps build on each other: each changes one value of the common data or the keys and leaves
// the rest as the step before had it.
TEST_F(ProtocolTest, TheServerChecksChecksumPlayerAndTokens) {
  const RegisterResponse account = Register();
  GB_DEFAULT& common = GB_DEFAULT::Current();
  const auto manifestStatus = [&] { return ReplyTo(Calls().CheckForUpdates(1, Collect())).Status(); };

  // Only the refresh token differs. The keys stay right, so the refusal is about the token and not
  // about a body that cannot be decrypted.
  RegisterResponse thief = account;
  thief.refresh_token = "guessed";
  EXPECT_EQ(Session(thief).Status(), StatusCode::WRONG_REFRESH_TOKEN);
  // The refused session stored nothing, so the common data still has no token at all, which is a
  // different status from a wrong one.
  EXPECT_EQ(manifestStatus(), StatusCode::MISSING_SESSION_TOKEN);
  common.session_token = "guessed";
  EXPECT_EQ(manifestStatus(), StatusCode::INVALID_SESSION_TOKEN);
  common.session_token =
      SessionResponse::Parse(Session(account).GetDecodedResponse(false)).value().session_token;
  EXPECT_EQ(manifestStatus(), StatusCode::SUCCESS);
  EXPECT_EQ(ReplyTo(Calls().GetDownloadLink(1, "no such package", Collect())).Status(),
            StatusCode::UNAUTHORIZED);

  // This server never saw the registration, yet it accepts the same player key and session token:
  // neither may depend on what the TestServer object that issued them remembers.
  const TestServer restarted;
  KorvBaseDomain::GameServerBaseUrl = restarted.Address();
  EXPECT_EQ(manifestStatus(), StatusCode::SUCCESS);
  EnvelopeKeys::Current().security_salt = "another salt";
  EXPECT_EQ(manifestStatus(), StatusCode::CHECKSUM_MISSMATCH);
  // Flips the lowest bit of the last character, which keeps the key's length. The salt is still
  // wrong at this point, so the new status also shows that the player is checked before the
  // checksum.
  common.player_key.back() ^= 1;
  EXPECT_EQ(manifestStatus(), StatusCode::INVALID_PLAYER_KEY);
  TakeErrors();
}

TEST_F(ProtocolTest, TheServerHandsOutOnlyWhatItsListsName) {
  m_server.Offer("bg.sd", 1, "pixels");
  // Every file contains its own path, so a body tells which file was served.
  for (const char* file : {"secret.zip", "news/a b.png", "news/draft.png"}) WriteFile(m_server / file, file);
  // Item 1 has no image and drops out of the news. Item 2 keeps its fields, but its image becomes
  // a full address with the space as %20. The draft exists on disk and is named nowhere.
  WriteFile(m_server / "news/news.json",
            R"([{"id":1},{"id":2,"image":"a b.png","link":"https://example.org/"}])");
  EXPECT_EQ(Fetch("/bg.sd.zip")->Body(), ReadFile(m_server / "bg.sd.zip"));
  EXPECT_EQ(
      Fetch("/get_latest_news?game=1&lang=1")->Body(),
      R"([{"id":2,"image":")" + m_server.Address() + R"(/news/a%20b.png","link":"https://example.org/"}])");
  EXPECT_EQ(Fetch("/news/a%20b.png")->Body(), "news/a b.png");
  // The %2e%2e is an escaped "..", which would lead out of the news folder to a file that does
  // exist.
  for (const char* path :
       {"/secret.zip", "/manifest.json", "/news/draft.png", "/news/%2e%2e/secret.zip", "/"}) {
    EXPECT_EQ(Fetch(path)->Status(), 404) << path;
  }
}

TEST_F(ProtocolTest, OnlyAVerifiedReadableReplyIsASuccess) {
  // A reply with the status it must lead to. Only a 400 with a code other than 0 passes its code
  // on; the same kind of body under a 500 gives -1. The reply padded with spaces is signed, valid
  // JSON and 2 bytes over the inflated limit, so nothing but its size can fail it.
  const std::pair<WebReply, int> cases[] = {
      {TestServer::Signed(ZlibCompress(R"({"status_data":{"status_no":5}})")), 0},
      {{.body = ZlibCompress("{}")}, -1},
      {{.headers = TestServer::Signed("other").headers, .body = ZlibCompress("{}")}, -1},
      {TestServer::Signed("not zlib"), -1},
      {TestServer::Signed(ZlibCompress("not JSON")), -1},
      {TestServer::Signed(ZlibCompress("{}" + std::string(kMaxInflatedSize, ' '))), -1},
      {{.status = 400, .body = R"({"code":403,"message":"no"})"}, 403},
      {{.status = 400, .body = R"({"code":0})"}, -1},
      {{.status = 400, .body = "<html>"}, -1},
      {{.status = 500, .body = R"({"code":110})"}, -1}};
  for (const auto& [reply, status] : cases) {
    // The function refers to the loop's reply, which holds because ReplyTo() waits for the answer
    // before the loop moves on.
    m_server.Spoil("/time", [&reply](const auto&, WebReply& sent) { sent = reply; });
    EXPECT_EQ(ReplyTo(Calls().GetTime(0, Collect())).Status(), StatusCode{status})
        << reply.body.substr(0, 40);
    EXPECT_EQ(TakeErrors().empty(), status == 0);
  }
}

TEST_F(ProtocolTest, RequestsGoOneAtATimeAndAStalledOneDoesNotHoldTheQueue) {
  m_server.Spoil("/register");
  Calls().Register(1, "device", 0, Collect());
  Calls().GetTime(2, Collect());
  // The two waits enclose the limit: nothing at 14.9 s, the time-out by 15.2 s. The second request
  // has been queued all along and has no reply yet either.
  WaitSeconds(14.9);
  EXPECT_TRUE(m_replies.empty());
  WaitSeconds(0.3);
  ASSERT_EQ(m_replies.size(), 1u);
  EXPECT_EQ(m_replies[0].second.Message(), R"({"status":"Time out"})");
  // Lets the second answer come in over the socket, so that what still holds it back is the least
  // duration of a request and not the network.
  engine().http().Settle(5);
  WaitSeconds(0.1);
  EXPECT_EQ(m_replies.size(), 1u) << "a request lasts at least 0.4 s";
  WaitSeconds(0.4);
  EXPECT_THAT(m_replies, ElementsAre(testing::Key(1), testing::Key(2)));

  // Without a network no task is made, and the caller gets null.
  m_platform.script.network = Reachability::NotReachable;
  EXPECT_EQ(Calls().GetTime(3, Collect()), nullptr);
}

TEST_F(ProtocolTest, ADownloadWithoutABodyFailsAndLeavesNoFile) {
  const std::string folder = m_folder / "downloads";
  // An empty reply in place of the file: the download has to count as failed, not as a file of no
  // bytes.
  m_server.Spoil("/a", [](const auto&, WebReply& reply) { reply = {}; });
  MultiDownloader queue({std::make_shared<Downloader>(m_server.Address() + "/a", folder, "a", 0)}, nullptr);
  const TaskPtr task = queue.StartDownloading();
  RunUntil([&] { return !task->Running(); });
  EXPECT_EQ(queue.GetFailedCount(), 1);
  EXPECT_FALSE(FileExists(folder + "/a"));
}

TEST_F(ProtocolTest, AQueueUnpacksLzmaAndRunsItsFailuresAgain) {
  // Each setting gets its own folder, so files from the first pass cannot satisfy the checks of
  // the second.
  for (const int parallel : {0, 2}) {
    const std::string folder = m_folder / std::to_string(parallel);
    const auto serve = [&](const char* path) {
      m_server.Spoil(path, [](const auto&, WebReply& reply) {
        reply = {.body = *DecodeBase64("XQAAgAD//////////wA6GgjOdv2UJfbQe4kKCQBN9Jgr///zJEAA")};
      });
    };
    MultiDownloader queue({std::make_shared<Downloader>(m_server.Address() + "/a", folder, "a", 0),
                           std::make_shared<Downloader>(m_server.Address() + "/b", folder, "b", 0)},
                          nullptr);
    queue.SetParallelTask(parallel, nullptr);
    // Only /a can be fetched in the first run, which leaves /b as the one failure to run again.
    serve("/a");
    TaskPtr task = queue.StartDownloading(true);
    // Starting a queue that is already running hands back the same task and begins nothing anew.
    EXPECT_EQ(queue.StartDownloading(true), task);
    RunUntil([&] { return !task->Running(); });
    EXPECT_EQ(queue.GetFailedCount(), 1);
    EXPECT_FALSE(FileExists(folder + "/b"));

    serve("/b");
    // The second run takes up the failures alone, so the total is 1 afterwards and not 2, while
    // the file from the first run stays in place.
    task = queue.retryFailedRequest(true);
    RunUntil([&] { return !task->Running(); });
    EXPECT_EQ(std::pair(queue.GetFailedCount(), queue.TotalTask()), std::pair(0, 1));
    EXPECT_THAT((std::array{ReadFile(folder + "/a"), ReadFile(folder + "/b")}),
                testing::Each("the well is deep"));
  }
}

}  // namespace
}  // namespace hm
