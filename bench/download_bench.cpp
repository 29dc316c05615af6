// Installs one 500 MB package from the server, in real time at 30 frames a second. It reports the longest
// frame and how far the process, server included, grew in memory.
#include <chrono>
#include <fstream>
#include <thread>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <zip.h>

#include "driver/driver.h"
#include "engine/io/files.h"
#include "framework/crypto/digest.h"
#include "framework/crypto/encodings.h"
#include "media/downloads/dlc_downloader.h"
#include "media/popups/popup_service.h"
#include "media/text/sql_text.h"
#include "server/site.h"
#include "state/game_utility.h"
#include "support/build_folder.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

using Stopwatch = std::chrono::steady_clock;

constexpr int kMegabytes = 500;

// Leaves a manifest and the archive it describes in the folder. Both checksums are needed, one for
// the archive and one for the file inside it, so the file can be removed only after it has been
// hashed.
void PublishPackage(const TempFolder& content) {
  const std::string file = content / "large", archivePath = content / "large.zip";
  FileWriter writer(file);
  // One mebibyte at a time, 500 times. The whole file is never held in memory, which would raise
  // the process's peak and with it the figure reported at the end.
  for (int i = 0; i < kMegabytes; ++i) writer.Write(SecureRandomBytes(1 << 20));
  writer.Commit();

  zip_t* const archive = zip_open(archivePath.c_str(), ZIP_CREATE, nullptr);
  // This only notes the file's name and range, where 0 and 0 mean all of it. The bytes are read in
  // zip_close, so the file has to be there until then.
  zip_file_add(archive, "large", zip_source_file(archive, file.c_str(), 0, 0), 0);
  zip_set_file_compression(archive, 0, ZIP_CM_STORE, 0);
  zip_close(archive);

  const Json package{{"package_id", "1"},
                     {"name", "large"},
                     {"chapter", 1},
                     {"zipChecksum", UpperHex(Sha1OfFile(archivePath).value())},
                     {"fileChecksum", UpperHex(Sha1OfFile(file).value())}};
  WriteFile(content / "manifest.json", Json{{"packages", Json::array({package})}}.dump());
  RemoveFile(file);
}

// The field is given with its colon, as the file spells it. A line such as "VmRSS: 204800 kB"
// yields 200; a field that is not found yields 0.
double MegabytesOf(std::string_view field) {
  std::ifstream status("/proc/self/status");
  double kilobytes = 0;
  for (std::string word; status >> word;) {
    if (word == field) status >> kilobytes;
  }
  return kilobytes / 1024;
}

void Install500Megabytes(benchmark::State& state) {
  const TempFolder content, data;
  PublishPackage(content);
  // The server comes before the driver, because the settings file that the driver reads needs its
  // address. It also outlives the driver.
  const HttpHost server(Site(content.Path(), Settings::Load()));
  WriteFile(content / "settings.json", Json{{"game_server", server.Address()}}.dump());
  Driver driver({.app = {.dataFolder = data.Path(),
                         .assetsFolder = BuildFolder() / "assets",
                         .settingsFile = content / "settings.json",
                         .firstScene = "EmptyScene"}});
  driver.Frame();
  GameLoader::Instance().LoadGameData();
  GameLoader::Instance().Configure();
  Service::Get<SqlText>().Init();
  DLCDownloader& downloader = *Service::Get<PopupService>().ShowDLCDownloadCanvas();
  downloader.Init(1, false, false).StartDLC();
  driver.Wait(3);
  driver.Click("YesButton");

  // What the process holds now. The end compares it with the highest value of the process's whole
  // life, so a peak from before this line counts as well.
  const double memoryBefore = MegabytesOf("VmRSS:");
  std::chrono::duration<double, std::milli> longestFrame{0};
  for (auto _ : state) {
    while (downloader.State() != DLCDownloader::DLCStates::DONE) {
      // The question was answered above. If the button is there again, the download will not reach
      // DONE by itself and the loop would not end.
      if (driver.FindControl("YesButton")) return state.SkipWithError("the installation failed");
      const auto start = Stopwatch::now();
      driver.engine().RunFrame(Driver::kFrame);
      longestFrame = std::max<decltype(longestFrame)>(longestFrame, Stopwatch::now() - start);
      // Sleeps for what is left of the frame. One that took too long is followed by the next at
      // once, and lost time is not caught up.
      std::this_thread::sleep_until(start + std::chrono::duration<double>(Driver::kFrame));
    }
  }
  state.counters["longest_frame_ms"] = longestFrame.count();
  state.counters["extra_memory_MB"] = MegabytesOf("VmHWM:") - memoryBefore;
}
// One iteration, since a second would find the download done and measure nothing.
BENCHMARK(Install500Megabytes)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace hm
