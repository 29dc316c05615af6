/*
 * Builds the table that the illustrated scenes perform. A row has a name, the steps done at the
 * start and numbered states with their steps and gallery ids; some rows add a group, or steps of
 * their own that the scene's class performs when it chooses. Usual, Group and WithEmptyState put
 * together the rows that follow a pattern, and MakeTable writes the others out in full.
 * SceneScripts hands out the finished table, and a scene then finds its states by number with
 * FindState.
 */
#include "stage/scenes/scene_table.h"

#include <algorithm>

#include <fmt/core.h>

namespace hm {
namespace {

using enum SceneStep::Verb;
using Names = std::vector<std::string_view>;

// Plays, PlaysOnce and Sounds all act on the object of this name, so a row whose rig sits
// elsewhere spells out its steps.
constexpr std::string_view kRig = "m_SkeletonAnimation";
// Under Play the first name runs once and the last one loops, so such a pair is an entrance and
// the idle that follows it.
constexpr std::initializer_list<std::string_view> kFirst{"Scene0101Initial", "Scene0102Idle"};
// The numbers in the names belong to the rig, not to the state: Usual plays this pair in state 1
// by default, while CGChapterFiveRebeccaLukeCar starts with it.
constexpr std::initializer_list<std::string_view> kSecond{"Scene0201Initial", "Scene0202Idle"};
// This is state 2 in rows where kSecond is state 1, but state 1 in rows that already start with
// the second pair or its idle.
constexpr std::initializer_list<std::string_view> kThird{"Scene0301Initial", "Scene0302Idle"};

// Leads the rig's events to the scene's HandleEvent. The step belongs among those of the start,
// which run once, because each performance connects again.
SceneStep Sounds() { return {HearEvents, kRig}; }
SceneSteps Plays(Names animations) { return {{Play, kRig, std::move(animations)}}; }
// Unlike Plays, it loops nothing, not even the last name.
SceneSteps PlaysOnce(Names animations) { return {{PlayOnce, kRig, std::move(animations)}}; }

// States 1, 2 and so on, each with the usual gallery id.
SceneScript Usual(int chapter, std::string_view name, SceneSteps start = Plays(kFirst),
                  std::vector<SceneSteps> states = {Plays(kSecond)}) {
  // A call with just a chapter and a name starts with kFirst and has kSecond as state 1, which is
  // the whole row for CGChapterFiveAshtonConfessionIsabella.
  SceneScript script{name, std::move(start)};
  // The list is this function's own copy, so the steps can be moved out of it. Their order alone
  // gives the states their numbers.
  for (int32_t number = 1; SceneSteps & steps : states) {
    // State 1 of CGChapterSixAshtonPhoneRebecca in chapter 6 gets the id
    // CGChapter6/CGChapterSixAshtonPhoneRebecca1. A row whose ids are formed in another way cannot
    // use Usual.
    script.states.push_back(
        {number, std::move(steps), fmt::format("CGChapter{}/{}{}", chapter, name, number)});
    // Raised apart from the line above, which reads the number twice, for the state and for its
    // id. As number++ inside the braces, which are evaluated from left to right, it would give
    // state 1 an id that ends in 2.
    ++number;
  }
  return script;
}

SceneScript WithEmptyState(SceneScript script, int32_t number) {
  // The state has neither steps nor an id. FindState still finds it, so HasStateAction answers
  // yes, and entering it just stores the number. Both rows that use this get state 1 from Usual
  // and add 2.
  script.states.push_back({number, {}});
  return script;
}

// State N brings in the Nth of `entrances`, whose first step is that of a member, and state 7 all of them.
SceneScript Group(std::string_view name, const std::string& galleryId,
                  const std::vector<SceneSteps>& entrances, const SceneStep& background) {
  // The start steps stay empty, so a group's scene looks as its template has it until a state is
  // entered.
  SceneScript script{name};
  // Number 7 leaves room for six entrances, and the largest group fills it with states 1 to 6. A
  // seventh entrance would take the same number and hide this state, because FindState returns the
  // first match.
  SceneState everyone{7, {}, galleryId};
  for (int32_t number = 1; const SceneSteps& steps : entrances) {
    // These are the objects that changeState wants active before it records the id. Taking the
    // front requires at least one step in an entrance; further steps, such as the SetSkin on a
    // background, add no member.
    script.group.push_back(steps.front().object);
    // All states of the group bear one id, because members brought in one by one complete the
    // picture just as state 7 does. Whichever state finds everyone active records it.
    script.states.push_back({number++, steps, galleryId});
    everyone.steps.insert(everyone.steps.end(), steps.begin(), steps.end());
  }
  // Added after the first loop, when it holds everyone's steps, and before the second, so that it
  // gets the background too.
  script.states.push_back(std::move(everyone));
  // Appended here, the background comes last and once in each state: in
  // CGChapterSixFriendsFightingPark state 1 has two steps and state 7 has four. As a part of each
  // entrance it would be repeated three times in state 7.
  for (SceneState& state : script.states) state.steps.push_back(background);
  return script;
}

// Play also makes the object active, which is how a member counts as present in its group.
SceneStep Enters(std::string_view object) { return {Play, object, kFirst}; }

// The animations' names are spelt as the rigs have them, which is not always alike.
std::vector<SceneScript> MakeTable() {
  // clang-format off
  return {
    {"CGChapterOneAshBeccaZachSeeTheHollowmere", {{Hide, "m_LookAtIsabella"}},
     {{1, {{Show, "m_LookAtIsabella"}, {FadeIn, "m_LookAtIsabella"}}}}},
    {"CGChapterOneGhostAtTheBackOfIsabellaOffice", {{Show, "m_GhostAnimation"}},
     {{1, {{PlayOnce, "m_GhostAnimation", {"00HeadTurn"}}}}}},
    {.name = "CGChapterOneGhostSmilingIsabellaAction", .start = {{HearEvents, "m_ghostAnimation"}},
     .own = {{SetAnimation, "m_ghostAnimation", {"01GhostSmileCroak"}}}},
    {"CGChapterOneIsabellaAboutToBeHit",
     {{Show, "m_IsabellaIdleAnimation"}, {LoopOnComplete, "m_IsabellaIdleAnimation", {"animation02idle"}}}},
    {"CGChapterOneIsabellaLooksUpSeesGhost",
     {{Show, "m_ghostAnimation"}, {LoopOnComplete, "m_ghostAnimation", {"Animation02Idle"}}}},
    {"CGChapterOneIsabellaMarianneCat", {{Hide, "m_MarrianneSmile"}, {Hide, "m_MarrianneAngry"}},
     {{1, {{Show, "m_MarrianneSmile"}, {FadeIn, "m_MarrianneSmile"}}, "CGChapter1/CGChapterOneIsabellaMarianneCat2"},
      {2, {{Show, "m_MarrianneAngry"}, {FadeIn, "m_MarrianneAngry"}}, "CGChapter1/CGChapterOneIsabellaMarianneCat1"}}},
    Usual(1, "CGChapterOneIsabellaRebeccaOvernight", {{Show, "m_IsabellaBlush"}}, {{{FadeOut, "m_IsabellaBlush"}}}),
    {.name = "CGChapterOneZachGivingIsabellaCinnamonRolls",
     .start = {{Show, "m_CinnamonAnimation"}, {LoopOnComplete, "m_CinnamonAnimation", {"animation2"}}},
     .own = {{Move, "m_CinnamonRayTween"}}},
    {"CGGhostAtTheStoreWindowIsabella",
     {{Show, "m_IsabellaAnim"}, {Show, "m_GhostAnimation"}, {LoopOnComplete, "m_IsabellaAnim", {"animation02idle"}, 1}},
     {{1, {{SetAnimation, "m_GhostAnimation", {"Ghost02OpenMouth"}}, {Reset, "m_GhostAnimation"}}}}},
    {"CGGhostLookingDown", {},
     {{1, {{PlayOnce, "skeletonComponent", {"01GhostSmileGrumble"}},
           {LoopOnComplete, "skeletonComponent", {"02GhostSmile"}}}, "CGChapter1/CGChapterOneGhostSmilingIsabella1"}}},
    {"CGGhostPrayingBesideIsabella", {{Show, "m_GhostPraying"}, {LoopOnComplete, "m_GhostPraying", {"01idle"}, 1}}},
    {"CGIsabellaUnderDesk", {},
     {{1, {{Move, "tweenComponent"}}}, {2, {{SetAnimation, "skeletonComponent", {"Idle"}}}}}},

    Usual(2, "CGChapterTwoHannahKneelingKitchenHatch",
          {{PlayOnce, "m_GhostAndHannah", {"Idle00"}}, {Hide, "m_Speedline"}},
          {{{PlayOnce, "m_GhostAndHannah", {"Animation01"}}, {PlayOnce, "m_Speedline", {"Lighting"}}}}),
    Usual(2, "CGChapterTwoHannahRebeccaTalkAtHousewarmingParty", {{Show, "m_HannahRebecca"}},
          {{{Play, "m_HannahRebecca", {"Scene103ChangeScene", "Scene201Initial", "Scene202Idle"}}}}),

    Usual(3, "CGChapterThreeKylieCreepingOutZach", Plays({"Scene0101initial", "Scene0102idle"}),
          {Plays({"Scene0201initial", "Scene0202Idle"})}),
    Usual(3, "CGChapterThreeZachAshtonFalconPunch", Plays({"scene100initial", "scene101idle"}),
          {Plays({"scene200initial", "scene201idle"}), Plays({"scene300initial", "scene301idle"})}),
    Usual(3, "CGChapterThreeZachAwakeThreeAMGhost",
          {{Play, "m_ZachGhostAnimation", {"Scene0001Initial", "Scene0002Idle"}}},
          {{{Play, "m_ZachGhostAnimation", {"Scene0101initial", "Scene0102idle"}}},
           {{PlayOnce, "m_ZachGhostAnimation", {"Scene0301initial"}}}}),
    Usual(3, "CGChapterThreeZachCleaningCamera", {Enters(kRig), Sounds()},
          {Plays({"Scene0201initial", "Scene0301initial", "Scene0302idle"})}),
    Usual(3, "CGChapterThreeZachFindsHannahCorpse", Plays({"Scene0101initial", "Scene0102idle"}),
          {Plays({"Scene0201initial", "Scene0202idle"})}),
    Usual(3, "CGChapterThreeZachIsabellaAshEatingPotatoes",
          {Enters("m_CharSkeletonAnimation"), Enters("m_BGSkeletonAnimation")},
          {{{Play, "m_CharSkeletonAnimation", kSecond}, {Play, "m_BGSkeletonAnimation", kSecond}},
           {{Play, "m_CharSkeletonAnimation", kThird}}}),
    Usual(3, "CGChapterThreeZachPrisonWithGhost", Plays({"scene0101initial", "scene0102idle"}),
          {Plays({"scene0201initial", "scene0202idle"})}),
    {"CGChapterThreeZachPrisonWithPossessedHannah", Plays({"scene0301initial", "scene0302idle"}),
     {{1, Plays({"scene0303Blink", "scene0302idle"}), "CGChapter3/CGChapterThreeZachPrisonWithPossesedHannah1"}}},

    Usual(4, "CGChapterFourHannahLorraineConjoined", Plays({"Scene0101Idle"}),
          {Plays(kSecond), Plays(kThird), Plays({"Scene0401Initial", "Scene0402Idle"})}),
    Usual(4, "CGChapterFourMarianneLorraineChildhood", Plays({"Scene01"}), {PlaysOnce({"Scene0201Initial"})}),
    Usual(4, "CGChapterFourMarianneLorraineStudyRoomMirror"),
    Usual(4, "CGChapterFourMarianneSuicide", PlaysOnce({"Scene0101Initial"})),
    Usual(4, "CGChapterFourMarianneTalkingKamHaruna"),
    Usual(4, "CGChapterFourMarianneTelevisionScreen", {}, {{{Hide, "m_bg1"}, {Show, "m_bg2"}}}),
    Usual(4, "CGChapterFourMarianneTrappedJailCell", Plays(kFirst), {PlaysOnce({"Scene0201Initial"})}),
    Usual(4, "CGChapterFourMarianneVideoCamera", {Enters(kRig), Sounds()},
          {Plays(kSecond), PlaysOnce({"Scene0301Initial", "Scene0401Initial"})}),
    Usual(4, "CGChapterFourRadioStaticWrightCondo", {Enters(kRig), Sounds()}),

    Usual(5, "CGChapterFiveAshtonConfessionIsabella"),
    WithEmptyState(Usual(5, "CGChapterFiveGhostAtRebeccaCar", Plays({"Scene0202Idle"}), {Plays(kThird)}), 2),
    WithEmptyState(Usual(5, "CGChapterFiveGhostOnCeiling"), 2),
    Usual(5, "CGChapterFiveRebeccaBathroomKylie", Plays(kFirst), {Plays({"Scene0201Idle", "Scene0202Idle"})}),
    Usual(5, "CGChapterFiveRebeccaHuggingAshton", Plays(kFirst), {Plays({"Scene0201Initital", "Scene0202idle"})}),
    Usual(5, "CGChapterFiveRebeccaLukeBook", Plays(kFirst), {Plays(kSecond), Plays(kThird)}),
    Usual(5, "CGChapterFiveRebeccaLukeCar", Plays(kSecond), {Plays(kThird)}),

    {"CGChapterSixAshtonJudoThrow", {Sounds()}},
    Usual(6, "CGChapterSixAshtonKissingIsabella"),
    Usual(6, "CGChapterSixAshtonLukeGunpointShowdown"),
    Usual(6, "CGChapterSixAshtonPhoneRebecca", Plays({"Scene0100Initial", "Scene0102Idle"})),
    Group("CGChapterSixFriendsFightingPark", "CGChapter6/CGChapterSixParkFight1",
          {{{Show, "m_IsabellaObject"}}, {{Show, "m_ZachObject"}}, {{Show, "m_RebeccaObject"}}}, {Show, "m_BGObject"}),
    Usual(6, "CGChapterSixIsabellaCryingAshtonDocument"),
    Usual(6, "CGChapterSixIsabellaSlapAshton"),
    Usual(6, "CGChapterSixIsabellaTaserJohannes"),
    Group("CGChapterSixLukeGunpointSurvivors", "CGChapter6/CGChapterSixLukeGunpointSurvivors1",
          {{Enters("m_IsabellaObject")}, {Enters("m_ZachObject")}, {Enters("m_RebeccaObject")},
           {Enters("m_MarianneObject")}}, Enters("m_BGObject")),
    Usual(6, "CGChapterSixRebeccaKissingAshton"),
    {"CGChapterSixSecurityCamera", {{Play, kRig, kSecond}, Sounds()},
     {{1, Plays({"Scene0301Initial", "Scene0401Initial", "Scene0402Idle"}), "CGChapter6/CGChapterSixSecurityCamera2",
       "CGChapter6/CGChapterSixSecurityCameraNoIsabella2"},
      {2, Plays({"Scene0501Initial", "Scene0601Initial", "Scene0602Idle"}), "CGChapter6/CGChapterSixSecurityCamera3"}}},
    {"ChapterSixCGTen", {Sounds()}},

    Usual(7, "CGChapterSevenGhostHuggingLukeAttic", Plays(kFirst), {PlaysOnce({"Scene0201Idle"})}),
    Usual(7, "CGChapterSevenGhostNextInBedLuke"),
    Usual(7, "CGChapterSevenLukeByeBitches"),
    Usual(7, "CGChapterSevenLukeHuggingHannah"),
    Usual(7, "CGChapterSevenMaidSeducingLuke"),
    Group("CGChapterSevenSurvivorsNightmareRealmGhost", "CGChapter7/CGChapterSevenSurvivorsNightmareRealmGhost1",
          {{Enters("m_IsabellaObject")}, {Enters("m_HannahObject"), {SetSkin, "m_BGObject", {"GHOST"}}},
           {Enters("m_ZachObject")}, {Enters("m_MarianneObject")}, {Enters("m_RebeccaObject")},
           {Enters("m_AshtonObject")}}, Enters("m_BGObject")),

    {"CGGhostKillingKylie", {Enters(kRig), Sounds()},
     {{1, PlaysOnce({"Scene0201Initial"}), "CGEpilogue/CGGhostKillingKylie1", "CGEpilogue/CGHannahKillingKylie1"}}},
  };
  // clang-format on
}

}  // namespace

// Null means that the row has no such state: HasStateAction then answers no, and changeState does
// nothing beyond storing the number.
const SceneState* SceneScript::FindState(int32_t number) const {
  const auto found = std::ranges::find(states, number, &SceneState::number);
  // The pointer leads into the row itself, so it is good only while the list of states is left
  // unchanged.
  return found == states.end() ? nullptr : &*found;
}

std::span<const SceneScript> SceneScripts() {
  // Built at the first call, so the registration during static initialization finds a complete
  // table whatever order the files are initialized in. The rows must also stay where they are:
  // scenes hold references to them, and use the addresses of their steps to tell which loops are
  // connected.
  static const std::vector<SceneScript> kTable = MakeTable();
  return kTable;
}

}  // namespace hm
