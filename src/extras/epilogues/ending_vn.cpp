#include "extras/epilogues/ending_vn.h"

#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/text/unicode.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/assets/asset_bundle_constants.h"
#include "framework/assets/asset_service.h"
#include "media/text/localization_service.h"
#include "state/records/game_data.h"
#include "story/ui/typewriter.h"

namespace hm {
namespace {

constexpr std::string_view kNobody = "None";

struct Statics {
  KorvAction finishSentence;
};

bool AsksForNextLine(const Input& input) {
  return input.PointerPressed() || input.KeyPressed("Space") || input.KeyPressed("Return") ||
         input.KeyPressed("Keypad Enter");
}

}  // namespace

HM_COMPONENT(EndingVN);

KorvAction& EndingVN::FinishSentenceAction() { return Runtime::Static<Statics>().finishSentence; }

void EndingVN::Describe(Fields& fields) {
  FadingPopup::Describe(fields);
  fields.Required("m_VNEndingBG", m_VNEndingBG);
  fields.Required("m_VNWholeTextBox", m_VNWholeTextBox);
  fields.Required("m_nameRibbon", m_nameRibbon);
  fields.Required("m_VNNameTag", m_VNNameTag);
  fields.Required("m_VNTextBox", m_VNTextBox);
  fields.Required("m_VNScrollRectPosition", m_VNScrollRectPosition);
  fields.Required("m_nextLineCue", m_nextLineCue);
  fields.Required("m_closeButton", m_closeButton);
  fields.Handler("Close", this, &EndingVN::Close);
}

// Without its picture an epilogue can still be read, over the template's.
void EndingVN::Init(const VNEndingsItems& epilogueItem) {
  using namespace AssetBundleConstants;
  m_EndingsData = epilogueItem;
  const char* const package = GameData::isLowQualityTexture() ? CG_EPILOGUE_TEX_SD : CG_EPILOGUE_TEX_HD;
  if (auto picture =
          Service::Get<AssetService>().GetRegularAsset<Sprite>(package, epilogueItem.GetAssetName())) {
    m_VNEndingBG->SetSprite(std::move(picture));
  }
  FadeIn();
}

void EndingVN::Close() {
  // ClosePopup makes the same test, but here it has to come before the name and text are cleared.
  if (isAnimating) return;
  ChangeName({});
  EmptyText();
  // The qualified name picks the fading version; this class's own ClosePopup would destroy the
  // popup at once.
  FadingPopup::ClosePopup();
}

void EndingVN::Update() {
  // A press on the close button mustn't count as a tap for the next line too.
  if (isAnimating || m_closeButton->Pressed()) return;
  const Input& input = engine().input();
  if (AsksForNextLine(input)) {
    // A tap during typing doesn't complete the line: it drops the rest and goes on to the next.
    ++m_currentTextIndex;
    NextCommandReceived();
  }
  if (input.PointerPressed(PointerButton::Middle) || input.KeyPressed("H")) {
    ToggleUI(!isUIActive());
  } else if (input.PointerPressed()) {
    ToggleUI(true);
  }
}

void EndingVN::NextCommandReceived() {
  // With three lines, the third tap makes the index 3 and closes. An epilogue with no lines closes
  // as soon as it has opened.
  if (m_currentTextIndex >= m_EndingsData.VNEndingsText.size()) return Close();
  const VNEndingsText& line = m_EndingsData.VNEndingsText[m_currentTextIndex];
  if (Service::Get<SqlText>().isGameDefaultLanguage()) return StartSentence(line.VNText, line.Name);

  const LocalizationService& texts = Service::Get<LocalizationService>();
  // The marker for no speaker skips the lookup, so that ChangeName can still recognise it.
  StartSentence(texts.GetLocalizedVNText(line.tag),
                line.Name == kNobody ? line.Name : texts.GetXMLLocalizedText(line.Name));
}

void EndingVN::StartSentence(std::string_view sentence, std::string_view name) {
  ChangeName(name);
  // SetSentence stops whatever m_typing holds, so the new routine has to start after it.
  SetSentence(sentence, 0);
  m_typing = StartRoutine(TextScroller());
}

void EndingVN::FinishText(std::string_view sentence) {
  SetSentence(sentence, Text::kAllCharacters);
  FinishSentenceAction()({false, "question"});
}

void EndingVN::EmptyText() { SetSentence({}, 0); }

void EndingVN::SetSentence(std::string_view sentence, int visibleCharacters) {
  // Stopping first keeps the old routine from revealing the new line. A line cut short this way
  // doesn't raise its "say".
  m_typing.Stop();
  m_currentSentence = MarkedLine(sentence);
  m_VNTextBox->SetText(m_currentSentence.tagged);
  m_VNTextBox->SetVisibleCharacters(visibleCharacters);
  m_VNScrollRectPosition->ScrollToStart();
  m_nextLineCue->SetActive(false);
}

Routine EndingVN::TextScroller() {
  co_await TypeText(m_VNTextBox, m_VNScrollRectPosition);
  m_nextLineCue->SetActive(true);
  FinishSentenceAction()({false, "say"});
}

void EndingVN::ChangeName(std::string_view VNName) {
  m_VNNameTag->SetText(VNName == kNobody ? "" : ToUpper(VNName));
  // The ribbon follows the text just set, so it is hidden for an empty name and for kNobody alike.
  m_nameRibbon->SetActive(!m_VNNameTag->GetText().empty());
}

void EndingVN::ToggleUI(bool On) { m_VNWholeTextBox->SetActive(On); }

bool EndingVN::isUIActive() const { return m_VNWholeTextBox->ActiveSelf(); }

}  // namespace hm
