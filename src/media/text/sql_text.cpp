/*
 * Keeps the current language and answers text lookups from three databases. Init opens them, and
 * ChangeLanguage turns a language into the column that LoadSqlText reads from then on, then
 * signals the change. Lookups made before Init find no database and return their key.
 */
#include "media/text/sql_text.h"

#include "engine/io/preferences.h"
#include "engine/platform/platform.h"
#include "framework/news/news_http.h"
#include "framework/services/d.h"
#include "framework/services/game_constants.h"
#include "framework/services/runtime.h"

namespace hm {
namespace {

using Language = SqlText::Language;
using Column = TextDatabase::Column;

// Indexed by the value of Language, so the order must follow that enum: 2, traditional Chinese,
// gives ZH, and 3, simplified, gives CN. DEFAULT reads the English column.
constexpr Column kColumnOfLanguage[] = {Column::EN, Column::EN, Column::ZH, Column::CN, Column::RU};

Language DeviceLanguage() {
  const SystemLanguage language = Runtime::GetPlatform().Device().language;
  if (language == SystemLanguage::ChineseTraditional) return Language::TRADITIONALCHINESE;
  return language == SystemLanguage::ChineseSimplified ? Language::SIMPLIFIEDCHINESE : Language::ENGLISH;
}

}  // namespace

// A code matches anywhere in the locale, in capitals only, and the first match in the table wins:
// "ZH_CN" contains two codes and gives simplified Chinese, as CN is tried before ZH.
Language SqlText::GetLanguageId(std::string_view locale) {
  constexpr std::pair<std::string_view, Language> kCodes[] = {{"EN", Language::ENGLISH},
                                                              {"CN", Language::SIMPLIFIEDCHINESE},
                                                              {"ZH", Language::TRADITIONALCHINESE},
                                                              {"RU", Language::RUSSIAN}};
  for (const auto& [code, language] : kCodes) {
    if (locale.find(code) != locale.npos) return language;
  }
  return Language::ENGLISH;
}

void SqlText::Init() {
  if (std::exchange(m_isInit, true)) return;
  // The names bind in the order of DatabaseEnum, which LoadSqlText uses as the index into this
  // array.
  auto& [interface, story, data] = m_sqlDb;
  interface.emplace(GameConstants::SQLITE_DB_FILE_NAME);
  story.emplace(GameConstants::VNTEXT_DB_FILE_NAME);
  data.emplace(GameConstants::XMLLOC_DB_FILE_NAME);
}

void SqlText::LoadLanguageSetting() {
  auto language = static_cast<Language>(Runtime::GetPreferences().GetInt(PrefKey("language")));
  if (language == Language::DEFAULT) {
    D::Warn("Language is NOT set, using phone settings!");
    language = DeviceLanguage();
  }
  ChangeLanguage(language);
}

void SqlText::ChangeLanguage(Language selectedLanguage) {
  m_languageID = selectedLanguage;
  // A value outside the table keeps the previous column. The unsigned cast covers negative values
  // as well, since -1 becomes 4294967295.
  if (const auto index = static_cast<uint32_t>(selectedLanguage); index < std::size(kColumnOfLanguage)) {
    m_column = kColumnOfLanguage[index];
  }
  // The news server names its languages as the text tables' columns do.
  KorvNews::Constants::setLanguage(TextDatabase::kColumnNames[static_cast<size_t>(m_column)]);
  // Listeners look their texts up again at once, so the signal must follow the change of column.
  OnLanguageChanged();
}

// English gives false for every chapter, Russian gives true for chapters 1 and 2 only, and both
// kinds of Chinese give true whatever the chapter.
bool SqlText::isCurrentChapterLocalized(int32_t chapter) const {
  if (m_languageID == Language::RUSSIAN) return chapter == 1 || chapter == 2;
  return m_languageID == Language::TRADITIONALCHINESE || m_languageID == Language::SIMPLIFIEDCHINESE;
}

std::string SqlText::LoadSqlText(DatabaseEnum sqlDB, std::string_view key) {
  if (key.empty()) return {};
  auto& database = m_sqlDb.at(static_cast<size_t>(sqlDB));
  // A database that was not opened and a key without a row end the same way, with the key
  // returned. An empty text that was found is returned as empty.
  if (auto text = database ? database->Find(m_column, key) : std::nullopt) return *std::move(text);
  D::Warn(" the text that you are trying to load is not in SqlDB");
  D::Log(fmt::format("key {} s_langEnum {}", key, TextDatabase::kColumnNames[static_cast<size_t>(m_column)]));
  return std::string(key);
}

}  // namespace hm
