/*
 * Keeps the game's template data in step with the server. After a login, sub-command 4 brings the
 * server's version of each data group; a group that matches is loaded from the record store or
 * kept, and any other is requested. The downloads are parsed, stored as received and marked as
 * done, and once no group is pending the derived data is read and the sequence goes on with
 * sendNotMap13. Versions and pending marks are shared static state of GameScreen and LoginScreen.
 * The remaining sub-commands complete a map that is being entered or show notices.
 */
#include "dispatch/DataVersionMessages.h"

#include <array>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "actors/Char.h"
#include "actors/CharClass.h"
#include "actors/ItemOptionTemplate.h"
#include "actors/ItemTemplate.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/Skill.h"
#include "actors/SkillOptionTemplate.h"
#include "actors/SkillRegistry.h"
#include "actors/SkillTemplate.h"
#include "actors/TemplateRegistry.h"
#include "app/Command.h"
#include "app/MainCanvas.h"
#include "app/TextPopup.h"
#include "assistant/InfoBar.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/BitmapFont.h"
#include "foundation/ByteReader.h"
#include "foundation/ReadError.h"
#include "foundation/RecordStore.h"
#include "foundation/ResourceDataReader.h"
#include "foundation/SysUtil.h"
#include "foundation/TextFormat.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "login/ServerSelectScreen.h"
#include "net/NetMessage.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"
#include "world/TwoFieldScreen.h"

