#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/MapObject.h"
#include "actors/MobTemplate.h"
#include "foundation/ObjectList.h"
#include "foundation/Picture.h"

class Char;
class DrawContext;
class BigMob;
class BossMonster;
class GiantMob;
class TwoFormBoss;

// A monster on the current map. The server decides what it does (attacks, deaths, respawns, holds);
// between messages it animates itself and roams around its home point.
class Mob : public MapObject, public std::enable_shared_from_this<Mob> {
  public:
    static constexpr int32_t STATUS_ABSENT = 0, STATUS_DYING = 1, STATUS_STAND = 2, STATUS_ATTACK = 3,
                             STATUS_APPEAR = 4, STATUS_MOVE = 5, STATUS_DROP = 6, STATUS_HURT = 7;

    // A holder with every field at its default.
    Mob();
    Mob(int32_t mobId, bool isDisable, bool isDontMove, bool isFire, bool isIce, bool isWind,
        int32_t templateId, int32_t sys, int32_t hp, int8_t level, int32_t maxp, int16_t pointx,
        int16_t pointy, int8_t status, int8_t levelBoss);
    ~Mob() override = default;

    // ---- Templates and their sheets
    // Indexed by template id; filled by the game data.
    static inline std::vector<MobTemplatePtr> templates;
    // Template ids (decimal text) whose sheet loadData created; an id may repeat.
    static inline ObjectList<std::string> loadedTemplateIds;
    // Template ids (decimal text) used on the current map.
    static inline ObjectList<std::string> inUseTemplateIds;
    // The HP gauge cells, 9 x 6 each, stacked in rows; the top one for full hit points.
    static inline PicturePtr hpBarPicture;

    // ---- Identity
    // Index in the map's list; for a summoned monster its owner's id.
    int32_t mobId = 0;
    int32_t templateId = 0;
    int8_t level = 0;
    int32_t sys = 0;
    int8_t levelBoss = 0;
    bool isBig = false;
    // A summoned monster carries its owner's int id, which does not fit in one byte.
    bool isSummoned = false;

    // ---- Position
    int32_t x = 0, y = 0;
    int32_t xFirst = 0, yFirst = 0;
    int16_t pointx = 0, pointy = 0;
    int32_t dir = 1;
    int32_t vdir = 1;
    int32_t w = 0, h = 0;
    int32_t xSd = 0, ySd = 0;
    bool shadowSearching = false;
    int32_t shadowSteps = 0;
    int32_t flyOffset = 0;

    // ---- Life and animation
    int32_t hp = 0, maxHp = 0;
    int32_t status = 0;
    int32_t frame = 0;
    int32_t frameIndex = 0;
    std::vector<int32_t> standSeq, moveSeq, moveSmallSeq, attackSeq1, attackSeq2, hurtSeq;
    bool needFrameTable = true;

    // ---- Counters; their meaning depends on the status
    int32_t stateCounter = 0;
    int32_t stepCounter = 0;
    int32_t attackMode = 0;
    int32_t hurtTimer = 0;
    int32_t pauseTicks = 0;
    bool vanishNow = false;

    // ---- Combat
    std::weak_ptr<Char> targetChar;
    std::weak_ptr<Mob> targetMob;
    int32_t dame = 0, dameMp = 0;
    bool injurePending = true;
    // Attacking a monster that is not on the map: the attack stands until the server's hit lands.
    bool awaitsServerHit = false;
    std::weak_ptr<Char> injurer;
    bool isKilled = false;

    // ---- Holds
    int32_t tieSkillId = 0;
    bool isStunned = false;
    bool isHypnotised = false;
    bool isDazed = false;
    int32_t dazeSeconds = 0;
    int64_t dazeStampMillis = 0;
    bool bobUp = false;
    int32_t bobTicks = 0;

    // ---- Flags as sent
    bool isDisable = false, isDontMove = false, isFire = false, isIce = false, isWind = false;

    // ---- Display
    bool showShadow = true;
    bool showIcon = false;
    int16_t iconId = 0;
    bool isPointed = false;
    int32_t auraKind = 0;

    // ---- Read by the assistant
    int32_t deathCount = 0;
    int64_t lastDeathMillis = 0;

