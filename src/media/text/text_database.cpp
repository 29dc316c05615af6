/*
 * Installs a shipped SQLite file into the data folder, loads it into memory and looks texts up by
 * key and language column. The constructor runs Install and then Connection::Open; if either
 * fails, no connection is kept and Find reports every key as missing.
 */
#include "media/text/text_database.h"

#include <algorithm>
#include <filesystem>

#include <sqlite3.h>

#include "engine/core/c_handle.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "framework/services/d.h"
#include "framework/services/game_constants.h"
#include "framework/services/local_path.h"
#include "framework/services/runtime.h"

namespace hm {
namespace {

bool IsNewer(const std::string& file, const std::string& than) {
  std::error_code missing;  // A missing file reads as the oldest there can be.
  return std::filesystem::last_write_time(file, missing) > std::filesystem::last_write_time(than, missing);
}

// The installed copy is kept when it was recorded for this game version and the shipped file is
// not newer. If the shipped file is missing, such a copy still serves, because a missing file
// never counts as newer.
bool Install(const std::string& fileName, const std::string& path) try {
  Preferences& prefs = Runtime::GetPreferences();
  const std::string versionKey = "SqliteVer" + fileName;
  const std::string shipped = LocalPath::ShippedAssetsPath() + "/SqlText/" + fileName;
  // Texts are also rebuilt between versions.
  if (prefs.GetString(versionKey) == GameConstants::GAME_VERSION && FileExists(path) &&
      !IsNewer(shipped, path)) {
    D::Log("SQL File Exist at DB Path = " + path);
    return true;
  }
  if (!FileExists(shipped)) {
    D::Error("ERROR: the file DB named " + fileName + " is missing from the shipped-assets folder.");
    return false;
  }
  CopyFile(shipped, path);
  // The version is recorded only after the copy has succeeded. If CopyFile throws, the old record
  // stays and does not vouch for the new version.
  prefs.SetString(versionKey, GameConstants::GAME_VERSION);
  prefs.Save();
  return true;
} catch (const FileError& error) {
  D::Error(error.what());
  return false;
}

}  // namespace

struct TextDatabase::Connection {
  // Why the database cannot be used; empty when it can.
  std::string Open(const std::string& path) {
    // The database is read whole, as SQLite would wait at a FIFO in its file's place. Read from memory, no
    // lookup needs a system call.
    const FileContents read = ReadRegularFile(path);
    if (!read.bytes) return read.refusal.empty() ? "it is missing" : read.refusal;
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(":memory:", &opened, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite can hand out a connection even when opening fails. It must still be closed, and the
    // error message is read from it, so the handle takes it before the result is tested.
    database.reset(opened);
    if (result != SQLITE_OK) return sqlite3_errmsg(opened);
    const auto size = static_cast<sqlite3_int64>(read.bytes->size());
    // The buffer must come from SQLite's own allocator, because FREEONCLOSE makes SQLite free it.
    // That holds when sqlite3_deserialize fails too, so it is not freed here.
    auto* const bytes = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(size)));
    if (!bytes) return "out of memory";
    std::ranges::copy(*read.bytes, bytes);
    if (sqlite3_deserialize(opened, "main", bytes, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
      return sqlite3_errmsg(opened);
    }
    // A column name cannot be bound as a parameter, so each column gets its own prepared
    // statement, and only the key is bound at lookup.
    for (size_t column = 0; column < lookups.size(); ++column) {
      const std::string query =
          fmt::format("select {} from localized_texts Where TOKEN = ?", kColumnNames[column]);
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(opened, query.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        return sqlite3_errmsg(opened);
      }
      lookups[column].reset(statement);
    }
    return {};
  }

  // Members are destroyed in reverse order, so the statements below are finalized before the
  // connection closes. sqlite3_close refuses to close a connection that still has statements.
  CHandle<sqlite3, sqlite3_close> database;
  std::array<CHandle<sqlite3_stmt, sqlite3_finalize>, kColumnNames.size()> lookups;
};

TextDatabase::TextDatabase(const std::string& fileName) {
  const std::string path = LocalPath::PersistentDataPath() + "/" + fileName;
  if (!Install(fileName, path)) return;
  m_connection = std::make_unique<Connection>();
  const std::string problem = m_connection->Open(path);
  if (problem.empty()) return;
  D::Error(path + ": " + problem);
  m_connection.reset();
  // So that the next start installs it afresh.
  Runtime::GetPreferences().DeleteKey("SqliteVer" + fileName);
}

// Defined here because deleting the Connection needs its complete type.
TextDatabase::~TextDatabase() = default;

std::optional<std::string> TextDatabase::Find(Column column, std::string_view key) {
  if (!m_connection) return std::nullopt;
  // The statement stays owned by the connection; this handle only resets it on each way out, so
  // that the next lookup can bind and step it again.
  const CHandle<sqlite3_stmt, sqlite3_reset> lookup(m_connection->lookups[static_cast<size_t>(column)].get());
  // SQLITE_STATIC makes SQLite use the key's bytes without copying them, which works because the
  // key outlives the step below.
  sqlite3_bind_text(lookup.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (sqlite3_step(lookup.get()) != SQLITE_ROW) return std::nullopt;
  const unsigned char* text = sqlite3_column_text(lookup.get(), 0);
  // A row whose text is NULL gives an empty string, which callers can tell from a missing row. The
  // text is copied into the result before the reset makes SQLite's pointer invalid.
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace hm
