#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ClanInfo.h"
#include "actors/Item.h"
#include "actors/MapObject.h"
#include "actors/MoveStep.h"
#include "app/Command.h"
#include "foundation/ObjectList.h"
#include "foundation/SoundEffects.h"
#include "foundation/Wrapping.h"

class Arrow;
class AttackTarget;
class CharClass;
class ChatBubble;
class ChatPopup;
class DrawContext;
class Effect;
class EffectTemplate;
class FrameRect;
class FrameStrip;
class HomingDart;
class ItemTime;
class MapItem;
class Mob;
class Npc;
class NpcTextBubble;
class Picture;
class QuestEntry;
class Skill;
class SkillPaint;
class SkillTemplate;
class Task;
class TaskRecord;
class TimedEffect;
class Waypoint;

class Char;
using CharPtr = std::shared_ptr<Char>;

// One character on the map: my own, another player, my disciple, or (through its subclasses) an NPC.
// One vocabulary of fields for everything that touches a character.
class Char : public MapObject, public std::enable_shared_from_this<Char> {
  public:
    Char();
    ~Char() override = default;
    // Two fields share the storage of others, so a copy would point into its source.
    Char(const Char&) = delete;
    Char& operator=(const Char&) = delete;

    // ---- Identity and membership
    // My disciple carries the negated id of its master.
    int32_t id = 0;
    // A leading "$" or "#" marks a special name.
    std::string name;
    // Race 0, 1 or 2.
    int32_t planet = 0;
    bool isMe = false;
    bool isCameraTarget = false;
    std::shared_ptr<CharClass> charClass;
    // 3 and 4 are the team types.
    int8_t typePk = 0;
    int8_t pkPoints = 0;
    int8_t flagId = 0;
    int32_t flagIconId = 0;
    // -2 switches on the special aura; -100 exempts from the death flight.
    int32_t clanId = 0;
    // My own clan; none without a clan.
    ClanInfoPtr clan;
    // 0 leader, 1 co-leader, 2 member.
    int8_t clanRole = 0;
    // Negative is none.
    int32_t fightPartnerId = -9999, duelPartnerId = -9999;
    int32_t fullInfoByte = 0;
    bool hasDisciple = true;

    // ---- Position, motion and size
    // The point under the feet, in map pixels.
    int32_t cx = 24, cy = 24;
    int32_t vx = 0, vy = 0;
    // 1 facing right, -1 left.
    int32_t dir = 1;
    int32_t speed = 4;
    int32_t state = 6;
    // Pose index 0 to 32.
    int32_t frame = 0;
    int32_t stateTimer = 0;
    int32_t targetX = 0, targetY = 0;
    int32_t runSpeedBonus = 0;
    int32_t flyStartY = 0;
    int32_t hoverFrames = 0;
    int32_t idleFrames = 0;
    int32_t bobCounter = 0, bobOffset = 0;
    bool bobDown = false;
    int32_t companionSide = 0;
    int32_t tickCounter100 = 0;
    int32_t hopSpeed = 0;
    bool hopDone = false;
    bool flyAfterJump = false;
    bool touchHold = false, touchHoldAlt = false;
    // The point the character walks to.
    std::optional<MoveStep> moveStep;
    ObjectList<MoveStep> moveSteps;
    int32_t stateBeforeMove = 0;
    int16_t pendingMoveX = 0, pendingMoveY = 0;
    std::optional<std::array<int16_t, 3>> teleportIn;
    bool teleportPending = false;
    int32_t teleportCounter = 0;
    int16_t teleportX = 0, teleportY = 0;
    int8_t teleportKind = 0;
    // The position, facing and state of the last move sent; written only by the move request.
    int32_t lastSentX = 0, lastSentY = 0;
    int32_t lastSentDir = 1, lastSentState = 5;
    bool isMoveLocked = false;
    int64_t lastSyncTime = 0;
    int16_t mapEntryX = 0, mapEntryY = 0;
    // Recomputed by every body paint.
    int32_t width = 22, height = 32;
    int32_t halfWidth = 11, halfHeight = 16;
    int32_t groundX = 0, groundY = 0;
    bool hasShadow = true;
    bool isPulledUp = false;
    // The command performed when a walk ends.
    CommandPtr pendingCommand;

