// Writes a text database as the content compiler does.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <sqlite3.h>

#include "engine/core/c_handle.h"

namespace hm {

// `rows` is SQL that yields TOKEN, EN, ZH, CN and RU, such as "values ('ok', 'OK', '確定', '确定', 'ОК')".
inline void WriteTextTable(const std::filesystem::path& file, const std::string& rows) {
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::remove(file);
  sqlite3* opened = nullptr;
  sqlite3_open(file.c_str(), &opened);
  const CHandle<sqlite3, sqlite3_close> database(opened);
  const std::string script =
      "create table localized_texts (TOKEN text primary key, EN text, ZH text, CN text, RU text);"
      "insert into localized_texts " +
      rows;
  if (sqlite3_exec(opened, script.c_str(), nullptr, nullptr, nullptr))
    throw std::runtime_error(sqlite3_errmsg(opened));
}

}  // namespace hm
