// hollowmere-pack check: proves the compiled content against the game that will play it.

#include <CLI/CLI.hpp>

#include "check/checks.h"

int main(int argc, char** argv) {
  // Without --output the content is looked for beside the program itself, wherever it is called
  // from. The link in /proc makes this Linux only.
  std::filesystem::path buildFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  CLI::App command("Reports every broken name in the compiled content", "hollowmere-pack check");
  command.add_option("--output", buildFolder, "The folder that the content was compiled into");
  CLI11_PARSE(command, argc, argv);

  try {
    const std::vector<std::string> problems = hm::CheckContent(buildFolder);
    for (const std::string& problem : problems) fmt::print("{}\n", problem);
    fmt::print("{} problem{}\n", problems.size(), problems.size() == 1 ? "" : "s");
    // The status is 0 only when nothing was found; problems and a check that could not finish both
    // give 1, the latter with its message on stderr.
    return problems.empty() ? 0 : 1;
  } catch (const std::exception& error) {
    fmt::print(stderr, "hollowmere-pack check: {}\n", error.what());
    return 1;
  }
}