    // ---- Life and visibility
    bool isHidden = false;
    bool isHeldInPlace = false;
    bool isUpdateSuspended = false;
    // Arriving by transport ship.
    bool isTeleportHidden = false;
    bool isLeavingMap = false;
    bool fusionHold = false;
    int32_t fusionHoldFrames = 0;
    bool isInvisible = false;

    // ---- Stats and money
    int32_t hp = 0, maxHp = 0;
    int32_t mp = 0, maxMp = 0;
    int32_t hpShown = 0;
    int32_t mpPercent = 100;
    int32_t hpSync = 0;
    int32_t hpRegen = 0, mpRegen = 0;
    int32_t damage = 0, defense = 0;
    int32_t critical = 0;
    int64_t power = 0;
    // 14 and above show a power aura.
    int32_t powerLevel = 0;
    // Progress inside the level in 1/100 percent.
    int64_t powerLevelPercent = 0;
    std::vector<std::string> powerLevelNames;
    int64_t potential = 0;
    int64_t activePoints = 0;
    int32_t stamina = 0;
    int16_t maxStamina = 0;
    int32_t baseHp = 0, baseMp = 0, baseDamage = 0;
    int32_t baseDefense = 0;
    int32_t baseCritical = 0;
    int8_t hpPerPoint = 0, mpPerPoint = 0, damagePerPoint = 0;
    int16_t pointCost = 0;
    // What one addition of armour and critical raises them by; 0 until a message fills them.
    int8_t armorPerAdd = 0, critPerAdd = 0;
    // The school value and the class record's join flag: school 9 before joining gets no quest.
    int32_t school = 0;
    bool hasJoinedClass = true;
    int64_t gold = 0;
    int32_t gems = 0, rubies = 0;
    std::string goldText, gemsText, rubiesText;
    int32_t goldPending = 0;
    int32_t topRank = 0;
    int32_t storedValueA = 0, storedValueB = 0;

    // ---- Looks
    int32_t head = 0, body = 0, leg = 0;
    // Back item id; negative is none.
    int32_t bag = 0;
    // -1 draws the head part instead.
    int32_t headIcon = -1;
    int32_t savedHead = -1, savedBody = -1, savedLeg = -1, savedBag = -1;
    bool isTransformed = false;
    // 1 is the monkey form.
    int8_t transformKind = 0;
    int16_t hatId = -1;
    int16_t auraId = -1;
    int16_t setEffectId = -1;
    // Below 30000 a built-in mount, else a server mount.
    int16_t mountId = 0;
    bool hasMount = false, mountShown = false, isDragonMount = false, isSpriteMount = false;
    int32_t mountVariant = 0, mountKind = 0;
    int32_t mountX = 0, mountY = 0, mountOffsetX = 0, mountOffsetY = 0;
    int32_t mountTransform = 0, mountStep = 0, mountTick = 0;
    bool mountArriving = false, mountLeaving = false;
    int32_t mountAux = 0, mountStepLength = 0, mountLiftX = 0, mountDrift = 0;
    int32_t spriteMountFrame = 0, spriteMountStep = 0;
    std::array<int8_t, 8> mountFrames{};
    std::array<int32_t, 15> spriteMountFrames{};
    std::string mountPrefix = "mount_", auraPrefix = "aura_", setEffectPrefix = "set_eff_";
    std::string hatBackPrefix = "hat_sau_", hatFrontPrefix = "hat_truoc_", hatSidePrefix = "ngang_";
    std::shared_ptr<FrameStrip> hatBackStrip, hatFrontStrip, hatBackStripSide, hatFrontStripSide;
    std::shared_ptr<FrameStrip> setEffectBack, setEffectFront;
    bool showName = true;
    bool isDollarName = false, isHashName = false;
    int32_t ghostX = 0, ghostY = 0, ghostFrames = 0;
    ObjectList<Effect> effects{"vEff"};
    std::shared_ptr<ChatPopup> follower;
    std::shared_ptr<ChatBubble> chatBubble;
    int64_t auraHideUntil = 0;
    int32_t auraFrame = 0;
    bool dustPending1 = false, dustPending2 = false;
    bool specialAura = false;
    int32_t redEyeStep = 0;
    int64_t redEyeTime = 0;
    // The blink sequence in use; the two blinks differ in length.
    std::vector<int32_t> redEyeFrames;
    std::array<int32_t, 34> blinkFramesA{};
    std::array<int32_t, 23> blinkFramesB{};
    int32_t headAnimTick = 0;
    int32_t bagAnimTick = 0;
    bool showMark290 = false;
    std::array<int16_t, 4> hatSlots{};

