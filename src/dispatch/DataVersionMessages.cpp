#include "dispatch/DataVersionMessages.h"

#include <exception>
#include <stdexcept>

#include "actors/CharClass.h"
#include "actors/ItemOptionTemplate.h"
#include "actors/ItemTemplate.h"
#include "actors/Skill.h"
#include "actors/SkillOptionTemplate.h"
#include "actors/SkillRegistry.h"
#include "actors/SkillTemplate.h"
#include "actors/TemplateRegistry.h"
#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "foundation/ByteReader.h"
#include "net/NetMessage.h"
#include "play/GameScreen.h"

namespace {

constexpr int8_t kSkillGroup = 7;
constexpr int8_t kItemGroup = 8;
constexpr int8_t kOptionTemplatesPart = 0;
constexpr int8_t kAllItemTemplatesPart = 1;
constexpr int8_t kMoreItemTemplatesPart = 2;

int32_t checkedCount(int32_t count) {
    if (count < 0) throw std::out_of_range("negative count");
    return count;
}

// Narrow or short canvases wrap skill descriptions tighter.
int32_t descriptionWidth() {
    return MainCanvas::w == 128 || MainCanvas::h < 209 ? 100 : 130;
}

std::vector<std::string> descriptionLinesOf(const std::string& text) {
    const auto& font = BitmapFont::tahoma_7_green2;
    return font ? font->splitFontArray(text, descriptionWidth()) : std::vector<std::string>{text};
}

SkillPtr readSkill(ByteReader& reader, const SkillTemplatePtr& skillTemplate) {
    auto skill = std::make_shared<Skill>();
    skill->skillId = reader.readShort();
    skill->template_ = skillTemplate;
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

}  // namespace

void DataVersionMessages::messageNotMap(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t subCommand = reader.readByte();
    if (subCommand == kSkillGroup) readSkillTemplates(reader);
    if (subCommand == kItemGroup) readItemUpdate(reader);
}

void DataVersionMessages::readSkillTemplates(ByteReader& reader) {
    GameScreen::skillVersion = reader.readByte();
    const int32_t optionCount = checkedCount(reader.readByte());
    auto& optionTemplates = GameScreen::getInstance()->skillOptionTemplates;
    optionTemplates.clear();
    for (int32_t i = 0; i < optionCount; ++i) {
        auto option = std::make_shared<SkillOptionTemplate>();
        option->id = i;
        option->name = reader.readUTF();
        optionTemplates.push_back(std::move(option));
    }
    const int32_t classCount = checkedCount(reader.readByte());
    GameScreen::charClasses.assign(static_cast<size_t>(classCount), nullptr);
    for (int32_t i = 0; i < classCount; ++i) {
        auto charClass = std::make_shared<CharClass>();
        GameScreen::charClasses[static_cast<size_t>(i)] = charClass;
        charClass->classId = i;
        charClass->name = reader.readUTF();
        const int32_t templateCount = checkedCount(reader.readByte());
        for (int32_t t = 0; t < templateCount; ++t) {
            auto skillTemplate = std::make_shared<SkillTemplate>();
            charClass->skillTemplates.push_back(skillTemplate);
            readSkillTemplate(reader, *skillTemplate);
            const int32_t skillCount = checkedCount(reader.readByte());
            for (int32_t s = 0; s < skillCount; ++s) {
                auto skill = readSkill(reader, skillTemplate);
                skillTemplate->levels.push_back(skill);
                SkillRegistry::add(std::move(skill));
            }
        }
    }
}

void DataVersionMessages::readSkillTemplate(ByteReader& reader, SkillTemplate& skillTemplate) {
    skillTemplate.id = reader.readByte();
    skillTemplate.name = reader.readUTF();
    skillTemplate.maxLevel = reader.readByte();
    skillTemplate.manaCostKind = reader.readByte();
    skillTemplate.type = reader.readByte();
    skillTemplate.iconId = reader.readShort();
    skillTemplate.damageText = reader.readUTF();
    skillTemplate.descriptionLines = descriptionLinesOf(reader.readUTF());
}

void DataVersionMessages::readItemTemplates(ByteReader& reader, bool /*save*/) {
    GameScreen::itemVersion = reader.readByte();
    const int8_t part = reader.readByte();
    if (part == kOptionTemplatesPart) {
        const int32_t count = reader.readUnsignedByte();
        GameScreen::optionTemplates.clear();
        for (int32_t i = 0; i < count; ++i) {
            auto option = std::make_shared<ItemOptionTemplate>();
            option->id = i;
            option->name = reader.readUTF();
            option->type = reader.readByte();
            GameScreen::optionTemplates.push_back(std::move(option));
        }
    } else if (part == kAllItemTemplatesPart) {
        TemplateRegistry::clear();
        readItemTemplateRange(reader, 0, reader.readShort());
    } else if (part == kMoreItemTemplatesPart) {
        const int16_t first = reader.readShort();
        const int16_t end = reader.readShort();
        readItemTemplateRange(reader, first, end);
    }
}

void DataVersionMessages::readItemTemplateRange(ByteReader& reader, int32_t first, int32_t end) {
    for (int32_t id = first; id < end; ++id) {
        const int8_t type = reader.readByte();
        const int8_t gender = reader.readByte();
        std::string name = reader.readUTF();
        std::string description = reader.readUTF();
        const int8_t level = reader.readByte();
        const int32_t strRequire = reader.readInt();
        const int16_t iconID = reader.readShort();
        const int16_t part = reader.readShort();
        const bool isUpToUp = reader.readBool();
        TemplateRegistry::add(std::make_shared<ItemTemplate>(static_cast<int16_t>(id), type, gender,
                                                             std::move(name), std::move(description), level,
                                                             strRequire, iconID, part, isUpToUp));
    }
}

void DataVersionMessages::readItemUpdate(ByteReader& reader) {
    try {
        readItemTemplates(reader, true);
    } catch (const std::exception&) {
        // What was read stays.
    }
}