namespace {
using GS = GameScreen;
using LS = LoginScreen;

// Passed to reader.mark before a group is parsed, so that storeRest can go back to the start of
// the body.
constexpr int32_t kMarkLimit = 100000;
// Number carried by the ok command of the rename popup, together with the id from the message.
constexpr int32_t kRenameAction = 88829;

// A count byte or short; a negative one fails the read as the array it sizes would.
int32_t readCount(int32_t count) {
    // Byte counts are signed here: a sent byte of 200 arrives as -56 and is refused, so such a
    // list can have at most 127 entries. Zero is valid and gives an empty list.
    if (count < 0) throw ReadError("negative count");
    return count;
}

// Takes everything from the current position to the end and leaves the reader used up.
std::vector<int8_t> readRest(ByteReader& reader) {
    std::vector<int8_t> bytes(static_cast<size_t>(reader.available()));
    reader.readFully(bytes);
    return bytes;
}

// The stored group body as a reader, or none when the record is missing.
std::optional<ResourceDataReader> recordReader(const std::string& key) {
    auto bytes = RecordStore::loadBytes(key);
    if (!bytes) return std::nullopt;
    // The bytes move into the returned object, which therefore has to be kept for as long as its
    // reader is in use.
    return ResourceDataReader(std::move(*bytes));
}

// Whether the stored group could be read whole.
bool readStoredGroup(const std::string& key, void (*read)(ByteReader&)) {
    auto record = recordReader(key);
    if (!record) return false;
    try {
        read(record->reader);
        return true;
    } catch (const std::exception&) {
        // The failure is reported, but nothing is undone: templates and the version that were set
        // before the exception stay changed. checkStoredGroup deals with the version.
        return false;
    }
}

// Gives null both when there is no login screen and when the object held there is of another type.
std::shared_ptr<LoginScreen> canvasLoginScreen() {
    return std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
}

// The id is not part of the data; it is the position in the list, so the order of the rows
// matters.
std::shared_ptr<NpcTemplate> readNpcTemplate(ByteReader& reader, int32_t id) {
    auto npc = std::make_shared<NpcTemplate>();
    npc->npcTemplateId = id;
    npc->name = reader.readUTF();
    npc->headId = reader.readShort();
    npc->bodyId = reader.readShort();
    npc->legId = reader.readShort();
    const int32_t rows = readCount(reader.readByte());
    for (int32_t r = 0; r < rows; ++r) {
        std::vector<std::string> row;
        const int32_t texts = readCount(reader.readByte());
        for (int32_t t = 0; t < texts; ++t) row.push_back(reader.readUTF());
        npc->menu.push_back(std::move(row));
    }
    return npc;
}

MobTemplatePtr readMobTemplate(ByteReader& reader, int32_t id) {
    auto mob = std::make_shared<MobTemplate>();
    mob->templateId = id;
    mob->type = reader.readByte();
    mob->name = reader.readUTF();
    mob->hp = reader.readInt();
    mob->rangeMove = reader.readByte();
    mob->speed = reader.readByte();
    mob->dartType = reader.readByte();
    return mob;
}

std::vector<std::string> splitDescription(const std::string& text) {
    // The condition groups as a whole before the choice: a canvas 128 wide or less than 209 high
    // gets 100, any other 130. So 128 by 300 gives 100, and 240 by 320 gives 130.
    const int32_t width = MainCanvas::w == 128 || MainCanvas::h < 209 ? 100 : 130;
    // Without the font nothing can be measured, so the text stays a single line.
    if (!BitmapFont::tahoma_7) return {text};
    return BitmapFont::tahoma_7->splitFontArray(text, width);
}

SkillPtr readSkill(ByteReader& reader, const SkillTemplatePtr& skillTemplate) {
    auto skill = std::make_shared<Skill>();
    skill->template_ = skillTemplate;
    skill->skillId = reader.readShort();
    skill->level = reader.readByte();
    skill->requiredPower = reader.readLong();
    skill->manaCost = reader.readShort();
    skill->cooldownMs = reader.readInt();
    skill->rangeX = reader.readShort();
    skill->rangeY = reader.readShort();
    skill->maxTargets = reader.readByte();
    skill->damage = reader.readShort();
    skill->price = reader.readShort();
    skill->extraText = reader.readUTF();
    return skill;
}

SkillTemplatePtr readSkillTemplate(ByteReader& reader) {
    auto skillTemplate = std::make_shared<SkillTemplate>();
    skillTemplate->id = reader.readByte();
    skillTemplate->name = reader.readUTF();
    skillTemplate->maxLevel = reader.readByte();
    skillTemplate->manaCostKind = reader.readByte();
    skillTemplate->type = reader.readByte();
    skillTemplate->iconId = reader.readShort();
    skillTemplate->damageText = reader.readUTF();
    skillTemplate->descriptionLines = splitDescription(reader.readUTF());
    const int32_t skills = readCount(reader.readByte());
    for (int32_t i = 0; i < skills; ++i) {
        auto skill = readSkill(reader, skillTemplate);
        skillTemplate->levels.push_back(skill);
        // Registering by skill makes the levels available to lookups by skill id, such as the one
        // for the disciple's skill slots.
        SkillRegistry::add(skill);
    }
    return skillTemplate;
}

// The fields are read into locals one statement at a time because C++ does not fix the order in
// which the arguments of a call are evaluated; reading inside the make_shared call could mix them
// up.
ItemTemplatePtr readItemTemplate(ByteReader& reader, int32_t id) {
    const int8_t type = reader.readByte();
    const int8_t gender = reader.readByte();
    std::string name = reader.readUTF();
    std::string description = reader.readUTF();
    const int8_t level = reader.readByte();
    const int32_t strRequire = reader.readInt();
    const int16_t iconID = reader.readShort();
    const int16_t part = reader.readShort();
    const bool isUpToUp = reader.readBool();
    return std::make_shared<ItemTemplate>(static_cast<int16_t>(id), type, gender, std::move(name),
                                          std::move(description), level, strRequire, iconID, part, isUpToUp);
}
}  // namespace

// Reads the sub-command byte and passes the rest of the message to the matching handler. An
// unlisted number is ignored without an error.
void DataVersionMessages::messageNotMap(const MessagePtr& message) {
    using Handler = void (*)(ByteReader&);
    static constexpr std::array<std::pair<int8_t, Handler>, 11> handlers{{
        {4, readVersions},
        {6, readMapGroup},
        {7, readSkillGroup},
        {8, readItemUpdate},
        {10, readTileGrid},
        {16, openTwoFieldScreen},
        {17, clearTaskItems},
        {18, askForNewName},
        {20, readPkPoints},
        {35, resetForNotice},
        {36, keepServerValue},
    }};
    ByteReader& reader = *message->reader;
    const int8_t subCommand = reader.readByte();
    for (const auto& [sub, handler] : handlers)
        if (sub == subCommand) return handler(reader);
}

// ---- Sub-command 4: the versions after a login