    // ---- Items, skills, task
    // A null slot is empty.
    std::vector<ItemPtr> bagItems, boxItems, bodyItems;
    std::vector<std::vector<ItemPtr>> shopTabs;
    ObjectList<Skill> skills;
    ObjectList<Skill> skillBar;
    std::shared_ptr<Skill> currentSkill;
    // The disciple's skills; a slot not open yet holds a skill carrying only its text.
    std::vector<std::shared_ptr<Skill>> skillSlots;
    int8_t discipleMode = 0;
    std::string discipleText;
    // None without a task.
    std::shared_ptr<Task> task;
    std::vector<std::shared_ptr<QuestEntry>> achievements;
    std::vector<std::vector<std::string>> intrinsicTexts;
    std::vector<std::vector<int16_t>> intrinsicIds;
    // Flying costs mana once the first tasks are done.
    bool tutorialDone = true;
    int32_t avatar = 0;
    ObjectList<TaskRecord> taskMarks;

    // ---- Skill animation, attack and projectiles
    std::shared_ptr<SkillPaint> skillPaint;
    std::shared_ptr<SkillPaint> skillPaintData;
    int32_t skillPaintVariant = 0;
    int32_t skillFrame = 0;
    std::shared_ptr<EffectTemplate> skillEffectA, skillEffectB, skillEffectC;
    int32_t skillEffectAIndex = 0, skillEffectADx = 0, skillEffectADy = 0;
    int32_t skillEffectBIndex = 0, skillEffectBDx = 0, skillEffectBDy = 0;
    int32_t skillEffectCIndex = 0, skillEffectCDx = 0, skillEffectCDy = 0;
    std::shared_ptr<EffectTemplate> skillFxA, skillFxB;
    int32_t skillFxIndexA = -1, skillFxIndexB = -1;
    std::vector<std::shared_ptr<AttackTarget>> attackTargets;
    std::vector<std::shared_ptr<Mob>> attackMobs;
    std::vector<CharPtr> attackChars;
    std::shared_ptr<Arrow> arrow;
    std::shared_ptr<HomingDart> homingDart;
    bool isCasting = false, isCharging = false, isChargeB = false;
    bool chargeFlag = false;
    int32_t chargeBCounter = 0;
    bool isAirSkill = false;
    bool attackSent = false;
    int32_t chargeDuration = 0;
    int64_t chargeStart = 0, chargeNow = 0;
    int32_t chargeCounter = 0;
    // A meditation counts its ticks in the charge counter.
    int32_t& meditationCounter = chargeCounter;
    // The clock of the last regeneration step lives in the charge start.
    int64_t& regenTick = chargeStart;
    int32_t chargeSkillPaintId = 0;
    // A teleport skill was used: no move request until the next teleport.
    bool noMoveSend = false;

    // Blocks the assistant's actions while set.
    bool isBusy = false;

    // ---- Focus
    std::shared_ptr<Mob> mobFocus;
    // The NPC my character talks to, or none.
    std::shared_ptr<Npc> npcFocus;
    CharPtr charFocus;
    std::shared_ptr<MapItem> itemFocus;
    ObjectList<MapObject> focusList;
    int32_t autoFocusPause = 0;
    int32_t focusMark = 0;
    CommandPtr menuButton;

