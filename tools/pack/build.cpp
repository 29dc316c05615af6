/*
 * Plans the steps, runs the missing ones in parallel, and sorts their cached assets into packages,
 * which are then written along with the loose files and the manifest. A step's key ties these
 * stages together: it names the cached result, and the keys of a package's entries together tell
 * the output folder what its archive was made from. The atlas has to be made after the steps have
 * run and before the archives are written, since it swaps entries of the resources package. Finish
 * comes after the last Update.
 */
#include "pack/build.h"

#include <atomic>
#include <deque>
#include <thread>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "pack/archive.h"
#include "pack/atlas.h"
#include "pack/cache.h"
#include "pack/digest.h"
#include "pack/kinds.h"
#include "pack/output_folder.h"

namespace hm::pack {
namespace {

constexpr size_t kVersionDigits = 12;
// Part of the atlas key, so a new value here makes new atlases even from unchanged pictures.
constexpr std::string_view kAtlasRevision = "atlas 2";

// `step` points into the plan's steps or Build's deque of atlases, so neither may move its
// elements while entries are in use.
struct Entry {
  const Step* step;
  Path file;
};
using Entries = std::map<std::string, Entry>;

// Calls `work` once for each index below `count`, in no fixed order. The threads share one
// counter: with 3 items and 2 jobs they draw 0, 1 and 2, then each draws a number past the end and
// stops. The jthreads join as `threads` is destroyed, which happens before `next` goes. An
// exception that left `work` would end the program, so callers wrap theirs in Guard.
void InParallel(size_t count, unsigned jobs, const std::function<void(size_t)>& work) {
  std::atomic<size_t> next = 0;
  std::vector<std::jthread> threads;
  threads.reserve(jobs);
  for (unsigned job = 0; job < jobs; ++job) {
    threads.emplace_back([&] {
      for (size_t index = next++; index < count; index = next++) work(index);
    });
  }
}

size_t RunSteps(Plan& plan, const Cache& cache, unsigned jobs) {
  std::atomic<size_t> compiled = 0;
  InParallel(plan.steps.size(), jobs, [&](size_t index) {
    const Step& step = plan.steps[index];
    plan.problems.Guard(step.source, [&] {
      if (cache.Has(step.key)) return;
      cache.Store(step.key, step.make());
      // Reached after the result is stored, so a step that throws is not counted.
      ++compiled;
    });
  });
  return compiled;
}

std::map<std::string, Entries> SortIntoPackages(Plan& plan, const Cache& cache) {
  // Every package of the catalogue gets a list, even an empty one, because Build looks them up
  // with at().
  std::map<std::string, Entries> packages{{kLooseFile, {}}};
  for (const Package& package : plan.catalogue.Packages()) packages[package.name];
  for (const Step& step : plan.steps) {
    for (const CachedAsset& asset : cache.List(step.key)) {
      const auto [held, isNew] = packages[asset.package].try_emplace(asset.entry, Entry{&step, asset.file});
      // Two steps with the same key share one cached result, so that is no clash. Otherwise the
      // earlier step in the plan keeps the entry and the later one is reported.
      if (isNew || held->second.step->key == step.key) continue;
      plan.problems.Add(
          SourceError(step.source, 0,
                      fmt::format("{} is also made by {}", asset.entry, held->second.step->source.string())));
    }
  }
  return packages;
}

// The interface draws its small pictures one after another, so they go onto atlas pages. The atlas is cached
// by the keys of the pictures on it, and holds for the package in their place.
void PackAtlas(Plan& plan, const Cache& cache, Entries& entries, std::deque<Step>& atlases) {
  PackageFiles files;
  for (const auto& [name, entry] : entries) files[name] = entry.file;
  const PackageFiles pictures = AtlasPictures(files);
  if (pictures.size() < 2) return;

  std::string inputs;
  for (const auto& [name, file] : pictures) inputs += name + '\t' + entries.at(name).step->key + '\n';
  // A deque keeps its elements in place as it grows, which the pointers in `entries` need. The
  // step has no function to run, as its result is stored right below.
  Step& step = atlases.emplace_back(
      Step{plan.content / kResources, Digest({kAtlasRevision, kResources, inputs}), nullptr});
  if (!cache.Has(step.key)) cache.Store(step.key, MakeAtlas(std::string(kResources), pictures));
  // The pictures go before the pages come in, so a page may have the name of a picture.
  for (const auto& [name, file] : pictures) entries.erase(name);
  for (const CachedAsset& asset : cache.List(step.key)) entries[asset.entry] = {&step, asset.file};
}

std::string PlaceOf(const Package& package) {
  if (package.name == kResources) return "assets/" + package.name;
  return (package.chapter == 0 ? "assets/Android/" : "packages/") + package.name;
}

// Returns the package's item of the manifest; null when it is not downloaded.
Json WritePackage(const Package& package, const Entries& entries, OutputFolder& output) {
  // A shipped package is written even when empty; one for a later chapter is left out altogether.
  if (package.chapter > 0 && entries.empty()) return nullptr;
  std::map<std::string, Path> files;
  std::string keys;
  for (const auto& [name, entry] : entries) {
    files[name] = entry.file;
    keys += entry.step->key;
  }
  const std::string place = PlaceOf(package);
  const std::string checksum =
      output.Update(place, Sha1(keys), [&](const Path& to) { WriteArchive(to, files); });
  if (package.chapter == 0) return nullptr;

  // The zip holds nothing but the archive, so the archive's checksum is enough to tell what it is
  // made from.
  const std::string zipChecksum =
      output.Update("dlc/" + package.name + ".zip", checksum,
                    [&](const Path& to) { WriteArchive(to, {{package.name, output.PathOf(place)}}); });
  return {{"package_id", package.name}, {"name", package.name},
          {"extractPath", ""},          {"zipChecksum", zipChecksum},
          {"fileChecksum", checksum},   {"version", checksum.substr(0, kVersionDigits)},
          {"chapter", package.chapter}};
}

// The game fetches every missing package up to a chapter, in this order, when it lacks one of that chapter's
// own. Those come last, so whoever has them has all that the chapter shares with earlier ones.
void WriteManifest(std::vector<Json> items, OutputFolder& output) {
  // Shipped and empty packages are null here, and so are those whose writing failed.
  std::erase_if(items, [](const Json& item) { return item.is_null(); });
  const Json packages = items;
  // Taken from the list before the version joins it, so it changes with any item's checksum.
  const std::string version = Sha1(packages.dump()).substr(0, kVersionDigits);
  output.Update("dlc/manifest.json", version, [&](const Path& to) {
    ReplaceFile(to, Json{{"version", version}, {"packages", packages}}.dump(2) + '\n');
  });
}

}  // namespace

BuildReport Build(const BuildOptions& options) {
  Plan plan(options.content);
  PlanContent(plan);
  const Cache cache(options.cache);
  const size_t compiled = RunSteps(plan, cache, options.jobs);
  auto entries = SortIntoPackages(plan, cache);
  std::deque<Step> atlases;
  plan.problems.Guard(plan.content / kResources,
                      [&] { PackAtlas(plan, cache, entries.at(std::string(kResources)), atlases); });

  OutputFolder output(options.output);
  const std::vector<Package>& packages = plan.catalogue.Packages();
  // Sized beforehand so that each thread fills its own slot, and the items keep the catalogue's
  // order whichever thread ends first.
  std::vector<Json> items(packages.size());
  InParallel(packages.size(), options.jobs, [&](size_t index) {
    const Package& package = packages[index];
    plan.problems.Guard(PlaceOf(package),
                        [&] { items[index] = WritePackage(package, entries.at(package.name), output); });
  });
  for (const auto& [name, entry] : entries.at(kLooseFile)) {
    output.Update(name, entry.step->key, [&](const Path& to) { ReplaceFile(to, ReadFile(entry.file)); });
  }
  WriteManifest(std::move(items), output);
  output.Finish();
  return {plan.steps.size(), compiled, plan.problems.Messages()};
}

}  // namespace hm::pack
