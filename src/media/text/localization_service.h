// The service through which the game looks up a text in the current language. A missing text yields its key.
#pragma once

#include "media/text/sql_text.h"

namespace hm {

class LocalizationService : public CSingleton {
 public:
  // An interface text.
  std::string GetLocalizedText(std::string_view key) const { return Load(SqlText::DatabaseEnum::UI, key); }
  // A story line.
  std::string GetLocalizedVNText(std::string_view key) const {
    return Load(SqlText::DatabaseEnum::VNTEXT, key);
  }
  // A speaker's name, or a text of the data files.
  std::string GetXMLLocalizedText(std::string_view key) const {
    return Load(SqlText::DatabaseEnum::XMLLOC, key);
  }

 private:
  static std::string Load(SqlText::DatabaseEnum database, std::string_view key) {
    return Service::Get<SqlText>().LoadSqlText(database, key);
  }
};

// The interface text of `key`.
inline std::string Localized(std::string_view key) {
  return Service::Get<LocalizationService>().GetLocalizedText(key);
}

}  // namespace hm
