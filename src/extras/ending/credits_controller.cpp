/*
 * Runs the credits from opening to callback. Init leads to OnStart, which builds the column
 * between two blanks as tall as the screen, and the callback of the fade then starts Scroll. The
 * end of the roll, a press on the screen and the close control all meet in HandleEnd, which fades
 * and lets CloseCredits remove the popup and report how it ended.
 */
#include "extras/ending/credits_controller.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "extras/ending/credits_blocks.h"
#include "extras/instantiate.h"
#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"
#include "state/game_utility.h"

namespace hm {
namespace {

constexpr char kMusic[] = "EDThemeFull";
constexpr float kFadeSeconds = 1;
constexpr float kUnskippableSeconds = 3;
constexpr float kSecondsWithoutMusic = 60;

// The values of a sub-header's `format`.
constexpr std::string_view kLines = "1", kRoles = "2", kColumns = "3", kLogos = "4";

// The music also plays through the fade at either end.
float ScrollSeconds() {
  const SoundService& sound = Service::Get<SoundService>();
  // A clip of 180 seconds gives a scroll of 178. One of two seconds or less would end the roll at
  // once.
  if (!sound.isBGMPlaying(kMusic)) return kSecondsWithoutMusic;
  return sound.getAudioSource()->Clip()->Length() - 2 * kFadeSeconds;
}

}  // namespace

HM_COMPONENT(CreditsController);
HM_COMPONENT(VNCreditsCanvas);

void CreditsController::Describe(Fields& fields) {
  fields.Required("m_MainHeader", m_MainHeader);
  fields.Required("m_SubHeader", m_SubHeader);
  fields.Required("m_Format1", m_Format1);
  fields.Required("m_Format2", m_Format2);
  fields.Required("m_Format3", m_Format3);
  fields.Required("m_Format4", m_Format4);
  fields.Required("m_FullBlankSpace", m_FullBlankSpace);
  fields.Required("m_QuarterBlankSpace", m_QuarterBlankSpace);
  fields.Required("m_ContentsParent", m_ContentsParent);
  fields.Required("m_CreditsPanel", m_CreditsPanel);
  fields.Required("m_backGround", m_backGround);
}

void CreditsController::Init(KorvAction OnEnd, bool isFromExtras) {
  m_OnEnd = std::move(OnEnd);
  if (isFromExtras) {
    // From Extras the background stays hidden through the first fade, and OnStart then shows it.
    m_backGround->SetAlpha(0);
    Service::Get<PopupService>().FadeIn(kFadeSeconds, MakeAction(this, &CreditsController::OnStart));
  } else {
    OnStart();
  }
  Service::Get<SoundService>().playBGM(kMusic);
}

void CreditsController::OnStart() {
  m_backGround->SetAlpha(1);
  AddFullBlank();
  AddMainHeader();
  AddFullBlank();
  Service::Get<PopupService>().FadeOut(kFadeSeconds, MakeAction(this, &CreditsController::ScrollPanel));
}

// The length is worked out here, after the fade, because Init asks for the music only once OnStart
// has returned.
void CreditsController::ScrollPanel() { StartRoutine(Scroll(ScrollSeconds())); }

// From the first blank filling the screen to the second doing so.
Routine CreditsController::Scroll(float seconds) {
  const Ref screen = Owner().GetComponent<RectTransform>();
  for (float elapsed = 0; elapsed < seconds; elapsed += DeltaTime()) {
    // Both sizes are read anew in each frame, so a change of layout during the roll is followed.
    // With a panel of 5000 and a screen of 1000, travel is 4000 and the panel stands at 2000
    // halfway through.
    const float travel = m_CreditsPanel->Size().y - screen->Size().y;
    m_CreditsPanel->SetAnchoredPosition({0, travel * elapsed / seconds});
    co_await NextFrame();
  }
  HandleCompleteEnd();
}

void CreditsController::Update() {
  // The wait holds back presses on the screen but not the close control, which calls HandleEnd
  // itself.
  if (m_minimumCreditTime < kUnskippableSeconds) {
    m_minimumCreditTime += DeltaTime();
  } else if (engine().input().PointerPressed()) {
    HandleEnd();
  }
}

void CreditsController::HandleCompleteEnd() {
  // This has to be read before HandleEnd sets m_ending. If the roll runs out during a closing fade
  // that was already under way, the view still counts as cut short.
  didCompleteCreditsView = !m_ending;
  HandleEnd();
}

void CreditsController::HandleEnd() {
  // Update still sees presses during the fade, and without this each would start another fade and
  // another callback.
  if (std::exchange(m_ending, true)) return;
  Service::Get<PopupService>().FadeIn(kFadeSeconds, MakeAction(this, &CreditsController::CloseCredits));
}

// The callback comes last, so that a fade which it starts takes the place of this one.
void CreditsController::CloseCredits() {
  PopupService& popups = Service::Get<PopupService>();
  popups.Close(Owner());
  popups.FadeOut(kFadeSeconds);
  m_OnEnd({didCompleteCreditsView});
}

void CreditsController::AddMainHeader() {
  for (const VNCreditsMainHeader& header : GameUtility::GetCreditsData().VNCreditsMainHeader) {
    if (!header.name.empty()) AddCreditsLine(*m_MainHeader, *m_ContentsParent, CreditsWording(header.name));
    AddSubHeader(header);
    const auto& parts = header.VNCreditsSubHeader;
    // Columns add their own blank in AddContent, and logos get none. The test for an empty list
    // comes first because back() needs an element.
    if (parts.empty() || (parts.back().format != kColumns && parts.back().format != kLogos))
      AddQuarterBlank();
  }
}

void CreditsController::AddSubHeader(const VNCreditsMainHeader& mainHeader) {
  for (const VNCreditsSubHeader& header : mainHeader.VNCreditsSubHeader) {
    if (!header.name.empty()) AddCreditsLine(*m_SubHeader, *m_ContentsParent, CreditsWording(header.name));
    AddContent(header);
  }
}

void CreditsController::AddContent(const VNCreditsSubHeader& subHeader) {
  if (subHeader.format == kLines) {
    for (const VNCreditsText& line : subHeader.VNCreditsText) {
      AddCreditsLine(*m_Format1, *m_ContentsParent, CreditsWording(line.Value));
    }
  } else if (subHeader.format == kRoles) {
    AddRoles(subHeader);
  } else if (subHeader.format == kColumns) {
    Instantiate<CreditsBackersContents>(*m_Format3, *m_ContentsParent).Fill(subHeader.VNCreditsText);
    AddQuarterBlank();
  } else if (subHeader.format == kLogos) {
    Instantiate<CreditsImages>(*m_Format4, *m_ContentsParent).Fill(subHeader.VNCreditsRow);
  }
}

void CreditsController::AddRoles(const VNCreditsSubHeader& subHeader) {
  size_t blanks = 0;
  for (const VNCreditsRole& role : subHeader.VNCreditsRole) {
    Instantiate<CreditsRoleContent>(*m_Format2, *m_ContentsParent).Fill(role);
    // The blank goes between roles: of three that aren't right-aligned, the first two get one and
    // the third doesn't. A right-aligned role gets none and isn't counted.
    if (role.alignment != "right" && ++blanks < subHeader.VNCreditsRole.size()) AddQuarterBlank();
  }
}

void CreditsController::AddFullBlank() {
  const Ref screen = Owner().GetComponent<RectTransform>();
  // OnStart may run straight from Init, so the layout is brought up to date before the height is
  // read.
  screen->LayOutNow();
  Instantiate<RectTransform>(*m_FullBlankSpace, *m_ContentsParent).SetSize({0, screen->Size().y});
}

void CreditsController::AddQuarterBlank() {
  Instantiate<RectTransform>(*m_QuarterBlankSpace, *m_ContentsParent);
}

void VNCreditsCanvas::Describe(Fields& fields) { fields.Handler("Close", this, &VNCreditsCanvas::Close); }

void VNCreditsCanvas::Close() {
  SoundService::PlayClick();
  Ref(Owner().GetComponentInParent<CreditsController>())->HandleEnd();
}

}  // namespace hm
