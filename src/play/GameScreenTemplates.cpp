// The play screen's drawing templates read back from the record store, the stored data versions and
// the HUD pictures.
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

#include "actors/ArrowPaint.h"
#include "actors/DartTemplate.h"
#include "actors/EffectTemplate.h"
#include "actors/ItemTime.h"
#include "actors/Log.h"
#include "actors/PartTemplate.h"
#include "actors/SkillOptionTemplate.h"
#include "actors/SkillPaint.h"
#include "actors/SkillRegistry.h"
#include "actors/TouchPad.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "assistant/AutoAssistant.h"
#include "foundation/FrameStrip.h"
#include "foundation/RecordStore.h"
#include "foundation/ResourceDataReader.h"
#include "foundation/SysUtil.h"
#include "login/CaptchaBox.h"
#include "play/BattlefieldInfo.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {

// This id does not index the table directly; readSkillPaints puts it in the slot of the record's
// last entry.
constexpr int16_t kLastSkillPaintId = 1111;
constexpr int32_t kDefaultSkillPaintDuration = 80;

// Runs a reader over a stored record; any error ends the reading and keeps what was read.
void readRecord(const std::string& key, const std::function<void(ResourceDataReader&)>& read) {
    try {
        auto bytes = RecordStore::loadBytes(key);
        // A missing record takes the same path as a damaged one: it is logged and the reader
        // function never runs, so the table keeps its earlier contents.
        if (!bytes) throw std::runtime_error("no record " + key);
        ResourceDataReader reader(std::move(*bytes));
        try {
            read(reader);
        } catch (...) {
            // The reader is closed on failure too, then the error goes on to the outer handler.
            // That handler takes only std::exception; anything else reaches the caller.
            reader.close();
            throw;
        }
        reader.close();
    } catch (const std::exception& e) {
        Log::print(e.what());
    }
}

// A table of n empty slots; a negative count ends the reading before the old table is replaced.
template <class T>
void resetTable(std::vector<std::shared_ptr<T>>& table, int32_t n) {
    if (n < 0) throw std::out_of_range("negative count");
    // The table has its full size before any entry is read. If reading stops early, the slots not
    // yet reached stay null, so users of the table must expect null entries.
    table.assign(static_cast<size_t>(n), nullptr);
}

// A negative count would make the loops below run zero times and leave the remaining reads out of
// step, so it is raised as an error instead.
int32_t checkedCount(int32_t count) {
    if (count < 0) throw std::out_of_range("negative count");
    return count;
}

void readShorts(ResourceDataReader& reader, std::vector<int16_t>& into) {
    const int32_t m = checkedCount(reader.readShort());
    // Values are appended, so the target must start empty, as it does in the newly made templates.
    // A count of 0 leaves it empty.
    for (int32_t i = 0; i < m; ++i) into.push_back(reader.readShort());
}

void readShortRows(ResourceDataReader& reader, std::vector<std::vector<int16_t>>& into) {
    const int32_t k = checkedCount(reader.readShort());
    for (int32_t i = 0; i < k; ++i) {
        // The row is added before it is filled. Its reference stays valid because readShorts grows
        // only the row, not the outer list.
        into.emplace_back();
        readShorts(reader, into.back());
    }
}

void readFrames(ResourceDataReader& reader, std::vector<FrameRect>& into) {
    const int32_t count = checkedCount(reader.readByte());
    for (int32_t i = 0; i < count; ++i) {
        FrameRect& frame = into.emplace_back();
        // The first value is stored as one byte and the other twelve as shorts. Reading any of
        // them at another width would shift everything after it in the record.
        frame.values[0] = reader.readByte();
        for (int32_t v = 1; v < 13; ++v) frame.values[v] = reader.readShort();
    }
}

void loadPictures(std::initializer_list<std::pair<PicturePtr*, const char*>> pictures) {
    for (const auto& [field, path] : pictures) *field = MainCanvas::loadImage(path);
}

std::shared_ptr<FrameStrip> loadStrip(const std::string& path, int32_t frameWidth, int32_t frameHeight) {
    auto picture = SysUtil::createImage(path);
    // A picture that can't be created gives a null strip instead of one built around nothing, so
    // the strip must be tested before drawing.
    return picture ? std::make_shared<FrameStrip>(picture, frameWidth, frameHeight) : nullptr;
}

}  // namespace

void GameScreen::readArrowTemplates() {
    readRecord("VL_arrow", [](ResourceDataReader& reader) {
        resetTable(arrowPaints, reader.readShort());
        for (auto& slot : arrowPaints) {
            // The entry goes into the table before its fields are read, so a record that ends in
            // the middle leaves a partly filled arrow here, not a null slot.
            slot = std::make_shared<ArrowPaint>();
            slot->id = reader.readShort();
            for (auto& imageId : slot->imageIds) imageId = reader.readShort();
        }
    });
}

