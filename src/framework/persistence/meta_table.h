// Tables of metadata objects as a server would send them. The framework offers them; the game has none.
#pragma once

#include <optional>

#include "framework/persistence/map_json.h"

namespace hm::inline KorvBase {

// Base of the records in a MetaTable. An override of FromDict or ToDict has to call the base
// version to keep the id and the assets.
class MBaseObject {
 public:
  virtual ~MBaseObject() = default;

  virtual Json ToDict() const;
  virtual void FromDict(const DictionaryExtended& info);
  virtual std::string getTableName() const = 0;
  virtual TextMap<TextMap<int32_t>> GetResourceListAndVersions() const { return {}; }
  virtual TextMap<std::string> GetAssetSubPath() const { return {}; }
  virtual std::vector<const MBaseObject*> GetAllMetaObjects() const { return {}; }

  uint32_t ID() const { return m_id; }
  // The pointers from these lookups point into m_assets and last only until it is changed or
  // filled again.
  const TextMap<std::string>* GetDictionaryForKey(std::string_view key) const;
  const std::string* GetAssetNameForKey(std::string_view key, std::string_view innerKey) const;
  int32_t GetAssetVersionForKey(std::string_view key, std::string_view deviceKey) const;

 private:
  uint32_t m_id = 0;
  // Empty until FromDict meets assets, so ToDict can tell no assets from an empty map.
  std::optional<TextMap<TextMap<std::string>>> m_assets;
};

class MTable {
 public:
  virtual ~MTable() = default;

  virtual const MBaseObject* getObject(int64_t objId) const = 0;
  virtual void FromDict(const DictionaryExtended& info) = 0;
  virtual Json ToDict() const = 0;

  std::optional<std::string> key;
};

// Holds its objects by value under the keys of the "data" object. T needs a default constructor,
// since each entry is made empty and then filled by its own FromDict.
template <std::derived_from<MBaseObject> T>
class MetaTable : public MTable {
 public:
  MetaTable() = default;
  // The qualified name shows that no override in a derived class runs here, as virtual calls in a
  // constructor do not reach one.
  explicit MetaTable(const DictionaryExtended& info) { MetaTable::FromDict(info); }

  const T* getObject(int64_t objId) const override {
    // The number becomes a text key, so 42 finds "42". The match is on the table's key, not on the
    // object's ID().
    return data ? data->Find(std::to_string(objId)) : nullptr;
  }

  void FromDict(const DictionaryExtended& info) override {
    // MapFromJson would turn null into an empty map; this test keeps the data already held
    // instead. The key below is replaced on every call.
    if (const Json objects = info.Get<Json>("data"); !objects.is_null()) {
      data = MapFromJson(objects, "data", [](const Json& value) {
        T object;
        object.FromDict(DictionaryExtended::As<DictionaryExtended>(value, "data"));
        return object;
      });
    }
    key = info.Get<std::optional<std::string>>("key");
  }

  Json ToDict() const override {
    Json dict;
    if (data) dict["data"] = MapToJson(*data, std::mem_fn(&T::ToDict));
    // An absent key is written as null, while absent data is left out.
    dict["key"] = key ? Json(*key) : Json();
    return dict;
  }

  std::optional<TextMap<T>> data;
};

}  // namespace hm::inline KorvBase
