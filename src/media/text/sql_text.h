// The service that holds the three text databases and the current language.
#pragma once

#include "engine/core/signal.h"
#include "framework/services/service.h"
#include "media/text/text_database.h"

namespace hm {

class SqlText : public CSingleton {
 public:
  enum class DatabaseEnum { UI, VNTEXT, XMLLOC };
  enum class Language : int32_t { DEFAULT, ENGLISH, TRADITIONALCHINESE, SIMPLIFIEDCHINESE, RUSSIAN };

  static Language GetLanguageId(std::string_view locale);

  // Installs and opens the databases, once.
  void Init();
  bool isInitialized() const { return m_isInit; }

  // Takes the stored language, or the device's when none is stored.
  void LoadLanguageSetting();
  void ChangeLanguage(Language selectedLanguage);
  Language GetSelectedLanguage() const { return m_languageID; }
  // The column of the databases that the language reads, which also names a shipped film's version in it.
  TextDatabase::Column GetColumn() const { return m_column; }

  // In the default language, story lines and data texts come from their own files.
  bool isGameDefaultLanguage() const {
    return m_languageID == Language::DEFAULT || m_languageID == Language::ENGLISH;
  }
  // Whether the story lines of a chapter, 1 to 7, exist in the current language.
  bool isCurrentChapterLocalized(int32_t chapter) const;

  // A key that is not there comes back as it was given.
  std::string LoadSqlText(DatabaseEnum sqlDB, std::string_view key);

  Signal<> OnLanguageChanged;

 private:
  std::array<std::optional<TextDatabase>, 3> m_sqlDb;
  TextDatabase::Column m_column = TextDatabase::Column::EN;
  Language m_languageID = Language::DEFAULT;
  bool m_isInit = false;
};

}  // namespace hm