void DataVersionMessages::readVersions(ByteReader& reader) {
    // The login's answer.
    MainCanvas::isAwaitingLogin = false;
    // Done ahead of forgetStoredAccount, which overwrites stored account entries further down.
    if (auto login = canvasLoginScreen()) login->savePassword();
    GS::isAttacking = false;
    GS::autoAttackOn = false;
    // All the marks are set before the checks run. Each check clears the mark of its own group if
    // that group is current, so allGroupsCurrent cannot answer on the basis of marks left from an
    // earlier login.
    LS::loginDataPending = LS::gameDataCheckPending = LS::mapDataCheckPending = LS::skillDataCheckPending =
        LS::itemDataCheckPending = true;
    GS::serverDataVersion = reader.readByte();
    GS::serverMapVersion = reader.readByte();
    GS::serverSkillVersion = reader.readByte();
    GS::serverItemVersion = reader.readByte();
    // An unused byte that has to be skipped to reach the thresholds at the end.
    reader.readByte();
    forgetStoredAccount();
    // The order counts: a mismatch found in one check clears GS::wasShown, and the map and skill
    // checks after it then reload their stored records even if their own versions match.
    checkDataGroup();
    checkMapGroup();
    checkSkillGroup();
    checkItemGroup();
    if (GS::allGroupsCurrent()) {
        // When wasShown is still set, no check has found a difference and the derived data in
        // memory is kept.
        if (!GS::wasShown) {
            GS::readDartTemplates();
            GS::readEffectTemplates();
            GS::readArrowTemplates();
            GS::readSkillPaints();
        }
        RequestSender::getInstance().sendNotMap13();
    }
    // The checks above do not touch this reader, so the thresholds still come directly after the
    // version bytes.
    readPowerLevelThresholds(reader);
}

void DataVersionMessages::forgetStoredAccount() {
    // Without a login screen the kind of the last login is unknown, so nothing stored is forgotten.
    const auto login = canvasLoginScreen();
    // Returning early leaves the stored entries of both kinds untouched.
    if (!login) return;
    if (login->guestLogin) {
        RecordStore::saveString("acc", "");
        RecordStore::saveString("pass", "");
    } else {
        // Each server has its own key: with server 2 selected it is "userAo2".
        RecordStore::saveString("userAo" + std::to_string(ServerSelectScreen::selectedServer), "");
    }
}

void DataVersionMessages::checkDataGroup() {
    if (GS::serverDataVersion != GS::dataVersion) {
        GS::wasShown = false;
        RequestSender::getInstance().request87();
    } else {
        LS::gameDataCheckPending = false;
    }
}

void DataVersionMessages::checkMapGroup() {
    checkStoredGroup({GS::serverMapVersion, GS::mapVersion, &RequestSender::sendNotMap6, "VLmap",
                      readMapTemplates, LS::mapDataCheckPending});
}

void DataVersionMessages::checkSkillGroup() {
    checkStoredGroup({GS::serverSkillVersion, GS::skillVersion, &RequestSender::sendNotMap7, "VLskill",
                      readSkillTemplates, LS::skillDataCheckPending});
}

// Has three outcomes. A different version asks the server, a matching one that has to be loaded is
// read from its record, and a matching one already in memory is accepted at once. The mark stays
// set in the cases that send a request, until storeGroup clears it. The assignments through the
// const group reach the GS and LS variables named by the caller.
void DataVersionMessages::checkStoredGroup(const Group& group) {
    auto& sender = RequestSender::getInstance();
    if (group.serverVersion != group.version) {
        GS::wasShown = false;
        (sender.*group.ask)();
        return;
    }
    // The && skips the record while the game data in memory is still valid. A missing record and
    // an unreadable one are treated alike.
    if (!GS::wasShown && !readStoredGroup(group.key, group.read)) {
        // The failed read may already have set the version from the record; -1 replaces it so that
        // the partly read data is not taken for that version.
        group.version = -1;
        (sender.*group.ask)();
        return;
    }
    group.mark = false;
}