void GameScreen::readPartTemplates() {
    readRecord("VL_part", [](ResourceDataReader& reader) {
        resetTable(partTemplates, reader.readShort());
        for (auto& slot : partTemplates) {
            slot = std::make_shared<PartTemplate>(reader.readByte());
            // The type decides how many images follow. Without an image list that number is
            // unknown and the rest of the record can't be lined up, so reading stops.
            if (!slot->images) throw std::out_of_range("part type " + std::to_string(slot->type));
            for (auto& image : *slot->images) {
                image.imageId = reader.readShort();
                image.dx = reader.readByte();
                image.dy = reader.readByte();
            }
        }
    });
}

void GameScreen::readDartTemplates() {
    readRecord("VL_dart", [](ResourceDataReader& reader) {
        resetTable(dartTemplates, reader.readShort());
        for (auto& slot : dartTemplates) {
            slot = std::make_shared<DartTemplate>();
            slot->id = reader.readShort();
            slot->stepsPerTick = reader.readShort();
            // The stored speed is scaled by 256, so 10 becomes 2560. The product is computed as an
            // int, which keeps 200 * 256 = 51200 from wrapping at 16 bits.
            slot->speed = reader.readShort() * 256;
            slot->sparkChance = reader.readShort();
            // The list follows the order of the fields in the record: four plain lists, then the
            // two lists of rows. Changing it would put values in the wrong fields without any
            // error.
            for (auto* shorts : {&slot->tail, &slot->tailUnder, &slot->sparks, &slot->sparksAlt})
                readShorts(reader, *shorts);
            readShortRows(reader, slot->head);
            readShortRows(reader, slot->headUnder);
        }
    });
}

void GameScreen::readSkillPaints() {
    readRecord("VL_skill", [](ResourceDataReader& reader) {
        const int32_t n = reader.readShort();
        // Sized by the skills the server described, not by the record.
        resetTable(skillPaints, SkillRegistry::size());
        // The loop follows the record's count, while the table has the size of the skill registry.
        // Slots that no entry names stay null, and two entries with the same index leave the later
        // one.
        for (int32_t i = 0; i < n; ++i) {
            const int16_t id = reader.readShort();
            // With 50 entries, id 1111 goes to slot 49, while other ids are their own slot.
            const int32_t index = id == kLastSkillPaintId ? n - 1 : id;
            // An index outside the table ends the whole reading, not just this entry. The paints
            // stored before it remain and the later ones are never read.
            if (index < 0 || index >= static_cast<int32_t>(skillPaints.size()))
                throw std::out_of_range("skill paint " + std::to_string(id));
            auto& slot = skillPaints[static_cast<size_t>(index)];
            slot = std::make_shared<SkillPaint>();
            // The slot number is stored, not the id from the record, so the entry with id 1111
            // carries its index here.
            slot->id = index;
            const int16_t duration = reader.readShort();
            // A duration of zero or less is replaced by 80, so a paint never keeps an empty or
            // negative length.
            slot->duration = duration > 0 ? duration : kDefaultSkillPaintDuration;
            slot->value2 = reader.readByte();
            readFrames(reader, slot->frames);
            readFrames(reader, slot->framesAlt);
        }
    });
}

void GameScreen::readEffectTemplates() {
    readRecord("VL_effect", [](ResourceDataReader& reader) {
        resetTable(effectTemplates, reader.readShort());
        for (auto& slot : effectTemplates) {
            slot = std::make_shared<EffectTemplate>();
            slot->id = reader.readShort();
            // A count of 0 is accepted and gives an effect without frames, so code that picks a
            // frame must allow for an empty list.
            const int32_t count = checkedCount(reader.readByte());
            for (int32_t i = 0; i < count; ++i) {
                EffectFrame& frame = slot->frames.emplace_back();
                frame.imageId = reader.readShort();
                frame.dx = reader.readByte();
                frame.dy = reader.readByte();
            }
        }
    });
}

void GameScreen::loadPartData() {
    readPartTemplates();
    SmallImageStore::init();
}

void GameScreen::loadWaterPictures() {
    TileMap::loadWaterImages();
}