    // ---- Statuses
    ObjectList<TimedEffect> timedEffects;
    bool isStunned = false;
    int64_t stunStarted = 0;
    int32_t stunSeconds = 0;
    int64_t stunTick = 0;
    bool hasShield = false;
    std::shared_ptr<Effect> shieldEffect;
    int64_t shieldStarted = 0;
    int32_t shieldSeconds = 0;
    int64_t shieldTick = 0;
    bool isHypnotised = false;
    int64_t hypnosisStarted = 0;
    int32_t hypnosisSeconds = 0;
    int64_t hypnosisTick = 0;
    bool isMeditating = false;
    bool hasWhistle = false;
    int32_t whistleSeconds = 0;
    int64_t whistleTick = 0;
    int64_t monkeyStarted = 0;
    int32_t monkeySeconds = 0;
    int64_t monkeyTick = 0;
    bool carriesMapBall = false;
    int32_t mapBallSeconds = 0;
    int64_t mapBallTick = 0;
    bool isSuspended = false;
    int32_t suspendSeconds = 0;
    int64_t suspendTick = 0, suspendStart = 0;
    bool isRegenerating = false;
    bool isBinding = false;
    CharPtr bindTargetChar;
    std::shared_ptr<Mob> bindTargetMob;
    // Used as a flag: bound by another character or a monster.
    int32_t isBound = 0;
    int64_t boundStarted = 0;
    int32_t boundSeconds = 0;
    int64_t boundTick = 0;
    bool hitHold = false;
    int32_t hitHoldFrames = 0;
    int8_t hurtFrames = 0;
    bool lastHitCrit = false, lastHitShown = false;
    int32_t lastHitDamage = 0;
    int32_t hpAfterHit = 0;
    int32_t damageTextMark = 0;
    bool deathDelayed = false;
    bool awaitingRevive = false;
    int8_t markTimer = 0;
    bool isFused = false;
    std::shared_ptr<Mob> summonedMob;
    int32_t summonTimer = 0;
    std::string titleText;
    int16_t titleA = 0, titleB = 0, titleSeconds = 0;
    int64_t titleStart = 0, titleLastTick = 0;

    // ---- What the play screen's movement keys read: the lifts of one jump, and whether flying is allowed.
    int32_t jumpCount = 0;
    bool canFly = true;

    // ---- Statics
    static constexpr int16_t serverMountBase = 30000;
    // Head 542 alternates with part 543, until the server's table replaces it.
    static inline const std::vector<std::vector<int32_t>> defaultAnimatedHeads{{542, 543}};
    static inline std::vector<std::vector<int32_t>> animatedHeads{defaultAnimatedHeads};
    static inline std::array<std::shared_ptr<Picture>, 2> blinkPictures{};
    static inline std::array<std::shared_ptr<Picture>, 8> mountPictures{};
    static inline std::shared_ptr<Picture> dragonPicture, dragonWingPicture;
    static inline std::shared_ptr<FrameStrip> redEyeStrip;
    // Special auras are painted; stored as the record "isPaintAura".
    static inline bool& isPaintAura = SoundEffects::isPaintAura;
    // The icon timers.
    static inline ObjectList<ItemTime> itemTimes;
    // The NPC text bubble of the focused NPC.
    static inline std::shared_ptr<NpcTextBubble> npcBubble;
    // An NPC talk or notice is open.
    static inline bool talkOpen = false;
    // Pairs of head id and its list icon.
    static inline std::vector<int16_t> headIconIds, headIconValues;
    // Set by every setFocus.
    static inline bool focusChanged = false;
    // While set the wait overlay shows.
    static inline std::atomic<bool> isLoadingMap{false};
    // A map exit request is out: no position is sent until the map changes. Set from assistant threads too.
    static inline std::atomic<bool> exitRequested{false};
    // While set, the play screen's direction and fire keys do nothing.
    static inline bool movementLocked = false;

