// The whole game in a bare scene, with its records and texts loaded, talking to a TestServer.
#pragma once

#include "engine/io/http_client.h"
#include "framework/services/d.h"
#include "media/text/localization_service.h"
#include "state/game_utility.h"
#include "support/game_test.h"
#include "support/test_server.h"
#include "support/trickle_server.h"

namespace hm {

class OnlineTest : public GameTest {
 protected:
  OnlineTest() {
    m_options.app.settingsFile = m_server / "settings.json";
    WriteFile(m_options.app.settingsFile, Json{{"game_server", m_server.Address()}}.dump());
  }
  void SetUp() override { StartUp(); }
  void TearDown() override { Quit(); }

  void StartUp() {
    Start("EmptyScene");
    GameLoader::Instance().LoadGameData();
    GameLoader::Instance().Configure();
    Service::Get<SqlText>().Init();
  }

  // Game time for a server that keeps silent, without the driver's real wait for it.
  void WaitOutSilence(double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.25) {
      engine().workers().WaitIdle();
      engine().RunFrame(0.25);
    }
  }
  // Plays until the server has been asked for `path`, which it may never answer.
  void WaitForRequest(const std::string& path) {
    for (int frame = 0; std::ranges::count(m_server.TakePaths(), path) == 0; ++frame) {
      ASSERT_LT(frame, 3000) << path;
      engine().workers().WaitIdle();
      engine().http().Settle(0.05);
      engine().RunFrame(Driver::kFrame);
    }
  }

  // Plays on in frames of a quarter second until `condition` holds, with `trickle` sending its reply a byte
  // every other frame once its request has come. A reply that still trickles after two minutes fails the
  // test.
  void TrickleUntil(TrickleServer& trickle, const std::function<bool()>& condition) {
    for (int frame = 0; !condition(); ++frame) {
      ASSERT_LT(frame, 480) << "the reply trickles on after two minutes";
      if (frame % 2 == 0) trickle.Step();
      engine().workers().WaitIdle();
      // Until then the other servers answer in real time.
      if (!trickle.Answering()) engine().http().Settle(0.05);
      engine().RunFrame(0.25);
    }
  }

  // The log file as it would be saved now.
  std::string SavedLog() {
    D::SaveLog();
    return ReadFile(m_data / "Log/Log.txt").value_or("");
  }

  TestServer m_server;
};

}  // namespace hm