void DataVersionMessages::checkItemGroup() {
    auto& sender = RequestSender::getInstance();
    if (GS::serverItemVersion != GS::itemVersion) {
        GS::wasShown = false;
        sender.sendNotMap8();
        return;
    }
    // The order matters: part 1 empties the template registry and part 2 adds to it, so VLitem1
    // has to be read before VLitem2. Nothing from this message is consumed, since each record has
    // its own reader.
    for (const char* key : {"VLitem0", "VLitem1", "VLitem2", "VLitem100"}) {
        auto record = recordReader(key);
        if (!record) {
            // One missing record is enough to ask for the items again. Parts loaded before it stay
            // in place until the download replaces them.
            GS::itemVersion = -1;
            sender.sendNotMap8();
            return;
        }
        readItemTemplates(record->reader, false);
    }
    LS::itemDataCheckPending = false;
}

void DataVersionMessages::readPowerLevelThresholds(ByteReader& reader) {
    const int32_t count = readCount(reader.readByte());
    std::vector<int64_t> thresholds;
    for (int32_t i = 0; i < count; ++i) thresholds.push_back(reader.readLong());
    // Assigned after the last read, so a message cut short leaves the former thresholds in use.
    GS::powerLevelThresholds = std::move(thresholds);
}

// Runs when a download has cleared the last pending mark. readVersions takes the same steps
// itself, because there the reading depends on wasShown.
void DataVersionMessages::onAllGroupsCurrent() {
    GS::readDartTemplates();
    GS::readEffectTemplates();
    GS::readArrowTemplates();
    GS::readSkillPaints();
    RequestSender::getInstance().sendNotMap13();
}

// ---- The group downloads

void DataVersionMessages::storeRest(ByteReader& reader, const char* key) {
    // Goes back to the mark, so the stored bytes begin with the version byte again. That lets the
    // function that parsed the message parse the record later. A caller has to set the mark before
    // its first read.
    reader.reset();
    RecordStore::saveBytes(key, readRest(reader));
}

void DataVersionMessages::readMapGroup(ByteReader& reader) {
    storeGroup(reader, {GS::serverMapVersion, GS::mapVersion, &RequestSender::sendNotMap6, "VLmap",
                        readMapTemplates, LS::mapDataCheckPending});
}

void DataVersionMessages::readSkillGroup(ByteReader& reader) {
    storeGroup(reader, {GS::serverSkillVersion, GS::skillVersion, &RequestSender::sendNotMap7, "VLskill",
                        readSkillTemplates, LS::skillDataCheckPending});
}

// The body is parsed before it is stored, so one that throws is not saved and its mark stays set.
// Whichever download finishes last starts onAllGroupsCurrent; the groups may arrive in any order.
void DataVersionMessages::storeGroup(ByteReader& reader, const Group& group) {
    reader.mark(kMarkLimit);
    group.read(reader);
    storeRest(reader, group.key);
    // group.read has just set this version from the body, so the stored number belongs to the
    // stored bytes. For the map group the key becomes "VLmapVersion".
    RecordStore::saveInt(std::string(group.key) + "Version", group.version);
    group.mark = false;
    if (GS::allGroupsCurrent()) onAllGroupsCurrent();
}

void DataVersionMessages::readMapTemplates(ByteReader& reader) {
    GS::mapVersion = reader.readByte();
    // Map names are counted with an unsigned byte, up to 255, whereas the npc and mob counts below
    // are signed and end at 127.
    const int32_t maps = reader.readUnsignedByte();
    TileMap::mapNames.clear();
    for (int32_t i = 0; i < maps; ++i) TileMap::mapNames.push_back(reader.readUTF());
    const int32_t npcs = readCount(reader.readByte());
    Npc::templates.clear();
    for (int32_t i = 0; i < npcs; ++i) Npc::templates[i] = readNpcTemplate(reader, i);
    const int32_t mobs = readCount(reader.readByte());
    Mob::templates.clear();
    // The position in the list equals the template id, so entries must not be skipped or
    // reordered.
    for (int32_t i = 0; i < mobs; ++i) Mob::templates.push_back(readMobTemplate(reader, i));
}