    // My own character, made on first use.
    static CharPtr getOwnCharacter();
    static void clearOwnCharacter();
    // Sends my character's move unless a guard says not to; the move request's game side
    // (RequestSender::onCharMove).
    static void sendOwnMove();
    // My disciple, made on first use; not mine.
    static CharPtr getOwnDisciple();

    // ---- Map object
    int32_t getX() const override { return cx; }
    int32_t getY() const override { return cy; }
    int32_t getWidth() const override { return 24; }
    int32_t getHeight() const override { return 32; }
    void onTargeted() override {}
    bool isUntargetable() const override { return false; }
    // The whole character in its layers, in map coordinates.
    virtual void paint(DrawContext& g);
    // One game tick: timed states, orders, the state routine and what follows it.
    virtual void update();
    // The charge just ended, the toggled skill of template 8 is on, the skill of template 13 holds.
    bool chargeDone = false, toggleSkillOn = false, skill13Hold = false;
    std::shared_ptr<Effect> beamEffect;
    // A walk of my character reached its point: the pending command runs once.
    void runPendingCommand();
    // Resolves the current skill's hit on the focus: my attack request, or another character's pending
    // hits. Virtual so projectile tests can count the calls.
    virtual void sendAttack();
    // Read by the homing dart when it lands: a set impact flash turns its hit sound into the white
    // flash; the skill-released flag clears with the dart.
    bool impactFlash = false, skillReleased = false;

    // ---- Questions
    int32_t getTotalGems() const { return Wrapping::add(gems, rubies); }
    bool isInTeamType() const { return typePk == 3 || typePk == 4; }
    bool isUsingSkill10Or11() const;
    bool isCurrentSkillSupport() const;
    bool isCurrentSkillBuff() const;
    bool isSkillPaintInList() const;
    // The frames of the running skill animation for the current variant; null without one.
    const std::vector<FrameRect>* getCurrentSkillAnimation() const;
    std::shared_ptr<Skill> findSkillByTemplate(const std::shared_ptr<SkillTemplate>& t) const;
    bool hasFlagEntry(int8_t flag) const;
    int32_t getAvatarIcon() const;
    // The exit that holds me with both flags set / entering only; none otherwise.
    std::shared_ptr<Waypoint> isStandingOnWaypointA() const;
    std::shared_ptr<Waypoint> isStandingOnWaypointB() const;
    // The level name, "+" and the progress with two decimals, as "Name+12.05%".
    std::string getPowerLevelText() const;

    // ---- Changes
    void updatePowerLevel();
    void setFocus(const std::shared_ptr<MapObject>& target);
    // Clears every focus but one: 0 mob, 1 NPC, 2 character, 3 item; other values clear nothing.
    void clearFocus(int32_t keep);
    void clearNpcFocus();
    void stopAttackState();
    bool useHealItemFromBag();
    void resetDefaultBody();
    void setDefaultBodyPart();
    void setDefaultLegPart();
    void saveParts();
    void bindChar(const CharPtr& target);
    void bindMob(const std::shared_ptr<Mob>& target);
    void clearStun() { isStunned = false; }
    void clearShield();
    void clearHypnosis() { isHypnotised = false; }
    void clearWhistle() { hasWhistle = false; }
    void setTimedTitle(const std::string& t, int16_t a, int16_t b, int16_t seconds);
    void playHitShake();
    void addEffect(const std::shared_ptr<Effect>& e);
    // Kind -1 empties the list; any other kind removes the first effect with that id.
    void removeEffect(int32_t kind, int32_t id);
    // Refreshes the hints of my task's current step; throws std::out_of_range when the step lies outside
    // its steps.
    static void updateTaskStep(bool showInfo);

