/*
 * Draws the slots of the save and load popup and its page numbers, and passes their clicks on.
 * Init gives a slot its id, callback and mode, then has UpdateLooks ask the game data for the
 * label saved under that id. An empty label gives the empty look; otherwise ShowSave splits the
 * label into title and time and fetches the screenshot through LoadPNG. A screenshot that cannot
 * be loaded only leaves the slot without a picture. Page buttons hand their id to the shared
 * controller, which sets up the panel's data.
 */
#include "story/ui/save_load_button.h"

#include <charconv>
#include <clocale>
#include <ctime>

#include "engine/core/c_handle.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/usage_events.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/services/d.h"
#include "framework/services/local_path.h"
#include "media/sound/sound_service.h"
#include "media/text/localization_service.h"
#include "state/game_utility.h"
#include "story/ui/vn_save_load_handler.h"

namespace hm {
namespace {

constexpr Color kUnlitPage{0.5f, 0.5f, 0.5f, 1};
// A slot's thumbnail in the design's pixels: a screenshot covers it, and is held no larger, whatever its
// file.
constexpr Vec2 kThumbnail{256, 176};
// The game writes a screenshot of a few dozen kilobytes; a much larger file in its place is never held whole.
constexpr uint64_t kLargestScreenshot = uint64_t{16} << 20;

// As the player's system writes a date and a time; empty when `seconds` is no time.
std::string LocalDateAndTime(std::string_view seconds) {
  std::time_t time = 0;
  std::tm local{};
  // Text that does not start with a number, or a number too large for time_t, ends here, as does a
  // time whose year does not fit a tm. Characters after the digits are ignored, so "1700000000x"
  // still reads as 1700000000.
  if (std::from_chars(seconds.begin(), seconds.end(), time).ec != std::errc() || !localtime_r(&time, &local))
    return {};

  // newlocale gives null when the locale cannot be made; the time is then written in the program's
  // current locale. The handle frees the locale on return.
  const CHandle<std::remove_pointer_t<locale_t>, freelocale> locale(newlocale(LC_TIME_MASK, "", nullptr));
  char text[128];
  // strftime returns the length written, or 0 when the text does not fit. Building the string from
  // pointer and length turns that 0 into an empty string without reading the unfinished buffer.
  return {text, locale ? strftime_l(text, sizeof text, "%x %X", &local, locale.get())
                       : std::strftime(text, sizeof text, "%x %X", &local)};
}

}  // namespace

HM_COMPONENT(SaveLoadButton);
HM_COMPONENT(PageButtonHandler);

// A file that is refused, for instance for its size, gets a warning with the reason; one with no
// bytes and no refusal is logged as not found. Both end in null, as does a picture from which no
// texture can be made.
std::shared_ptr<Sprite> SaveLoadButton::LoadPNG(const std::string& filePath) {
  D::Log(filePath);
  FileContents file = ReadRegularFile(filePath, kLargestScreenshot);
  if (!file.refusal.empty()) {
    D::Warn(fmt::format("{}: the screenshot cannot be shown: {}", filePath, file.refusal), true);
  } else if (!file.bytes) {
    D::Error("IMAGE NOT FOUND path:" + filePath);
  }
  // The bytes are moved into the texture, so `file` must not be read for them afterwards.
  auto texture = file.bytes
                     ? Texture::FromOutside(filePath, *std::move(file.bytes), kThumbnail, Bitmap::Fit::Cover)
                     : nullptr;
  return texture ? std::make_shared<Sprite>(std::move(texture)) : nullptr;
}

void SaveLoadButton::Describe(Fields& fields) {
  fields.Required("m_frame", m_frame);
  fields.Required("m_screenShotImage", m_screenShotImage);
  fields.Required("m_numberText", m_numberText);
  fields.Required("m_titleText", m_titleText);
  fields.Required("m_dateText", m_dateText);
  fields.Required("m_noneText", m_noneText);
  fields.Required("m_emptySlot", m_emptySlot);
  fields.Required("m_savedSlot", m_savedSlot);
  fields.Handler("OnClick", this, &SaveLoadButton::OnClick);
}

void SaveLoadButton::Init(int32_t id, KorvAction clickCallback, bool isload) {
  m_id = id;
  m_onClickAction = std::move(clickCallback);
  m_isLoad = isload;
  // Comes last because UpdateLooks looks the save up by the id set above.
  UpdateLooks();
}

// Reads the label afresh on each call, so calling it again after a save brings the slot up to
// date. It also sets m_isHasData, on which OnClick relies.
void SaveLoadButton::UpdateLooks() {
  const std::string label = GameUtility::GetGameData().getSaveData(m_id);
  m_isHasData = !label.empty();
  m_frame->SetSprite(m_isHasData ? m_savedSlot : m_emptySlot);
  // Ids count from 0 and the player's numbers from 1: id 0 is shown as slot 1.
  m_numberText->SetText(fmt::format("{} {}", Localized("slotNumberText"), m_id + 1));
  m_noneText->SetText(Localized("emptyText"));
  m_noneText->Owner().SetActive(!m_isHasData);
  m_titleText->Owner().SetActive(m_isHasData);
  m_dateText->Owner().SetActive(m_isHasData);
  // Clears the picture of an earlier save first. If no new one loads, the sprite stays null and
  // the last line hides the image.
  m_screenShotImage->SetSprite(nullptr);
  if (m_isHasData) ShowSave(label);
  m_screenShotImage->Owner().SetActive(m_screenShotImage->GetSprite() != nullptr);
}

// The label is a title and a time in seconds, joined by an underscore. "Stage1_1700000000" looks
// up the text "stage1Text" and shows the local date of 1700000000. A label without a second part
// gets no date, and further parts are ignored.
void SaveLoadButton::ShowSave(const std::string& label) {
  const std::vector<std::string> parts = Split(label, '_');
  m_titleText->SetText(Localized(ToLowerAscii(Trim(parts[0])) + "Text"));
  m_dateText->SetText(parts.size() > 1 ? LocalDateAndTime(parts[1]) : "");
  // The path is the four pieces joined as they are, ending in the slot's id; no separator or
  // extension is added here.
  m_screenShotImage->SetSprite(
      LoadPNG(fmt::format("{}{}{}{}", LocalPath::GameStatePath(), GameConstants::SAVE_IMAGE_STORAGE_PATH,
                          GameConstants::SAVE_IMAGE_STORAGE_FILE_NAME, m_id)));
}

void SaveLoadButton::OnClick() {
  // When loading, an empty slot does not call back; when saving, an empty slot is as good as a
  // full one.
  if (m_isHasData || !m_isLoad) m_onClickAction({m_id});
  engine().usageEvents().Report(m_isLoad ? "Load" : "Save", {{"slotid", std::to_string(m_id)}});
}

void PageButtonHandler::Describe(Fields& fields) {
  fields.Required("m_id", m_id);
  fields.Required("m_SaveLoadController", m_SaveLoadController);
  fields.Required("m_GlowObject", m_GlowObject);
  fields.Required("m_ImageComponent", m_ImageComponent);
  fields.Required("m_TextComponent", m_TextComponent);
  fields.Handler("onClickPageNo", this, &PageButtonHandler::onClickPageNo);
}

void PageButtonHandler::onClickPageNo() {
  SoundService::PlayClick();
  m_SaveLoadController->InitSaveLoadPanelData(m_id);
}

// The glow is switched off as an object, while the image stays active and is hidden by its alpha
// alone.
void PageButtonHandler::SetLit(bool lit) {
  m_GlowObject->SetActive(lit);
  m_TextComponent->SetColor(lit ? kWhite : kUnlitPage);
  m_ImageComponent->SetAlpha(lit ? 1 : 0);
}

}  // namespace hm
