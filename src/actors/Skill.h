#pragma once
#include <memory>

// One skill of my character. Stub: what the skill slots hold; the skills' work completes it.
class Skill {};
using SkillPtr = std::shared_ptr<Skill>;