    // ---- Moving, dying and teleporting: each only sets fields, the update carries them out.
    // Queues a step toward (x, y); kind 1, or a point far away, jumps there at once.
    void moveTo(int32_t x, int32_t y, int32_t kind);
    // An afterimage at (x, y) for that many ticks.
    void setMoveSnapshot(int32_t x, int32_t y, int32_t ticks);
    // My character flies to (x, y), or slides there at the same height.
    void startFlyTo(int32_t x, int32_t y);
    // The character dies and is thrown toward (x, y), where it will lie.
    void stopAndStand(int16_t x, int16_t y);
    // The next update starts the death flight toward (x, y); (0, 0) is none.
    void setPendingMove(int16_t x, int16_t y);
    // The next update places the character at (x, y) with a teleport effect.
    void startTeleportOut(int16_t x, int16_t y, int8_t kind);
    void revive();
    void vanishWithEffect();
    void appearWithEffect();
    // The entrance under the feet, or none.
    std::shared_ptr<Waypoint> findWaypointAtFeet() const;
    bool isAtMapExit() const;
    void startHover();
    void checkHoverBelow();
    void findGroundBelow();
    // 1 landing, 2 walking, 3 taking off.
    void spawnLandingDust(int32_t kind);
    float stepSoundVolume() const;
    void markGroundUnderFeet();
    // Maps 85 to 91 carry the map ball.
    static bool isInBallMaps();

    // ---- Damage, timed states and binds
    void takeDamage(int32_t hpLoss, int32_t mpLoss, bool isCrit, bool showAlways);
    // Ends the bind this character casts, or else the one it suffers.
    void clearBindState();
    void clearAllBinds();
    // Ends the fusion hold.
    void clearHoldFlags();

    // ---- Skill use, skill animation, charging and regeneration by skill
    // My character uses its current skill (the in-air frames off the ground).
    void useCurrentSkill();
    // Cool-down, mana and the status-only skills for my character; then the animation starts.
    void useSkill(const std::shared_ptr<SkillPaint>& animation, int32_t inAir);
    // Starts an animation (a few ids pick a random level of their row); any character.
    void setAutoSkillPaint(const std::shared_ptr<SkillPaint>& animation, int32_t inAir);
    // The fire key of the two charge skills.
    void doSkillKey();
    // true: charging; false: the rising kind.
    void startCharge(bool on);
    // Paints one animation frame and advances it: the animation moves one frame per paint.
    void useSkillAnimation(DrawContext& g);
    void stepSkillAnimation();
    void playSkillSounds();
    void advanceHitEffects();
    void updateCharging();
    void updateRising();
    void updateSkillRegen();

    // ---- Targeting, the focus list and the player menu button
    void autoFocus();
    // The focus key: the next thing on screen after the current focus.
    void rebuildFocusList();
    // Whether my character may hit other with its current skill.
    bool canAttackChar(const CharPtr& other) const;
    bool isFocusingAttackable() const;
    // Maps where a duel link alone allows no attack.
    static bool isPartnerIgnoredMap();
    bool isOutOfCameraX() const;
    // The pick-up key: the closest item within 48 px when none is focused.
    void pickNearestItem();
    void updateMenuButton();

    // ---- What NPCs and effect-drawn characters draw and move by.
    // Snapped to the ground below on every update.
    bool standOnGround = false;
    // Height of the name label above the feet.
    int32_t nameLift = 32;
    // Vertical paint offset.
    int32_t flyOffset = 0;
    // Held by a grab.
    bool held = false;
    // Per pose: head, leg, body and an undrawn row, each {part frame index, dx, dy}.
    static const std::array<std::array<std::array<int32_t, 3>, 4>, 33> poseTable;

