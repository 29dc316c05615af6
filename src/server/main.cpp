// The content and news server on its own. It runs until it is interrupted.

#include <csignal>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "engine/io/files.h"
#include "server/site.h"

namespace hm {
namespace {

void Serve(const std::string& content, uint16_t port, const std::string& settingsFile) {
  if (!FileExists(content + "/manifest.json"))
    throw std::runtime_error("there is no manifest.json in " + content);

  // Blocked before the server's threads start, so that only this one hears them.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);

  const HttpHost host(Site(content, Settings::Load(settingsFile)), port);
  fmt::print("Serving {} at {}\n", content, host.Address());
  std::fflush(stdout);
  int received = 0;
  sigwait(&stops, &received);
}

}  // namespace
}  // namespace hm

int main(int argc, char** argv) {
  std::string content, settingsFile;
  uint16_t port = 0;
  CLI::App command("The Hollowmere's content and news server, on the loopback address");
  command.add_option("--content", content, "The folder with manifest.json, such as build/dlc")->required();
  command.add_option("--port", port, "The port to listen on; a free one by default");
  command.add_option("--settings", settingsFile, "A JSON file that overrides the default settings");
  CLI11_PARSE(command, argc, argv);
  try {
    hm::Serve(content, port, settingsFile);
  } catch (const std::exception& error) {
    fmt::print(stderr, "hollowmere-server: {}\n", error.what());
    return 1;
  }
}
