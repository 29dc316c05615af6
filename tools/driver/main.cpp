// hollowmere-driver: lets any script play the game. See docs/driver.md.

#include <iostream>

#include "app/command_line.h"
#include "driver/driver.h"
#include "driver/protocol.h"

// CLI11_PARSE leaves main by itself on a bad command line, so the game is built only from options
// that have passed their checks.
int main(int argc, char** argv) {
  hm::DriverOptions options;
  std::array size{options.size.x, options.size.y};
  CLI::App command(
      "Plays The Hollowmere by commands from standard input, and answers each with a line of JSON");
  hm::AddAppOptions(command, options.app);
  command.get_option("--data-dir")->required();
  command.add_option("--scene", options.app.firstScene, "The scene to start in");
  command.add_option("--seed", options.seed, "The seed of the game's chances");
  command.add_option("--size", size, "The screen in pixels")
      ->type_name("WxH")
      ->delimiter('x')
      ->check(CLI::Range(1, hm::Bitmap::kMaxSide));
  CLI11_PARSE(command, argc, argv);
  // CLI11 fills the array from one word: 1280x720 becomes 1280 and 720. Without the option it
  // keeps the default.
  options.size = {size[0], size[1]};

  try {
    hm::Driver driver(options);
    // The constructor runs no frame, so one is run before the first command can look.
    driver.Frame();
    hm::ServeCommands(driver, std::cin, std::cout);
  } catch (const std::exception& error) {
    fmt::print(stderr, "hollowmere-driver: {}\n", error.what());
    return 1;
  }
}