    // ---- Painting: body, hats, mount, auras, name, gauge and shadow
    static const std::array<std::array<int32_t, 2>, 32> hatOffsets;
    // The body alone at (x, y) facing dir (1 right) in pose `frame`; withBag false leaves out the back item.
    void paintBody(DrawContext& g, int32_t x, int32_t y, int32_t dir, int32_t frame, bool withBag);
    void paintShadow(DrawContext& g) const;
    // The 9 x 6 HP gauge centred on (x, y).
    void paintHpBar(DrawContext& g, int32_t x, int32_t y) const;
    void paintMountFront(DrawContext& g);
    // The head of pose 0 alone, anchored at its bottom left.
    void paintHeadAt(DrawContext& g, int32_t x, int32_t y, int32_t transform) const;
    // The head of pose 0 alone, centred on its right edge.
    void paintHeadPose(DrawContext& g, int32_t x, int32_t y, bool flip) const;
    // The back item drawn from its small-image ids; animate false is the still preview.
    void paintBackItem(DrawContext& g, const std::vector<int16_t>& ids, int32_t x, int32_t y, int32_t dir,
                       bool animate);
    void paintStateIcon(DrawContext& g, const std::vector<int16_t>& ids, int32_t x, int32_t y, int32_t dir,
                        bool animate) {
        paintBackItem(g, ids, x, y, dir, animate);
    }
    // Inside the camera's rows and columns, not mid-teleport or held in a fusion.
    bool isVisibleInCamera() const;
    static bool isOnScreen(const Char& c);
    // Whether any pose draws that small image with the current head, leg or body.
    bool hasPoseHit(int32_t pictureId) const;

    // ---- Chat bubble, fusion, mount, auras, companions and item lists
    // Shows the text in the bubble; my disciple's words may make my character eat a bean or attack.
    void addChatBubble(const std::string& text);
    // Fusion with the disciple.
    void setFlagMode(int8_t mode);
    // Sets each part that is not -1.
    void setParts(int32_t newHead, int32_t newBody, int32_t newLeg, int32_t newBag);
    // Puts back each saved part that is not -1 and forgets it.
    void restoreParts();
    // Merges equal chest items and packs the chest toward its start.
    void boxSort();
    // My character drops its task and the task items of its bag.
    void clearTaskItems();
    std::shared_ptr<Effect> findEffect(int32_t effectId) const;
    void onFrameHook() {}
    void updateMount();
    void checkMountCall();
    void startMountArrival(int32_t aux, int32_t facing, int32_t kind);
    // Whether a mount item is worn; sets the mount kind flags from it.
    bool findWornMount();
    void updatePowerAura();
    void updateNameOverlap();
    void updateBlink();
    void updateAnimatedHead();
    void followSummonedMob();
    // Worn mount parts from this id on are server mounts.
    static constexpr int32_t customMountBase = serverMountBase;
    // The built-in mount pictures are loaded on the first mount paint.
    static inline bool mountPicturesLoaded = false;
    // The hat and set-effect ids the cached strips were made for.
    int32_t hatStripsOf = -1, setEffectStripsOf = -1;

    // On map 128 only the head is painted, under the tiles.
    bool headOnly = false;

  private:
    std::shared_ptr<Waypoint> standingOn(bool offline) const;
    // The walk over the waypoints stops at a hidden bubble once every waypoint has one.
    static bool isWaypointBubbleHidden(size_t index);

    // Painting steps.
    const class PartTemplate* partOf(int32_t partId) const;
    int32_t animatedHeadPart() const;
    void paintBodyLayer(DrawContext& g);
    void paintBindLine(DrawContext& g) const;
    void paintEffects(DrawContext& g, int32_t layer) const;
    void paintAfterimage(DrawContext& g);
    void paintHitMarks(DrawContext& g) const;
    void paintNameAndGauge(DrawContext& g);
    void paintFlag(DrawContext& g) const;
    void paintHat(DrawContext& g, bool front, int32_t x, int32_t line, int32_t facing, int32_t pose);
    void paintMountBack(DrawContext& g);
    bool mountInView() const;
    void paintSpriteMount(DrawContext& g);
    void paintPowerAuraBack(DrawContext& g) const;
    void paintPowerAuraFront(DrawContext& g);
    void paintServerAura(DrawContext& g, bool front);
    void paintSetEffect(DrawContext& g, bool front);
    bool auraShown() const;
    bool serverAuraShown() const;
    // False (and the auras hide for a while) when the character is not standing.
    bool checkAuraHide();
    void runAuraDust();
    void paintRedEye(DrawContext& g, int32_t x, int32_t y, int32_t transform, int32_t anchor) const;
    void paintBlink(DrawContext& g, int32_t x, int32_t y, int32_t s, int32_t pose) const;
    void paintDeadBody(DrawContext& g, int32_t x, int32_t y, int32_t transform, int32_t pose);
    bool skillAnimationRuns() const;
    static void loadMountPictures();
    void paintBuiltInMount(DrawContext& g, const std::shared_ptr<Picture>& picture, int32_t w, int32_t h) const;
    void paintMountKind(DrawContext& g, bool front) const;
    void paintServerMount(DrawContext& g, bool front) const;
    void bringMount();
    void rideMount();

