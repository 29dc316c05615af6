// One SQLite file of localised texts. The shipped file is installed into the data folder once for each
// version of the game, and read from there. SqlText owns the three.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hm {

class TextDatabase {
 public:
  enum class Column { EN, ZH, CN, RU };
  static constexpr std::array<std::string_view, 4> kColumnNames = {"EN", "ZH", "CN", "RU"};

  // A database that cannot be installed or opened is logged, and finds nothing.
  explicit TextDatabase(const std::string& fileName);
  ~TextDatabase();

  std::optional<std::string> Find(Column column, std::string_view key);

 private:
  struct Connection;
  std::unique_ptr<Connection> m_connection;
};

}  // namespace hm
