// NAME.svg is one picture. NAME.cuts.json is any number of them, cut out of other drawings.
#include <nlohmann/json.hpp>

#include "pack/cut.h"
#include "pack/digest.h"
#include "pack/kinds.h"

namespace hm::pack {
namespace {

constexpr std::string_view kRevision = "picture 1";

void PlanCut(const Source& source, const Json& json, Plan& plan) {
  const Cut cut(json, source.file, plan.drawings);
  const auto packages = plan.catalogue.Variants(source.package);
  // One step serves all variants, so the cut is drawn once and then sized for each package. Their
  // names belong in the key because they decide what comes out.
  plan.steps.push_back({source.file, Digest({kRevision, NamesOf(packages), source.name, cut.fingerprint}),
                        [=] { return PictureAssets(packages, source.name, cut.Draw()); }});
}

}  // namespace

void PlanPicture(const Source& source, Plan& plan) {
  // Such a drawing holds the parts of a rig, as hero.svg does beside hero.rig.json, so it gets no
  // step as a picture.
  const bool holdsRigParts = source.package.ends_with("rig") ||
                             std::filesystem::exists(Path(source.file).replace_extension(".rig.json"));
  if (holdsRigParts) return;
  const auto drawing = plan.drawings.Load(source.file);
  const auto packages = plan.catalogue.Variants(source.package);
  plan.steps.push_back({source.file,
                        Digest({kRevision, NamesOf(packages), source.name, drawing->Fingerprint()}),
                        [=] { return PictureAssets(packages, source.name, drawing->Draw()); }});
}

void PlanCuts(const Source& source, Plan& plan) {
  const Json file = ReadJson(source.file);
  for (const auto& [name, own] : file.at("pictures").items()) {
    // Each picture starts from the file's shared settings and lays its own over them: with k = 2
    // at the top, a picture that sets k = 3 gets 3 and the others get 2.
    Json json = file;
    json.erase("pictures");
    json.update(own);
    // Caught per picture, so that one broken entry does not stop those after it.
    try {
      // The picture's name replaces the last part of the source's: "coin" in ui/icons.cuts.json
      // becomes ui/coin.
      PlanCut({source.file, source.package, Path(source.name).replace_filename(name)}, json, plan);
    } catch (const SourceError& error) {
      plan.problems.Add(error);
    } catch (const std::exception& error) {
      plan.problems.Add(SourceError(source.file, 0, name + ": " + error.what()));
    }
  }
}

}  // namespace hm::pack
