#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The kind of a timed status effect.
struct TimedEffectTemplate {
    int8_t type = 0;
};

// A timed status effect a character's info carries. No game data carries the timed-effect kinds, so
// the template table stays empty and a timed effect has no template and no type.
class TimedEffect {
  public:
    // Length arrives in ms and is kept in seconds; an unknown template id leaves none.
    TimedEffect(int32_t templateId, int32_t timeStart, int32_t timeLenght, int16_t param)
        : timeStart(timeStart), length(timeLenght / 1000), param(param) {
        if (templateId >= 0 && static_cast<size_t>(templateId) < templates.size())
            template_ = templates[templateId];
    }

    std::shared_ptr<TimedEffectTemplate> template_;
    int32_t timeStart;
    int32_t length;
    int16_t param;

    // The template's type; none without a template, which matches no type the character acts on.
    std::optional<int8_t> type() const {
        return template_ ? std::optional<int8_t>(template_->type) : std::nullopt;
    }

    static inline std::vector<std::shared_ptr<TimedEffectTemplate>> templates;
};
using TimedEffectPtr = std::shared_ptr<TimedEffect>;