void DataVersionMessages::readSkillTemplates(ByteReader& reader) {
    GS::skillVersion = reader.readByte();
    const int32_t names = readCount(reader.readByte());
    GS::skillNames.clear();
    // The names are also the skill option templates, each with its position as id.
    auto& optionTemplates = GS::getInstance()->skillOptionTemplates;
    optionTemplates.clear();
    for (int32_t i = 0; i < names; ++i) {
        GS::skillNames.push_back(reader.readUTF());
        auto option = std::make_shared<SkillOptionTemplate>();
        option->id = i;
        option->name = GS::skillNames.back();
        optionTemplates.push_back(std::move(option));
    }
    const int32_t classes = readCount(reader.readByte());
    GS::charClasses.clear();
    for (int32_t c = 0; c < classes; ++c) {
        auto charClass = std::make_shared<CharClass>();
        charClass->classId = c;
        // The class is listed before its contents are read; if a read fails, it stays in the list
        // with what it had received.
        GS::charClasses.push_back(charClass);
        charClass->name = reader.readUTF();
        const int32_t templates = readCount(reader.readByte());
        for (int32_t t = 0; t < templates; ++t)
            charClass->skillTemplates.push_back(readSkillTemplate(reader));
    }
}

// Used for messages and for stored records: save is false for records, so that they are not
// written back. The version is set before the part is read and is not taken back when the part
// fails.
void DataVersionMessages::readItemTemplates(ByteReader& reader, bool save) {
    try {
        // Marked ahead of the version and part bytes, so that storeRest keeps both in the record.
        reader.mark(kMarkLimit);
        GS::itemVersion = reader.readByte();
        readItemPart(reader, reader.readByte(), save);
    } catch (const std::exception&) {
        // What was filled until then stays.
    }
}

// Each part goes to a record of its own. Part 2 is the one that completes the group: when saving,
// it also stores the version and clears the pending mark. An unknown part is ignored.
void DataVersionMessages::readItemPart(ByteReader& reader, int8_t part, bool save) {
    switch (part) {
        case 0: {
            const int32_t count = reader.readUnsignedByte();
            GS::optionTemplates.clear();
            for (int32_t i = 0; i < count; ++i) {
                auto option = std::make_shared<ItemOptionTemplate>();
                option->id = i;
                option->name = reader.readUTF();
                option->type = reader.readByte();
                GS::optionTemplates.push_back(std::move(option));
            }
            if (save) storeRest(reader, "VLitem0");
            break;
        }
        case 1:
            // Done in part 1 and not in part 2, which extends the same registry.
            TemplateRegistry::clear();
            readItemTemplateRange(reader, 0, reader.readShort());
            if (save) storeRest(reader, "VLitem1");
            break;
        case 2: {
            // Read in a statement of its own, so that the start is certain to be taken before the
            // end.
            const int16_t from = reader.readShort();
            readItemTemplateRange(reader, from, reader.readShort());
            if (!save) break;
            storeRest(reader, "VLitem2");
            RecordStore::saveInt("VLitemVersion", GS::itemVersion);
            LS::itemDataCheckPending = false;
            if (GS::allGroupsCurrent()) onAllGroupsCurrent();
            break;
        }
        case 100:
            Char::animatedHeads = readIntArray2D(reader);
            if (save) storeRest(reader, "VLitem100");
            break;
        default:
            break;
    }
}

void DataVersionMessages::readItemTemplateRange(ByteReader& reader, int32_t from, int32_t to) {
    // The end is exclusive: from 800 to 803 reads the templates 800, 801 and 802. If the end is
    // not above the start, nothing is read.
    for (int32_t id = from; id < to; ++id) TemplateRegistry::add(readItemTemplate(reader, id));
}

std::vector<std::vector<int32_t>> DataVersionMessages::readIntArray2D(ByteReader& reader) {
    // The defaults are the answer if the count is negative or cannot be read; a count of zero
    // gives an empty table instead.
    std::vector<std::vector<int32_t>> table = Char::defaultAnimatedHeads;
    try {
        const int16_t count = reader.readShort();
        if (count < 0) return table;
        table.assign(static_cast<size_t>(count), {});
        for (auto& row : table) {
            const int32_t length = readCount(reader.readByte());
            std::vector<int32_t> values;
            for (int32_t i = 0; i < length; ++i) values.push_back(reader.readShort());
            // A row is stored once it is complete. With three rows and a failure inside the
            // second, the first is filled, and the second and third are empty.
            row = std::move(values);
        }
    } catch (const std::exception&) {
        // The rows read so far stay; the later ones stay empty.
    }
    return table;
}

