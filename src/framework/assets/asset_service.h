// The service through which screens get their content. A package is looked for among the installed ones, then
// among the shipped ones, in the chosen picture quality, and last in its "demo" counterpart. An asset that
// the installed copy lacks or holds damaged is taken from the shipped one. A package stays open until the
// next release. No load throws: a failure is logged and answered with null.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/package.h"
#include "framework/services/korv_action.h"
#include "framework/services/runtime.h"
#include "framework/services/service.h"

namespace hm {
class AudioClip;
class Sprite;
class Template;
}  // namespace hm

namespace hm::inline KorvBase {

// One load on a worker thread. The caller waits until IsDone and then takes GetAsset.
template <class T>
class LoadAssetOperationFull {
 public:
  LoadAssetOperationFull() = default;
  LoadAssetOperationFull(Package& bundle, std::string_view assetName)
      : m_bundleRequest(bundle.LoadAsync<T>(assetName, Runtime::GetWorkers())) {}
  virtual ~LoadAssetOperationFull() = default;

  virtual std::shared_ptr<T> GetAsset() const { return m_bundleRequest.Get(); }
  bool IsDone() const { return m_bundleRequest.IsDone(); }

 private:
  AssetRequest<T> m_bundleRequest;
};

// A load whose result is ready from the start.
template <class T>
class LoadAssetOperationSimulation : public LoadAssetOperationFull<T> {
 public:
  void AddSimulatedObject(std::shared_ptr<T> object) { m_SimulatedObject = std::move(object); }
  std::shared_ptr<T> GetAsset() const override { return m_SimulatedObject; }

 private:
  std::shared_ptr<T> m_SimulatedObject;
};

class AssetService : public CSingleton {
 public:
  template <class T>
  using Operation = std::shared_ptr<LoadAssetOperationFull<T>>;

  static std::string PostProcessBundleVariantName(std::string_view bundle);

  // These two take the name as it is, with no choice of quality.
  std::shared_ptr<Package> LoadAndGetBundle(std::string_view bundleName);
  bool isBundleDownloaded(std::string_view bundleName) { return LoadAndGetBundle(bundleName) != nullptr; }

  bool HasAssetInBundle(std::string_view bundleName, std::string_view assetName);

  // The package, or its demo counterpart, that holds the asset: how templates name packaged assets.
  std::shared_ptr<Package> FindBundleOf(std::string_view bundleName, std::string_view assetName);

  template <class T>
  std::shared_ptr<T> LoadObjectFromBundle(std::string_view bundleName, std::string_view assetName) {
    const auto bundle = OpenForLoad(bundleName);
    auto asset = bundle ? bundle->Load<T>(assetName) : nullptr;
    if (!asset) ReportNotLoaded(bundleName, assetName, bundle != nullptr);
    return asset;
  }

  // The common entry: LoadObjectFromBundle with the demo fallback.
  template <class T>
  std::shared_ptr<T> GetRegularAsset(std::string_view bundleName, std::string_view assetName) {
    std::shared_ptr<T> asset;
    TryWithDemo(bundleName, assetName, [&](std::string_view bundle) {
      return (asset = LoadObjectFromBundle<T>(bundle, assetName)) != nullptr;
    });
    return asset;
  }

  template <class T>
  Operation<T> LoadObjectFromBundleAsync(std::string_view bundleName, std::string_view assetName) {
    const auto bundle = OpenForAsyncLoad(bundleName, assetName);
    return bundle ? std::make_shared<LoadAssetOperationFull<T>>(*bundle, assetName) : nullptr;
  }

  // The path's last two parts are package and asset.
  template <class T>
  Operation<T> GetAsyncAsset(std::string_view resourcePath) {
    const auto bundle = OpenByPath(resourcePath);
    return bundle ? std::make_shared<LoadAssetOperationFull<T>>(*bundle, LastPart(resourcePath)) : nullptr;
  }

  std::shared_ptr<AudioClip> GetVoiceFileAsset(std::string_view resourceName,
                                               std::string_view characterName = {});
  std::shared_ptr<Sprite> GetSharedAsset(std::string_view resourcePath);

  // Falls back to the template "None".
  std::shared_ptr<Template> GetBackgroundAssets(std::string_view assetName);

  template <class T = Template>
  std::shared_ptr<T> LoadFromResource(std::string_view filePath, std::string_view fileName) {
    const std::string name = ResourceName(filePath, fileName);
    const auto& resources = Resources();
    auto asset = resources ? resources->Load<T>(name) : nullptr;
    if (!asset) ReportNoResource(name);
    return asset;
  }

  // Calls back, in a later frame, with a std::shared_ptr<Sprite>; not at all when there is no such picture.
  void GetMusicSprite(std::string filename, KorvAction callback);

  // Assets are shared, so what is on screen outlives even a forced release; a changed file is always read
  // anew.
  void UnloadBundle(std::string_view bundleName, bool forceUnload = false, bool forAll = false);
  void UnloadAllBundles(bool forceUnload);
  void UnloadUnusedAssetsFromResource(bool IncludeBundles);

 private:
  static std::string_view LastPart(std::string_view path) { return path.substr(path.rfind('/') + 1); }
  static const std::shared_ptr<Package>& Resources();
  static std::string ResourceName(std::string_view folder, std::string_view name);
  static void ReportNoResource(std::string_view name);
  static void ReportNotLoaded(std::string_view bundleName, std::string_view assetName, bool bundleFound);
  static void TryWithDemo(std::string_view bundleName, std::string_view assetName,
                          const std::function<bool(std::string_view bundle)>& load);
  static Routine LoadMusicSprite(std::string filename, KorvAction callback);

  std::shared_ptr<Package> OpenForLoad(std::string_view bundleName);
  std::shared_ptr<Package> OpenForAsyncLoad(std::string_view bundleName, std::string_view assetName);
  std::shared_ptr<Package> OpenByPath(std::string_view resourcePath);

  std::map<std::string, std::shared_ptr<Package>, std::less<>> m_bundles;
};

}  // namespace hm::inline KorvBase