    // Tile flags the motion tests.
    static constexpr int32_t kGround = 2, kWallRight = 4, kWallLeft = 8, kWater = 64;
    static constexpr int32_t kPressed = 512, kSinks = 1024, kCeiling = 8192;

    // Steps of the update, in their order.
    void updateFollower();
    void updateShownHp();
    void updateTitle();
    void updateTimedStates();
    void updateMapBall();
    void finishTeleport();
    void updateServerHold();
    void updateMeditation();
    void countCharge();
    void updateNormal();
    // False when a bind, stun, hypnosis or casting keeps the character in place this tick.
    bool updateBinds();
    void updateRegeneration();
    void updateCameraTarget();
    void updateAfterState();
    void updateTeleportIn();
    void updatePulledUp();
    void checkBind();

    // Skill helpers (CharSkills.cpp, CharCharge.cpp).
    bool isUseRefusedForMe();
    // False when the status-only skill ends the use here.
    bool applySkillTemplate();
    void takeSkillMana();
    std::shared_ptr<SkillPaint> substituteAnimation(const std::shared_ptr<SkillPaint>& animation);
    void jumpOntoTarget();
    void clearSkillEffects();
    void endSkillAnimation(bool dropFocus);
    void startFrameEffects(const FrameRect& f);
    void launchProjectile(const FrameRect& f);
    void launchHomingDart(const FrameRect& f);
    void landSkillHit(size_t frameCount);
    void turnToTarget();
    void sendMyAttack();
    void takeServerTargets();
    void hitTarget(AttackTarget& target);
    void advanceServerEffects();
    void releaseCharge();
    int32_t currentSkillTemplateId() const;
    std::shared_ptr<SkillPaint> currentSkillPaint() const;

    // Targeting helpers (CharTargeting.cpp).
    bool isBusyAttacking() const;
    bool keepsFocusOnScreen();
    // Fills the focus list; the position after the current focus.
    int32_t addFocusCandidates();
    bool menuButtonAllowed() const;

    // My character's orders and the queued steps of the others.
    // False when a map exit request ends this tick.
    bool updateMyOrders();
    // Asks for the map exit when my character stands in one; whether it did.
    bool tryMapExit();
    void followWalkTarget();
    void reachWalkTarget();
    void updateQueuedSteps();
    void easeTowardStep(const MoveStep& step);
    void takeNextStep();
    void flyToStep(const MoveStep& step);
    void leadCompanion();

    // The state routines.
    void runStateRoutine();
    void updateStand();
    void updateWalk();
    void updateJump();
    void updateFall();
    bool landFall();
    void updateDeadFly();
    void updateStill();
    void updateAutoJump();
    void updateFly();
    void updateFlyWall();
    void updateFlyLevel();
    void updateGlide();
    void updateFlyTo();
    // Moves a thrown body a quarter of the way per tick; true once it is on its point.
    bool stepThrown();

    // Motion helpers.
    bool onGround() const;
    bool wallAhead(int32_t y) const;
    void stop();
    void send();
    // The mana a move in the air costs, and the hold of the mana bar.
    void chargeFlight();
    void endHoldAndRegen();
    void dustBothSides() const;
    void wallSnap();
    void flightSwing();
    void steerToStep();
    void slowDownX();
};