    // ---- Targeting
    int32_t getX() const override { return x; }
    int32_t getY() const override { return y; }
    int32_t getWidth() const override { return w; }
    int32_t getHeight() const override { return h; }
    // A walking monster stops for 50 ticks; any other is left as it is.
    void onTargeted() override;
    bool isUntargetable() const override { return status == STATUS_ABSENT || status == STATUS_DYING; }

    // ---- Per tick and paint
    virtual void update();
    virtual void paint(DrawContext& g);

    // ---- Operations
    // The template, or none for an id outside the table.
    MobTemplatePtr getTemplate() const;
    // Makes the template's sheet available: shared, else packaged, else asked of the server.
    void loadData();
    void setAttack(const std::shared_ptr<Char>& target);
    void setAttackMob(const std::shared_ptr<Mob>& target);
    // The server's hit landed at once: an attack waiting for it ends.
    void onHitLandedAtOnce();
    void setInjure();
    void startDie();
    void setIcon(int16_t id) { showIcon = true, iconId = id; }
    void clearIcon() { showIcon = false; }
    void clearTie() { tieSkillId = 0; }
    void clearStun() { isStunned = false; }
    void clearHypnosis() { isHypnotised = false; }
    static bool isSpecialKind(const std::shared_ptr<Mob>& mob);

    static std::shared_ptr<BossMonster> findBossMonster();
    static std::shared_ptr<TwoFormBoss> findTwoFormBoss();
    static std::shared_ptr<GiantMob> findGiantMob();
    static std::shared_ptr<BigMob> getBigMob(int8_t index);
    static bool isTemplateInUse(const std::string& key);
    // At ten loaded sheets or more, forgets every sheet.
    static void dropSheetsWhenFull();
    // After a map's monsters are made: forgets the sheets the new map does not use.
    static void dropUnusedSheets();

  protected:
    // Steps `frame` through a sequence; the last entry shows until the next step wraps.
    void nextFrame(const std::vector<int32_t>& seq);
    // The kinds' step: index first, then frame; an empty sequence leaves the frame.
    void stepKindFrame(const std::vector<int32_t>& seq);
    // seq[tick % length], or the current frame for an empty sequence.
    int32_t frameAtTick(const std::vector<int32_t>& seq) const;
    // Takes the server's frame rows once the template's sheet asks for them.
    void loadFrameTable();
    // The row of the template, or the default row.
    void applyTemplateSequences();
    // The drop toward the home point (status 6).
    void updateDrop();
    // Each target takes its damage, pairs up to the shorter list; targets gone take nothing. With an
    // effect id above 0, the effect shows on each.
    static void hitEach(const std::vector<std::weak_ptr<Char>>& targets, const std::vector<int32_t>& damages,
                        int32_t effectId);
    // The template's sheet takes its sequences from the server's frame table.
    bool isServerFramed() const;
    // Clips a shadow at (xSd, ySd) so that it does not hang over a ledge.
    static void clipToLedge(DrawContext& g, int32_t xSd, int32_t ySd);
    // The camera rectangle widened by the world offset.
    static void restoreCameraClip(DrawContext& g);
    // Draws a frame of the sheet at the monster's point under the world offset.
    void paintSheetFrame(DrawContext& g, const SpriteSheet& sheet) const;
    // The template's sheet, or none.
    SpriteSheetPtr sheetOfTemplate() const;

  private:
    void enterAttackState();
    void startAttack(int32_t tx, int32_t ty);
    void updateHolds();
    void launchChargeDarts();
    void applyPendingHit();
    void updateAura();
    void updateStatusStep();
    bool isHeld() const { return tieSkillId != 0 || isStunned || isHypnotised; }
    void updateStand();
    void updateMove();
    void moveFlyer(const MobTemplate& t, bool lowFlyer);
    void moveWalker(const MobTemplate& t);
    void updateAttack();
    void landAttackHit();
    void updateHurt();
    void endHurt();
    void updateDying();
    void vanish();
    void updateAppear();
    void updateDazeBob();
    void updateShadow();
    void showDazeFlicker();
    int32_t deathFling(int32_t scale) const;
    void paintShadow(DrawContext& g) const;
    void paintHpMark(DrawContext& g) const;
    bool isOnScreen() const;
};

using MobPtr = std::shared_ptr<Mob>;
