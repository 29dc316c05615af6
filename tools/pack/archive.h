// Zip archives that are the same bytes whenever and wherever they are made.
#pragma once

#include <map>
#include <string>

#include "pack/files.h"

namespace hm::pack {

// Replaces `archive` with one that holds each file under its entry's name.
void WriteArchive(const Path& archive, const std::map<std::string, Path>& entries);

}  // namespace hm::pack
