// The build folder, with a record of what each file in it was made from, so that a build writes only what
// changed and removes what no source asks for any more.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "pack/files.h"

namespace hm::pack {

class OutputFolder {
 public:
  explicit OutputFolder(Path folder);

  Path PathOf(const std::string& name) const { return m_folder / name; }

  // Has `write` make the file `name`, unless it was last made from `key` and has not been touched since.
  // Returns the file's SHA-1. Any thread may call it.
  std::string Update(const std::string& name, const std::string& key,
                     const std::function<void(const Path&)>& write);

  // Removes the files of the last build that this one did not update, and stores the record.
  void Finish();

 private:
  struct Record {
    std::string key, checksum, modified;
  };

  Path m_folder;
  std::map<std::string, Record> m_before, m_now;
  std::mutex m_mutex;
};

}  // namespace hm::pack