void DataVersionMessages::readDataUpdate(ByteReader& reader, bool save) {
    GS::dataVersion = reader.readByte();
    if (!save) return;
    // The message has no names for its blocks, so this order has to match the order in which they
    // are sent. A missing block throws, while those before it have already been stored.
    for (const char* key : {"VL_dart", "VL_arrow", "VL_effect", "VL_image", "VL_part", "VL_skill"}) {
        const auto block = TextFormat::readByteArrayFrom(reader);
        if (!block) throw ReadError("data block cut short");
        RecordStore::saveBytes(key, *block);
    }
    RecordStore::deleteRecord("VLdata");
}

// ---- Sub-command 10: the tile grid of the map being entered

void DataVersionMessages::readTileGrid(ByteReader& reader) {
    // Map entry takes two messages: the one kept by the dispatcher describes the map, and this one
    // brings its tiles. The grid is installed first, then the kept message is loaded from its own
    // reader.
    auto dispatcher = MessageDispatcher::getInstance();
    const MessagePtr kept = dispatcher->pendingMapMessage;
    // Without a kept map message there is no map to complete: nothing changes.
    if (!kept || !kept->reader) return;
    try {
        Char::isLoadingMap = true;
        MainCanvas::isLoadingMap = true;
        TileMap::tiles.clear();
        TileMap::typeFlags.clear();
        SysUtil::freeMemory();
        const int32_t width = readCount(reader.readByte());
        const int32_t height = readCount(reader.readByte());
        // One unsigned byte follows per tile, so a map of 30 by 20 needs 600. Two signed bytes
        // give at most 127 * 127 = 16129, which fits an int. The grid is filled locally, so a
        // partly read one is not installed, though the former tiles are already gone.
        std::vector<int32_t> tiles(static_cast<size_t>(width * height));
        for (auto& tile : tiles) tile = reader.readUnsignedByte();
        TileMap::width = width;
        TileMap::height = height;
        // Sized to the new grid with all flags at zero before loadMapInfo runs.
        TileMap::typeFlags.assign(tiles.size(), 0);
        TileMap::tiles = std::move(tiles);
        MessageDispatcher::loadMapInfo(kept);
        try {
            // Continues where loadMapInfo stopped in the kept message. The inner try confines a
            // missing byte to this step, and the flag then keeps its former value.
            TileMap::darkFlag = kept->reader->readByte() != 0;
        } catch (const std::exception&) {
            // No dark flag follows the map body.
        }
    } catch (const std::exception&) {
        // The kept message is forgotten all the same.
    }
    // Reached after success and failure alike, so a kept message is used for one grid at most.
    kept->cleanup();
    dispatcher->pendingMapMessage = nullptr;
}

// ---- The notices

void DataVersionMessages::openTwoFieldScreen(ByteReader& /*reader*/) {
    TwoFieldScreen::getInstance()->switchToMe();
}

void DataVersionMessages::clearTaskItems(ByteReader& /*reader*/) {
    Char::getOwnCharacter()->clearTaskItems();
}

void DataVersionMessages::askForNewName(ByteReader& reader) {
    const int32_t id = reader.readInt();
    MainCanvas::isLoadingMap = false;
    MainCanvas::endDialog();
    // The loading state and the dialog have been ended by now even if there is no popup to show.
    if (!MainCanvas::inputPopup) return;
    // The id travels with the command as a shared value, because this function has returned by the
    // time the player confirms.
    auto ok = std::make_shared<Command>(TextTable::okCaption, MainCanvas::instance.lock(), kRenameAction,
                                        std::make_shared<int32_t>(id));
    MainCanvas::inputPopup->show(TextTable::characterRenameText, std::move(ok), 0);
}

void DataVersionMessages::readPkPoints(ByteReader& reader) {
    const int8_t points = reader.readByte();
    Char::getOwnCharacter()->pkPoints = points;
    if (GS::infoBar) GS::infoBar->addInfo(TextTable::pkPointText + " " + std::to_string(points), 0);
}

void DataVersionMessages::resetForNotice(ByteReader& reader) {
    // Read first, so a text that cannot be read leaves the screen and the dialog as they are.
    const std::string text = reader.readUTF();
    MainCanvas::endDialog();
    GS::getInstance()->resetScreenState();
    if (GS::infoBar) GS::infoBar->addInfo(text, 0);
}

void DataVersionMessages::keepServerValue(ByteReader& reader) {
    GS::serverValue = reader.readByte();
}
