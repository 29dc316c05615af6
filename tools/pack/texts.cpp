// The tables in text/ become the three SQLite databases.
#include <algorithm>
#include <array>
#include <map>

#include <fmt/core.h>
#include <sqlite3.h>

#include "engine/core/c_handle.h"
#include "engine/core/strings.h"
#include "pack/digest.h"
#include "pack/kinds.h"
#include "pack/process.h"
#include "pack/story_lines.h"

namespace hm::pack {
namespace {

// Merges tab-separated tables into one map of token to four language cells, then turns each map
// into the bytes of a database. PlanTexts starts the story's map with the English of the stage
// scripts, and PlanDatabase adds the files of one folder. It digests the merged texts into the
// step's key and leaves the conversion and SQL to the step itself. The enum's order is shared by
// kColumns, the cells of a row and the columns of the SQL table, so they must change together.
enum Column { kEnglish, kTraditional, kSimplified, kRussian };
constexpr std::array<std::string_view, 4> kColumns = {"EN", "ZH", "CN", "RU"};

struct Cell {
  std::string text;  // As in a table: a line break is still "\n".
  Path file;
  int line = 0;
};
using Table = std::map<std::string, std::array<Cell, kColumns.size()>>;

// The first text that isn't empty stays, with its place. Repeating the same text is harmless; a
// different one is reported and dropped. Even an empty cell creates the token's row.
void Enter(Table& table, const std::string& token, size_t column, Cell cell, Problems& problems) {
  Cell& held = table[token][column];
  if (held.text.empty()) {
    held = std::move(cell);
  } else if (!cell.text.empty() && cell.text != held.text) {
    problems.Add(SourceError(cell.file, cell.line,
                             fmt::format("\"{}\" has another {} text at {}:{}", token, kColumns[column],
                                         held.file.string(), held.line)));
  }
}

std::vector<size_t> ReadHeading(const Path& file, const std::vector<std::string>& cells) {
  if (cells[0] != "TOKEN") throw SourceError(file, 1, "the first column must be TOKEN");
  std::vector<size_t> columns;
  for (size_t i = 1; i < cells.size(); ++i) {
    // A name that isn't found gives the index of the end, 4, which the next check rejects.
    columns.push_back(std::find(kColumns.begin(), kColumns.end(), cells[i]) - kColumns.begin());
    if (columns.back() == kColumns.size()) {
      throw SourceError(file, 1, fmt::format("\"{}\" is not EN, ZH, CN or RU", cells[i]));
    }
  }
  return columns;
}

void ReadTable(const Path& file, Table& table, Problems& problems) {
  std::vector<size_t> columns;
  int line = 0;
  for (std::string& row : Split(ReadFile(file), '\n')) {
    if (row.ends_with('\r')) row.pop_back();
    const std::vector<std::string> cells = Split(row, '\t');
    if (++line == 1) {
      columns = ReadHeading(file, cells);
    } else if (cells.size() > columns.size() + 1) {
      // After a heading of TOKEN, EN, RU a row may have three cells; a fourth would index past the
      // end of `columns`. Shorter rows are fine.
      problems.Add(SourceError(file, line, "the row has more cells than the heading"));
    } else if (!row.starts_with("# ")) {
      for (size_t i = 1; i < cells.size(); ++i) {
        Enter(table, cells[0], columns[i - 1], {cells[i], file, line}, problems);
      }
    }
  }
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that contains `from`, such as ''
  // for ', isn't replaced again. `from` must not be empty.
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Where the converter guesses wrong: a surname for a clock, and the words of technical manuals.
constexpr std::pair<std::string_view, std::string_view> kTraditionalCorrections[] = {
    {"鍾", "鐘"}, {"影象", "影像"}, {"支援我們", "支持我們"}};

void DeriveTraditional(Table& table) {
  std::string simplified;
  // One line per token, blank where there is no Simplified text. Line breaks inside a text are
  // still the two characters \n, so they can't shift the rows.
  for (const auto& [token, cells] : table) simplified += cells[kSimplified].text + '\n';
  std::string traditional = RunProgram({"opencc", "-c", "s2twp.json"}, simplified);
  for (const auto& [wrong, right] : kTraditionalCorrections)
    traditional = Replaced(traditional, wrong, right);
  const auto lines = Split(traditional, '\n');
  size_t row = 0;
  for (auto& [token, cells] : table) {
    if (cells[kTraditional].text.empty()) cells[kTraditional].text = lines.at(row);
    // Counts tokens that have their own Traditional text too, since they also took up a line.
    ++row;
  }
}

std::string Quoted(const std::string& text) {
  return "'" + Replaced(Replaced(text, "\\n", "\n"), "'", "''") + "'";
}

std::string MakeDatabase(Table table) {
  DeriveTraditional(table);
  std::string sql =
      "CREATE TABLE localized_texts (TOKEN TEXT PRIMARY KEY, EN TEXT, ZH TEXT, CN TEXT, RU TEXT);";
  for (const auto& [token, cells] : table) {
    // Gaps are filled with the English, or with the token if that is missing too.
    const std::string& english = cells[kEnglish].text.empty() ? token : cells[kEnglish].text;
    sql += "INSERT INTO localized_texts VALUES (" + Quoted(token);
    for (const Cell& cell : cells) sql += ',' + Quoted(cell.text.empty() ? english : cell.text);
    sql += ");";
  }

  sqlite3* opened = nullptr;
  sqlite3_open(":memory:", &opened);
  const CHandle<sqlite3, sqlite3_close> database(opened);
  if (sqlite3_exec(opened, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sqlite3_errmsg(opened));
  }
  sqlite3_int64 size = 0;
  const CHandle<unsigned char, sqlite3_free> bytes(sqlite3_serialize(opened, "main", &size, 0));
  // Copies the bytes before the handles free them and close the database.
  return {bytes.get(), bytes.get() + size};
}

void PlanDatabase(const char* folderName, const std::string& name, Table table, Plan& plan) {
  const Path folder = plan.content / "text" / folderName;
  for (const Path& file : FilesIn(folder)) {
    plan.problems.Guard(file, [&] { ReadTable(file, table, plan.problems); });
  }
  std::string texts;
  for (const auto& [token, cells] : table) {
    texts += '\n' + token;
    for (const Cell& cell : cells) texts += '\t' + cell.text;
  }
  // The key covers the texts before conversion, so a change to the corrections or the SQL alone
  // doesn't alter it; the "texts 2" string has to change for that.
  plan.steps.push_back({folder, Digest({"texts 2", name, texts}), [name, table = std::move(table)] {
                          return Assets{{kLooseFile, "assets/SqlText/" + name, MakeDatabase(table)}};
                        }});
}

}  // namespace

void PlanTexts(Plan& plan) {
  Table story;
  for (const StoryLine& line : ReadStoryLines(plan)) {
    // Line breaks take the form they have in tables, so that equal texts compare as equal.
    Enter(story, line.key, kEnglish, {Replaced(line.text, "\n", "\\n"), line.file, line.line}, plan.problems);
  }
  PlanDatabase("ui", "localized.sq", {}, plan);
  PlanDatabase("story", "vntext.sq", std::move(story), plan);
  PlanDatabase("data", "xmlloc.sq", {}, plan);
}

}  // namespace hm::pack
