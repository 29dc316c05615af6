/*
 * Checks that templates build and that the assets and texts they name exist. CheckTemplates goes
 * through the packages, and besides the names it tries out backgrounds and characters as live
 * objects in the scene. NeedTemplate serves the script checks, which know by which chapter a
 * template is needed. Both walk the expanded tree with NeedAssetsOf. Errors that the game logs on
 * the way are collected by CheckTemplates after each template, while NeedTemplate leaves them to
 * its caller.
 */
#include "check/checks.h"
#include "engine/animation/skeleton_asset.h"
#include "engine/animation/skeleton_renderer.h"
#include "engine/core/strings.h"
#include "engine/io/assets.h"
#include "engine/scene/template.h"
#include "engine/scene/template_builder.h"
#include "stage/characters/emotions.h"
#include "stage/scenes/vn_background_control.h"

namespace hm {
namespace {

constexpr std::string_view kBackgrounds = "BGCGTemplates/";
constexpr std::string_view kCharacters = "CharacterTemplates/";
// Long enough for an opening animation to end, and so for what follows it to be asked for.
constexpr double kSceneSeconds = 5;

// Looks at one node and then, by recursion, at its children. Problems are placed at the node
// itself, so an asset missing from a shared template is reported there and not at each user.
void NeedAssetsOf(Inspection& inspection, const TemplateNode& node, int chapter) {
  const std::string place = node.place.Text();
  const std::string bundle(node.Value("bundle"));
  const std::string image(node.Value("imageName"));
  if (node.element == "AssetBundleVariantSpriteLoader") inspection.NeedAsset(place, bundle, image, chapter);
  if (node.element == "AssetBundleVariantSkeletonLoader") {
    // A skeleton is spread over two packages: bundle "hero" with image "anna" needs "anna.skel" in
    // "herorig" and "anna" in "herotex".
    inspection.NeedAsset(place, bundle + "rig", image + ".skel", chapter);
    inspection.NeedAsset(place, bundle + "tex", image, chapter);
  }
  if (node.element == "LocalizeText" && !node.Value("key").empty()) {
    inspection.NeedText(place, Inspection::Texts::Interface, node.Value("key"));
  }
  for (const char* field : {"sprite", "rig"}) {
    const std::vector<std::string> address = Split(node.Value(field), ':');
    // Only an address of the form package:asset can be looked up; an absent field or one with
    // another number of parts is skipped.
    if (address.size() != 2) continue;
    inspection.NeedAsset(place, address[0], address[1] + (address[0].ends_with("rig") ? ".skel" : ""),
                         chapter);
  }
  for (const TemplateNode& child : node.children) NeedAssetsOf(inspection, child, chapter);
}

void TryEveryAction(Inspection& inspection, Object& object) {
  auto& background = object.GetOrAddComponent<VNBackgroundControl>();
  // Lets the opening animation finish before the first action is asked for.
  inspection.driver().Wait(kSceneSeconds);
  for (int32_t action = 1; action <= 9; ++action) {
    background.RunAction(action);
    // An action that the background took up gets time to play out, so that errors in it come to
    // light. One that it did not take costs a single frame, the least that Wait runs.
    inspection.driver().Wait(background.State() == action ? kSceneSeconds : 0);
  }
}

// Script commands are checked against the same list of animations, so a name that passes there is
// also present in each rig that passes here.
void CheckNamingContract(Inspection& inspection, const std::string& place, Object& character) {
  auto* const renderer = character.GetComponentInChildren<SkeletonRenderer>();
  if (!renderer || !renderer->Rig()) return inspection.Report(place, "the character has no rig");
  for (const std::string& animation : RequiredCharacterAnimations()) {
    if (!renderer->Rig()->data->FindAnimation(animation)) {
      inspection.Report(place, fmt::format("the rig lacks the animation \"{}\"", animation));
    }
  }
}

void CheckTemplate(Inspection& inspection, const std::string& name, const Template& source) {
  const TemplateNode* const tree = source.Expanded(inspection.scene().assets());
  // A tree that cannot be expanded or built is not tried any further; what was logged about it is
  // left for CheckTemplates to report.
  if (!tree || !TemplateBuilder(inspection.scene()).Check(*tree)) return;
  // With the last chapter as the limit, content from any of chapters 1 to 7 is in time. Whether it
  // comes early enough for a given stage is left to NeedTemplate.
  NeedAssetsOf(inspection, *tree, Inspection::kLastChapter);
  if (!name.starts_with(kBackgrounds) && !name.starts_with(kCharacters)) return;

  Object& object = *inspection.scene().Instantiate(source);
  if (name.starts_with(kBackgrounds)) {
    TryEveryAction(inspection, object);
  } else {
    CheckNamingContract(inspection, tree->place.Text(), object);
  }
  object.SetActive(false);
  // Removed so that the next template is tried without this one in the scene.
  object.Destroy();
}

// One whose parameters lack defaults only makes sense where it is included, and is checked there.
bool StandsAlone(const Template& source) {
  return !source.IsPartial() &&
         std::ranges::none_of(source.Written().children, [](const TemplateNode& child) {
           return child.element == "Param" && child.Value("default").empty();
         });
}

}  // namespace

std::string BackgroundTemplate(std::string_view name) {
  // Drops the part before the first '/': "day/park" gives "BGCGTemplates/park". Without a slash
  // npos + 1 wraps to 0 and the whole name stays.
  return std::string(kBackgrounds).append(name.substr(name.find('/') + 1));
}

// A missing template is reported at `place`, but what is missing inside it at the template's own
// nodes. Stages that share a template thus produce equal lines, which Report keeps once.
void NeedTemplate(Inspection& inspection, std::string_view place, const std::string& name, int chapter) {
  Assets& assets = inspection.scene().assets();
  const auto source = assets.TryLoad<Template>(name);
  if (!source) return inspection.Report(place, fmt::format("there is no template \"{}\"", name));
  if (const TemplateNode* const tree = source->Expanded(assets)) NeedAssetsOf(inspection, *tree, chapter);
}

void CheckTemplates(Inspection& inspection) {
  for (const auto& [packageName, package] : inspection.Packages()) {
    // These hold the stage scripts, which ReadScripts parses; the ending also covers a demo
    // package.
    if (packageName.ends_with("xmlfiles")) continue;
    for (const std::string& name : package->Names(".xml")) {
      const auto source = package->Load<Template>(name);
      // Scenes are checked even if they would not pass as standing alone.
      if (source && (StandsAlone(*source) || name.starts_with("Scenes/")))
        CheckTemplate(inspection, name, *source);
      inspection.ReportLogged(fmt::format("{}/{}.xml", packageName, name));
    }
  }
}

}  // namespace hm
