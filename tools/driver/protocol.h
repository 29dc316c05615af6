// The driver's line protocol: one command a line in, one line of JSON out. docs/driver.md lists the commands.
#pragma once

#include <iosfwd>

namespace hm {

class Driver;

// Until "quit", the end of the input, or the game's own quit.
void ServeCommands(Driver& driver, std::istream& commands, std::ostream& answers);

}  // namespace hm