void GameScreen::loadHudPictures() {
    pveBarStrip = loadStrip("/mainImage/i_pve_bar_0.png", 6, 15);
    pveBarWideStrip = loadStrip("/mainImage/i_pve_bar_1.png", 38, 21);
    loadPictures({{&vsPicture, "/mainImage/i_vs.png"},
                  {&charLifePicture, "/mainImage/i_charlife.png"},
                  {&hpStripPicture, "/mainImage/i_hp.png"},
                  {&compactFramePicture, "/mainImage/i_khung.png"},
                  {&softKeyPicture, "/mainImage/myTexture2dbtnl.png"},
                  {&softKeyFocusPicture, "/mainImage/myTexture2dbtnlf.png"},
                  {&smallButtonImage, "/mainImage/myTexture2dbtnl2.png"},
                  {&smallButtonPressedImage, "/mainImage/myTexture2dbtnlf2.png"},
                  {&statusPanelPicture, "/mainImage/myTexture2dpanel.png"},
                  {&titlePanelPicture, "/mainImage/panel2.png"},
                  {&hpBarPicture, "/mainImage/myTexture2dHP.png"},
                  {&spBarPicture, "/mainImage/SP.png"},
                  {&hpLostPicture, "/mainImage/myTexture2dhpLost.png"},
                  {&mpLostPicture, "/mainImage/myTexture2dmpLost.png"},
                  {&mpBarPicture, "/mainImage/myTexture2dMP.png"},
                  {&skillSlotPicture, "/mainImage/myTexture2dskill.png"},
                  {&skillSlotSelectedPicture, "/mainImage/myTexture2dskill2.png"},
                  {&menuButtonImage, "/mainImage/myTexture2dmenu.png"},
                  {&focusPicture, "/mainImage/myTexture2dfocus.png"},
                  {&pcChatPicture, "/pc/chat.png"},
                  {&pcChatPressedPicture, "/pc/chat2.png"}});
    // These pictures are loaded only on touch screens. Elsewhere this method leaves their fields
    // as they were, so drawing code must not count on them.
    if (MainCanvas::isTouch) {
        loadPictures({{&arrowPicture, "/mainImage/myTexture2darrow.png"},
                      {&arrowPressedPicture, "/mainImage/myTexture2darrow2.png"},
                      {&chatPicture, "/mainImage/myTexture2dchat.png"},
                      {&chatPressedPicture, "/mainImage/myTexture2dchat2.png"},
                      {&focusPressedPicture, "/mainImage/myTexture2dfocus2.png"},
                      {&beanPicture, "/mainImage/myTexture2dPea0.png"},
                      {&beanPressedPicture, "/mainImage/myTexture2dPea1.png"},
                      {&analogBasePicture, "/mainImage/myTexture2danalog1.png"},
                      {&analogKnobPicture, "/mainImage/myTexture2danalog2.png"},
                      {&bean2Picture, "/mainImage/myTexture2dPea2.png"},
                      {&bean2PressedPicture, "/mainImage/myTexture2dPea3.png"},
                      {&fireButtonPicture, "/mainImage/myTexture2dfirebtn0.png"},
                      {&fireButtonPressedPicture, "/mainImage/myTexture2dfirebtn1.png"}});
    }
    // The fly text arrays are reset together, because one index describes the same text in each of
    // them.
    flyTextState.fill(-1);
    flyTextText.fill({});
    flyTextX.fill(0);
    flyTextY.fill(0);
    flyTextKind.fill(0);
    loadStoredVersions();
    loadPictures({{&roundButtonPicture, "/mainImage/myTexture2dnut.png"},
                  {&roundButtonFocusPicture, "/mainImage/myTexture2dnutF.png"}});
    CaptchaBox::loadImage();
    // Only a stored 1 turns the pad on; any other stored number leaves it off. While it is on,
    // updateCameraDrag returns at once, so dragging doesn't move the camera.
    padMode = RecordStore::loadInt("analog") == 1;
    touchPad = std::make_shared<TouchPad>();
    loadPictures({{&targetArrowPicture, "/mainImage/myTexture2darrow3.png"},
                  {&transPicture, "/bg/trans.png"},
                  {&statPicture, "/mainImage/myTexture2dstat.png"},
                  {&lineColour2Pictures[0], "/mainImage/myTexture2dlineColor20.png"},
                  {&lineColour2Pictures[1], "/mainImage/myTexture2dlineColor21.png"},
                  {&lineColour2Pictures[2], "/mainImage/myTexture2dlineColor22.png"},
                  {&lineColour0Pictures[0], "/mainImage/myTexture2dlineColor00.png"},
                  {&lineColour0Pictures[1], "/mainImage/myTexture2dlineColor01.png"},
                  {&lineColour0Pictures[2], "/mainImage/myTexture2dlineColor02.png"}});
    AutoAssistant::onStartup();
}

void GameScreen::loadStoredVersions() {
    // Each key is paired with the address of its field, so the loop writes straight into the
    // screen's version fields.
    for (const auto& [key, version] :
         {std::pair{"VLdataVersion", &dataVersion}, std::pair{"VLmapVersion", &mapVersion},
          std::pair{"VLskillVersion", &skillVersion}, std::pair{"VLitemVersion", &itemVersion}}) {
        const auto bytes = RecordStore::loadBytes(key);
        // Only the first byte of a record is the version. A missing or empty record leaves the
        // field at its present value, not at zero.
        if (bytes && !bytes->empty()) *version = bytes->front();
    }
}
