// hollowmere-pack, the content compiler. docs/content.md says what it reads and what it writes.
#include <cstring>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <unistd.h>

#include "pack/build.h"
#include "pack/drawing.h"
#include "pack/rig/preview.h"

namespace hm::pack {
namespace {

// Follows Linux's link to the running program, so the result depends on neither the current folder
// nor PATH.
Path OwnFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

int RunBuild(BuildOptions options) {
  // The default follows --output, so it can be settled only after parsing.
  if (options.cache.empty()) options.cache = options.output / "pack-cache";
  const BuildReport report = Build(options);
  for (const std::string& error : report.errors) fmt::print(stderr, "{}\n", error);
  if (report.compiled > 0) fmt::print("Compiled {} of {} sources.\n", report.compiled, report.steps);
  // Any error fails the run, even when other sources were compiled.
  return report.errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

// The checker loads templates and so holds the whole game, which compiling content must not wait for.
[[noreturn]] void HandOverToChecker(char** arguments) {
  std::string checker = OwnFolder() / "hollowmere-check";
  // The caller passes the arguments from "check" on, so that word's slot becomes the program name:
  // "hollowmere-pack check X" runs as "hollowmere-check X".
  arguments[0] = checker.data();
  execv(arguments[0], arguments);
  // execv returns only when it fails; on success the checker has taken over this process.
  throw SourceError(checker, 0, std::strerror(errno));
}

// The parser stores references to the fields of `options`, which must therefore live until parsing
// is done.
CLI::App* AddPreviewCommand(CLI::App& app, PreviewOptions& options) {
  CLI::App* preview = app.add_subcommand("preview", "Draw a contact sheet of a rig's animations");
  preview->add_option("rig", options.rig, "A NAME.rig.json")->required()->check(CLI::ExistingFile);
  preview->add_option("--out", options.out, "The PNG to write")->required();
  preview->add_option("--animations", options.animations, "A,B,...; A+B lays B over A")->delimiter(',');
  preview->add_option("--skin", options.skin);
  preview->add_option("--area", options.area, "X,Y,WIDTH,HEIGHT in the drawing")->delimiter(',')->expected(4);
  preview->add_option("--frames", options.frames, "Of each animation")->check(CLI::Range(1, 60));
  preview->add_option("--columns", options.columns)->check(CLI::Range(1, 60));
  preview->add_option("--width", options.width, "Of the sheet")->check(CLI::Range(64, 8192));
  return preview;
}

int Run(int count, char** arguments) {
  // This comes before the parser, which would reject options that only the checker knows.
  if (count > 1 && arguments[1] == std::string_view("check")) HandOverToChecker(arguments + 1);

  // For a program in /x/build, content defaults to /x/content and output to /x/build. The empty
  // cache means "not given", and RunBuild fills it in. hardware_concurrency may return 0, hence
  // the minimum of one job.
  BuildOptions options{OwnFolder().parent_path() / "content",
                       OwnFolder(),
                       {},
                       std::max(1u, std::thread::hardware_concurrency())};
  CLI::App app("Compiles and checks the content of The Hollowmere.");
  // Subcommands inherit fallthrough when they are added, so it must be set before them. It lets
  // --content stand after the subcommand's name as well as before it.
  app.require_subcommand(1)->fallthrough();
  app.add_option("--content", options.content, "The folder of sources")->check(CLI::ExistingDirectory);

  CLI::App* build = app.add_subcommand("build", "Compile what has changed");
  build->add_option("--output", options.output, "The folder that gets assets/ and dlc/");
  // The command line wins over the environment variable, and either one keeps RunBuild from
  // choosing its default.
  build->add_option("--cache", options.cache, "Where results are kept")->envname("HOLLOWMERE_PACK_CACHE");
  build->add_option("-j,--jobs", options.jobs, "Steps run at once")->check(CLI::PositiveNumber);

  Path svg, png;
  CLI::App* draw = app.add_subcommand("draw", "Draw one SVG, with its includes, to look at it");
  draw->add_option("svg", svg)->required()->check(CLI::ExistingFile);
  draw->add_option("png", png)->required();

  PreviewOptions sheet;
  CLI::App* preview = AddPreviewCommand(app, sheet);

  // Registered so that the help lists it; a leading "check" never gets this far.
  app.add_subcommand("check", "Report every broken name in the compiled content");
  // On a bad command line, or after printing help, this macro returns from Run with the exit code.
  CLI11_PARSE(app, count, arguments);

  if (build->parsed()) return RunBuild(options);
  if (preview->parsed()) {
    PreviewRig(sheet, options.content);
    return EXIT_SUCCESS;
  }
  // Exactly one subcommand is required, so what remains here is "check" placed behind another
  // option, as in "--content X check".
  if (!draw->parsed()) throw std::runtime_error("\"check\" must be the first argument");
  WriteFile(png, EncodePng(Drawings(options.content).Load(svg)->Draw()));
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace hm::pack

int main(int count, char** arguments) {
  try {
    return hm::pack::Run(count, arguments);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return EXIT_FAILURE;
  }
}
