// KXHuman: the one scene object of every player character, non-player character and monster: its data (part
// tables, score record, route trail, status flags, labels, effect handles, models), its construction with the
// overhead labels, ResetState, the destructor, and SMobNameText, the name label that shows a monster's level.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/node_ref.h"
#include "field/guild_emblem.h"
#include "models/vector3.h"
#include "social/title_plate_panel.h"
#include "ui/s_panel.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"
#include "world/kx_object.h"

class KXButterFly;
class KXEffectBillBoard;
class KXEffectMeshRotate;
class KXFireEffect;
class KXShade;
class KXSkillMagicShield;
class SceneInterface;
class SkinnedModel;
struct CharacterRecord;

// The death motion and how long a dead non-own character stays in the scene before it is marked dead.
constexpr int32_t kDeathMotion = 11;
constexpr uint32_t kDeathShowMs = 5000;

// The object type code of every character (ResetState sets it).
constexpr int32_t kHumanTypeCode = 3;
// Server ids from this value on are non-players.
constexpr int32_t kFirstNonPlayerId = 1000;

constexpr int kHumanNameSize = 16;
constexpr int kHumanGuildNameSize = 26;
constexpr int kHumanTitleSize = 30;
constexpr int kHumanShopTitleSize = 24;
constexpr int kHumanRoutePoints = 48;
constexpr int kHumanAffects = 32;
constexpr int kHumanParts = 8;
constexpr int kHumanTargetIds = 13;
constexpr int kHumanAuraSlots = 7;
constexpr int kHumanAuraObjects = 4;
constexpr int kHumanShields = 5;
constexpr int kModelSizeEntries = 256;

// Width and height per model type; half the width times the scale is a character's radius, the height times
// the scale its head height. Filled with the start values at program start; the animation sound loader
// overwrites some types.
extern float ModelSizeTable[kModelSizeEntries][2];

// The program-wide count of live characters, and of characters destroyed without having been removed.
extern int32_t g_nLiveHumans;
extern int32_t g_nHumansDestroyedUnremoved;

#pragma pack(push, 1)
// The 48-byte score record, laid out as the status block of the CharacterRecord (its bytes 92..139).
struct HumanScore {
    int16_t m_nLevel; // shown plus 1
    uint8_t m_abyUnknown2[10];
    // Low four bits: merchant code (1..14 peaceful, 15 special); bit 0: the player flag read at creation;
    // high four bits: the facing direction 1..9 as on a numeric keypad.
    uint8_t m_byFlags;
    // Low four bits: the move-speed code (0 counts as 1, a code with bit 3 set as 7).
    uint8_t m_bySpeed;
    uint8_t m_abyUnknown14[2];
    int32_t m_nMaxHp;
    int32_t m_nMaxMp;
    int32_t m_nHp;
    int32_t m_nMp;
    uint8_t m_abyUnknown32[6];
    int16_t m_nSize; // the size value SetAnimationSpeed turns into m_fScale
    uint8_t m_abyUnknown40[6];
    int16_t m_nValue46;
};
static_assert(sizeof(HumanScore) == 48);
static_assert(offsetof(HumanScore, m_byFlags) == 12);
static_assert(offsetof(HumanScore, m_nMaxHp) == 16);
static_assert(offsetof(HumanScore, m_nHp) == 24);
static_assert(offsetof(HumanScore, m_nSize) == 38);
static_assert(offsetof(HumanScore, m_nValue46) == 46);

// One affect timer: type, a spare byte, flags, remaining time.
struct HumanAffectTimer {
    int8_t m_nType;
    uint8_t m_bySpare;
    uint16_t m_wFlags;
    int32_t m_nTime;
};
static_assert(sizeof(HumanAffectTimer) == 8);
#pragma pack(pop)

#pragma pack(push, 1)
// The appearance of a character in the creation and appearance messages: per equipment slot the low 12 bits
// of the item code and the refine tier in the high four bits.
struct AppearanceRecord {
    uint16_t m_awItems[20];
};
static_assert(sizeof(AppearanceRecord) == 40);
#pragma pack(pop)

// Two ints or two floats of the ground plane (x and z).
struct HumanCell {
    int32_t m_nX;
    int32_t m_nZ;
};
struct HumanPoint2 {
    float m_fX;
    float m_fZ;
};

class KXHuman;

// The name label: the base text, and for a monster that is a fight target its level ("Lv.%d") in the
// label's second sprite left of the name, coloured by the level difference.
class SMobNameText : public SText, public RefTarget {
public:
    SMobNameText(KXHuman* pOwner, int32_t nPicture, const char* szText, uint32_t dwTextColor, float fX, float fY,
                 float fWidth, float fHeight, uint8_t byBackground, uint32_t dwBackgroundColor, int32_t nStyle,
                 int32_t nAlignment);
    void Render(SpriteRenderList* pLists, float fParentX, float fParentY, int32_t nListIndex, int32_t nExtra) override;

    KXHuman* m_pOwner = nullptr; // not owned; the owner deletes the label
    int32_t m_nShownLevel = -1;
    uint32_t m_dwShownLevelColour = 0;
};

// Labels, bars and panels that a character owns while they sit in the scene's control container: the
// reference is cleared when the container deletes the control first.
template <class T> class HumanLabel : public T, public RefTarget {
public:
    using T::T;
};

class KXHuman : public KXObject, public RefTarget {
public:
    // pScene may be null; the labels are made only while a current scene exists.
    explicit KXHuman(SceneInterface* pScene = nullptr);
    ~KXHuman() override;

    // The virtual slots in their order (the ones not listed keep the base's behaviour).
    int OnPacketEvent(int32_t nType, const uint8_t* pMessage) override;
    int OnCharEvent(int32_t nChar, uint32_t uFlags) override;
    // Ends the death show after kDeathShowMs of game time (the own character stays).
    int FrameUpdate(uint32_t uTime) override;
    int Draw() override;
    int32_t UpdateVisibility() override;
    int32_t HitTest() override;

    // Motion, route, label and status fields back to their defaults.
    void ResetState();

    // The character dies: motion 11, the dead flag, and the node is marked dead once the death show is over.
    // The player's own death is stamped into the field scene; an area boss stops being one.
    virtual void Die();
    // 0, 1 or 2 from the own character record whatever character it is asked of: 0 when the face item's
    // second effect value is 0, else 2 when bit 30 of the learned-skill mask is set, else 1.
    int32_t GetEvolutionTier() const;
    // Merchant code 1..14 in the score flags, or one of the peaceful NPC look codes.
    bool IsPeacefulNpc() const;
    bool IsRemoved() const { return m_dwRemoveTime != 0; }
    void SetAffect29Flag(int32_t bFlag);
    // The character the pending skill effect aims at: looked up by its server id when it fires, null when
    // that id names no live character.
    // test seam: lets tests read the skill effect's target
    KXHuman* GetSkillFxTarget() const;

    // Labels and bars.
    void DrawNamePlate(int32_t nMode);
    void ShowTitleLabels(int32_t bShow);
    void SetChatBubble(const char* szText);
    void HideLabels();

    // Lookup rules of the character.
    void SetExtraMountParts(int32_t nLevel);
    int32_t SetCostumeItem(int32_t nLookCode, bool bForce);
    void GetCostumePart(int16_t asPart[16]) const;
    int32_t GetChatBubbleSize(const char* szText, int32_t* pnHeight) const;

    // --- frame update, movement along the route, hit display, death, removal, hover ---
    // Start heading for a route point: target yaw, the short way round, the segment start.
    void BeginRouteSegment(HumanPoint2 vPoint);
    // The height the character is drawn at this frame (gliding kinds approach the ground gradually).
    float ComputeDisplayHeight();
    // A change of HP: flinch and flash for a heavy hit, the character's bars, the HUD for the own one.
    void ShowHpChange(int32_t nDamage, int32_t nUnused1, int32_t nUnused2);
    // Out of play at once: every reference to it cleared, its effects marked dead; deleted 10 s later.
    void Remove();
    bool IsGiantBody() const;
    // Work of other topics that the frame update calls, each defined with its topic (virtual: the frame tests
    // count the calls).
    virtual void ApplyPendingSceneState(uint32_t uNow);
    virtual void UpdateFrameEffects(uint32_t uNow);
    virtual void UpdateMinimapDot();
    virtual void UpdateLandingAndSound(uint32_t uNow);
    // The ground kind under the character after the shadow and ground marks are refreshed.
    virtual int32_t UpdateGroundEffects(uint32_t uNow);
    virtual void SpawnSkillEffects(uint32_t uNow);
    virtual void UpdateMotionEffects(int32_t nGroundKind);
    virtual void PlaceOverheadLabels();
    virtual void UpdateModelLighting();
    virtual void UpdateBackPhysics(uint32_t uNow);
    virtual void UpdateBackGlow(uint32_t uNow);
    virtual void PlayGiantDeath();
    // The body's current motion length in ms (as the frame update ends motions by it); 0 without a body
    // or when the skeleton tables know no such motion.
    uint32_t GetMotionLengthMs() const;

private:
    // Frame update pieces; false ends the frame.
    bool RunMovementStep(uint32_t uNow, float fSinkOffset);
    bool RunArrival(uint32_t uNow);
    void RunMotionEnd(uint32_t uNow);
    float RouteHeight(uint32_t uNow, int32_t nStep, int32_t nNext, float fFraction, float fSlide) const;

public:
    // --- route building, the own move request, attack motions, attack and pick-up requests ---
    // The 48 route points of a digit string from a start cell (cell centres); pnCount gets the digits + 2.
    void ExpandRoute(int32_t nStartX, int32_t nStartZ, const char* szDigits, HumanPoint2* pavPoints, int32_t* pnCount);
    // Re-anchors a route on a cell: a short walk from the cell joins the route at its latest reachable point.
    bool RebaseRoute(int32_t nCellX, int32_t nCellZ, HumanPoint2* pavPoints);
    // The own move request (kind 0 plain; 1 and 2 from the field's movers, 2 replayed but never sent).
    void RequestMove(int32_t nTargetX, int32_t nTargetZ, int32_t nIgnored, int32_t nKind);
    void StartAttackMotion(int32_t nMotion, KXHuman* pTarget, int16_t sSkill);
    void StartAttackMotionAt(const struct AttackPointRecord& rRecord);
    // 0 nothing done, 1 attack requested, 2 walking toward the target.
    int32_t AttackClickedTarget(KXHuman* pTarget, int32_t bAllowWalk);
    void AttackTarget(KXHuman* pTarget);
    void PickUpGroundItem(class KXItem* pItem);

    // --- per-object message dispatch and movement messages ---
    // Every handler below gets its own copy of a message that passed the size table (kx_human_dispatch.h).
    // Not consumed: 261, 262 and 970 go on to the following nodes.
    int OnReceivePassOn(const uint8_t* pMessage);
    // The movement messages by move kind: 0 and 2 walk, 7 slides, any other of 1 or more jumps; all return 1.
    virtual int OnReceiveMove(const uint8_t* pMessage);
    virtual int OnReceiveSlide(const uint8_t* pMessage);
    virtual int OnReceiveJump(const uint8_t* pMessage);
    // The handlers of the chat, status, bar, item and look messages; consumed, nothing done until their
    // topics fill them.
    virtual int OnReceiveRemove(const uint8_t* pMessage);
    virtual int OnReceiveBars(const uint8_t* pMessage);
    virtual int OnReceiveItemSlot(const uint8_t* pMessage);
    virtual int OnReceiveFullInventory(const uint8_t* pMessage);
    virtual int OnReceiveValueGain(const uint8_t* pMessage);
    virtual int OnReceiveHostileFlag(const uint8_t* pMessage);
    virtual int OnReceiveAmount(const uint8_t* pMessage);
    virtual int OnReceiveChat(const uint8_t* pMessage);
    virtual int OnReceiveChatCommand(const uint8_t* pMessage);
    virtual int OnReceiveStatus(const uint8_t* pMessage);
    virtual int OnReceiveProgress(const uint8_t* pMessage);
    virtual int OnReceiveEmote(const uint8_t* pMessage);
    virtual int OnReceiveAppearance(const uint8_t* pMessage);
    virtual int OnReceiveTradeOffer(const uint8_t* pMessage);
    virtual int OnReceiveTradeCancel(const uint8_t* pMessage);
    virtual int OnReceiveTradeConfirm(const uint8_t* pMessage);
    virtual int OnReceiveChallenge(const uint8_t* pMessage);
    virtual int OnReceiveSpecialEffect(const uint8_t* pMessage);
    virtual int OnReceiveGold(const uint8_t* pMessage);
    virtual int OnReceiveOwnAffects(const uint8_t* pMessage);

    // --- equipment, appearance, mounts ---
    void UpdateAffectFlags();
    void SetWeaponMeshes(int32_t nLeftCode, int32_t nRightCode);
    void SpawnSkillFire(TreeNode* pFollow, int32_t nKind);
    void ApplyCharacterAppearance(const AppearanceRecord& rRecord);
    void ApplyCharacterRecord(CharacterRecord& rRecord);
    void SetPartTextures(const uint8_t* pBytes);
    void SetModelKind(int32_t nFaceCode);
    void SetAnimationSpeed(float fSize);
    int32_t ApplyHeadCostume();
    void RestoreDeviceObjects() override;
    void SetWeaponGlowLevel(int32_t nLevel);
    int32_t GetBackPieceVariantTexture(int32_t nBaseTexture);
    void SetMountByNumber(uint32_t uNumber);
    void RefreshPartMeshes();
    // The mount model number (mount index - 315) and the value at offset 16 of an extra mount's entry.
    int16_t m_sMountModelNumber = 0;
    int16_t m_sExtraMountValue = 0;

private:
    // The item code of an appearance slot with its two high bits; above 9999 counts as none.
    int AppearanceCode(const AppearanceRecord& rRecord, int nSlot) const;
    void SetPartFromItem(int nPart, int nCode);
    void SetBackPieceFromItem(int nCode);
    void SaveAppliedTints();
    // The mount model, its parts and tints from the mount item; returns the mount index.
    int ChooseMountModel(int nCode, int nRefine, bool bOwnLook, bool bRecordPath);
    void ApplyAppearanceMount(uint16_t wEntry, int nCode);
    void ApplyRecordMount(CharacterRecord& rRecord);

public:
    // --- motion, placement, initialisation ---
    int32_t InitObject() override;
    void SetPosition(float fX, float fHeight, float fZ) override;
    void SetAngle(float fPitch, float fYaw, float fRoll) override;
    void ApplyPosition(float fX, float fHeight, float fZ) override;
    void ApplyAngle(float fPitch, float fYaw, float fRoll) override;
    void InvalidateDeviceObjects() override;
    void ReloadWingModel();
    void SetFootstepKind();
    void SetMotion(int32_t nMotion, int32_t nMode);
    void PlayMotion(int32_t nMotion);
    void SetMotionSet(int32_t nSet);
    void UpdateMoveSpeed(int32_t nUnused = 0);
    void StartTurn(float fTargetYaw);
    bool IsOnTile(float fX, float fZ, int32_t nTileX, int32_t nTileZ) const;
    // The motion variant 0..3 of a player body's look code, -1 for none.
    int32_t GetMotionVariant() const;
    // Hands the shields, decorations and shadow that InitObject made to the deferred deletion and clears
    // their links to the character, so none of them follows a character that is gone.
    void ReleaseInitEffects();
    // Motion state the frame update keeps: the run flag, the quick-attack flag of the skill code, the
    // skill-effect timing flag and the effect start time it stamps.
    int32_t m_bRunning = 0;
    int32_t m_bQuickAttack = 0;
    int32_t m_bSkillFxTiming = 0;
    uint32_t m_dwEffectStart = 0;

private:
    // One decoration billboard: picture, size (width also as depth), frames, colour, animation mode, anchor.
    struct DecorationGlow {
        int32_t nTexture;
        float fWidth;
        float fHeight;
        int32_t nFrames;
        uint32_t dwColour;
        int32_t nAnimMode;
        int32_t nAnchor;
    };
    bool SetPlayerBodyMotion(int32_t nType, bool bRiding);
    bool SetCreatureMotion(int32_t nType, bool bRiding);
    void StartAttackTrails(float fFactor);
    void CopyFacePart(int nPart);
    void ClearPartLights();
    int32_t ApplyBodyCostume(bool* pbWingHead);
    void ApplyModelTypePartRules();
    int32_t ApplyBodyPartRules(int32_t nCostume);
    void BuildBodyModel(int32_t nCostume, int32_t bBodyFlag);
    void BuildCloakModel(int32_t nCostume, bool bWingHead);
    void BuildShade();
    void BuildShields();
    void BuildDecorations();
    void BuildGlowsOfClasses36And37();
    void BuildButterflies();
    void PlaceDecoration(KXEffectBillBoard*& rpSlot, const DecorationGlow& rGlow);
    void PlaceDecoration(TreeNode*& rpSlot, const DecorationGlow& rGlow);

public:
    // --- drawing, wing offsets and glow, wing sway ---
    // Turns a wing's world matrix by the eased sway rotation (m_qRotation) that follows the body's attach
    // frame away from its rest pose; once per drawn frame.
    void ApplyWingSway(plat::D3DMATRIX* pWing);
    // The label placer of the static-mesh characters (defined with the overhead labels).
    virtual void PlaceStaticMeshLabels();
    // Game time of the previous sway step; 0 when created.
    uint32_t m_dwSwayTime = 0;

    // --- ambient effects by model kind, labels, light, wing sparks, guardian death show ---
    // Per drawn frame: the sparks, glows and flashes that the model kind carries (kx_human_ambient.cpp).
    void UpdateAmbientEffects();
    // Labels (kx_human_labels.cpp): the minimap dot in a colour, the title's animated colour and the
    // guild emblem request.
    void SetMinimapMarker(uint32_t dwColour);
    void UpdateTitleColour();
    void UpdateGuildEmblem();
    // Light and wing (kx_human_light.cpp): a spark burst after a hit landed, the wing's flapping, the
    // wing's steady sparks.
    void ScheduleWingSparks();
    void UpdateWingMotion();
    void EmitWingSparks(uint32_t uNow);
    // The field scene's light of the frame; false when the material is not to be copied to the other models.
    bool LightInField(class KXFieldScene& rField, uint32_t uNow);
    // The character-select scene's chosen character.
    int32_t m_bSelected = 0;
    // 1 for the character-select scene's characters: the frame update picks standing poses for them, never
    // the lying-dead motions of a zero score.
    int32_t m_nPoseSwitch = 0;
    // 1 keeps the character out of the skill target lists; the return portal clears the own one's.
    uint8_t m_bExcludedTarget = 0;
    // The ambient recipes' timers.
    uint32_t m_dwAmbientSpawnTime = 0;
    uint32_t m_dwAmbientSpawnTime2 = 0;
    // Set while the name carries a "^" part.
    uint8_t m_bNameSuffix = 0;
    // The wing's flap level 0..1, its animation clock (ms), the last wing frame, the scheduled burst.
    float m_fWingFlapLevel = 0.0f;
    float m_fWingClock = 0.0f;
    uint32_t m_dwWingFrameTime = 0;
    uint32_t m_dwWingBurstDue = 0;
    uint32_t m_dwWingBurstTime = 0;

    // --- skill effects, status visuals, class change effects ---
    // The pending skill record fired once its time has passed: range check, cool-down sync, the skill's case.
    void FireSkillEffect(uint32_t uNow);
    // The record back to empty (kept for the second shot of a two-shot skill).
    void ResetSkillFxRecord();
    // The hiding of every status visual while the character is hidden (nodes' enabled / in-view flags).
    void HideStatusVisuals();
    // The partial hiding while the player has turned status effects off.
    void HideReducedStatusVisuals();
    // The status visuals made, moved and removed by the character's status flags.
    void UpdateStatusVisuals(uint32_t uNow);
    // The one-time class change effect of a skill-102 record and its follow-up burst.
    void UpdateClassChangeEffect(uint32_t uNow);

    // --- per-frame effects, motion sounds and effects ---
    // The weapon sounds of an attack motion's strike (hand 0 first weapon, 1 second) and swing.
    void PlayStrikeSound(int32_t nMotion, int32_t nHand);
    void PlaySwingSound(int32_t nWeaponClass, int32_t nHand);
    // The vanishing burst of a body that turns untargetable after its death motion.
    void SpawnVanishingBurst();
    // The effects gate: targetable, in view, effects on and (with the dead test) not dead.
    bool IsEffectsGateOpen(bool bWithDeadTest) const;
    // The aptitude code the circle is drawn from (the own character's from its pet or mount slot) and
    // whether the circle shows for it.
    int32_t GetShownAptitudeCode() const;
    bool IsAptitudeCircleShown(int32_t nCode, bool bGate) const;
    void SpawnLandingImpact(uint32_t uNow);
    // Status rings, running dust, footprints and trail sparks on a ground kind.
    void LeaveGroundMarks(uint32_t uNow, int32_t nGroundKind);
    void SpawnTrailSparks(uint32_t uNow);
    // The parts of the motion effects: footsteps and ripples, the attack motions' sounds and slashes.
    void PlayStepEffects(uint32_t uNow, int32_t nGroundKind);
    void PlayAttackEffects(uint32_t uNow);
    void SwingFirstHand(uint32_t uNow);
    void SwingSecondHand(uint32_t uNow);
    // Where a slash lands: the aim point raised with the level, the flat direction to it, the reach.
    struct SlashAim {
        Vector3 vPoint{};
        Vector3 vDirection{};
        float fReach = 0.0f;
    };
    SlashAim GetSlashAim() const;
    // The eleven anchor points the body model writes while drawing (bone positions attached effects follow).
    Vector3 m_avecPoint[11] = {};

    // --- overhead labels and bars ---
    // The title label, plate and picture centred on x, their bottom line at y + 16 x scale (kx_human_overhead.cpp).
    void PlaceTitleAndPicture(float fX, float fY, float fScale);

    // --- fields, in their order ---
    // Identity and labels of the record
    int32_t m_nLeftWeaponClass = 0;
    int32_t m_nRightWeaponClass = 0;
    char m_szName[kHumanNameSize] = {};
    char m_szGuildName[kHumanGuildNameSize] = {};
    char m_szTitle[kHumanTitleSize] = {};
    int32_t m_nTitleId = -1;
    int16_t m_sTitleKind = 0;
    uint8_t m_cTitleStyle = 0;
    uint8_t m_cTitleGrade = 0;
    uint8_t m_cTitleFontFace = 0;
    uint8_t m_cTitleFontHeight = 0;
    int16_t m_sFragRank = 0;
    uint16_t m_sFragCount = 0;
    uint8_t m_cFragShade = 75;

    // Mount and part tables
    SkinnedModel* m_pMountModel = nullptr; // owned
    int16_t m_sMountKind = -1;
    int16_t m_asMountPart[16] = {};
    uint8_t m_acMountPartGlow[16] = {};
    uint8_t m_acMountPartGlowPrev[16] = {};
    // Eight (mesh, texture) pairs: 0 face, 1 helmet, 2 body, 3 legs, 4 gloves, 5 boots, 6 right hand, 7 left.
    int16_t m_asPart[16] = {};
    uint8_t m_acPartRefine[kHumanParts] = {};
    uint8_t m_acPartGlow[kHumanParts] = {};
    uint8_t m_acPartExtra[16] = {};
    uint8_t m_acPartPrev[32] = {};

    // Life and motion
    uint32_t m_dwRemoveTime = 0;
    int32_t m_nBigHp = 0;
    int32_t m_nBigHpMax = 0;
    int32_t m_nBigHpFull = 0;
    int32_t m_nBigMp = 0;
    int32_t m_nBigMpMax = 0;
    float m_fMoveSpeed = 2.0f;
    float m_fTurnFromYaw = 0.0f;
    float m_fTargetYaw = 0.0f;
    float m_fSpinYaw = 0.0f;
    uint32_t m_dwSpinEnd = 0;
    uint32_t m_dwSpinNow = 0;
    int32_t m_bSpinning = 0;
    uint8_t m_cSpinRestarts = 0;
    float m_fTargetHeight = 0.0f;
    // (w17-boss) the world boss lift shown last frame and the height it gave: taken off again before the
    // height is smoothed, so a lift never feeds the next frame's ground height.
    float m_fWorldBossLiftShown = 0.0f;
    float m_fWorldBossLiftedHeight = 0.0f;
    float m_fStepFraction = 0.0f;
    float& m_fStepProgress = m_fStepFraction;
    // The emote asked for by the keypad or the mouse and not yet answered (-1 none).
    int32_t m_nPendingEmote = -1;
    int32_t m_nMoveHold = 0;
    int32_t m_bHovered = 0;
    int32_t m_bKeepMotionOnMove = 0;
    int32_t m_bMoving = 0;
    uint8_t m_bKeepCorpse = 0;
    uint8_t m_bDead = 0;
    uint8_t m_bDirectMove = 0;
    uint8_t m_cLastMoveKind = 0;
    uint8_t m_bPartyMember = 0;
    uint8_t m_bHostile = 0;
    int32_t m_nModelClass = 1;
    int16_t m_sFaceCode = 0;
    int16_t m_sFaceCode2 = 0;
    int32_t m_nLifeState2 = 0;
    int32_t m_nLifeState = -1;
    int32_t m_nFootstepKind = 1;
    int32_t m_nMotionSet = 0;

    // Route
    char m_szRouteDigits[kHumanRoutePoints] = {};
    HumanPoint2 m_avRoute[kHumanRoutePoints] = {};
    // The cell the route-end index lists this character under (NoteRouteEnd after every route write).
    HumanCell m_RouteEndCell{};
    bool m_bRouteEndListed = false;
    int32_t m_nRouteLength = 1;
    int32_t m_nRouteStep = 47;

    // Labels and bars (owned)
    NodeRef<SMobNameText> m_pNameLabel;
    NodeRef<HumanLabel<SPanel>> m_pShopSignPanel;
    NodeRef<HumanLabel<SText>> m_pShopSignText;
    NodeRef<HumanLabel<SText>> m_pFragLabel;
    NodeRef<HumanLabel<SText>> m_pGuildLabel;
    NodeRef<HumanLabel<SText>> m_pTitleLabel;
    NodeRef<HumanLabel<SPanel>> m_pTitlePicture;
    NodeRef<TitlePlatePanel> m_pTitlePlate;
    NodeRef<HumanLabel<SText>> m_pChatBubble;
    NodeRef<HumanLabel<SPanel>> m_pMinimapDot;
    NodeRef<HumanLabel<SProgressBar>> m_pHpBar;
    NodeRef<HumanLabel<SProgressBar>> m_pMpBar;
    NodeRef<HumanLabel<SProgressBar>> m_pExtraBar;
    NodeRef<HumanLabel<SProgressBar>> m_pTargetBar;
    NodeRef<HumanLabel<SText>> m_pTargetBarName; // a child of the target bar

    // Score and position
    HumanScore m_Score = {};
    Vector3 m_vLastTrailPoint{};
    HumanPoint2 m_vSegmentTarget = {};
    HumanPoint2 m_vSegmentStart = {};
    HumanPoint2 m_vSegmentVector = {};
    HumanCell m_SlideFrom = {};
    HumanCell m_Cell = {-1, -1};
    HumanCell m_LastSentTarget = {};
    HumanPoint2 m_vLookAt = {};
    uint32_t m_dwDelayedHitTime = 0;
    int32_t m_anDelayedHit[3] = {};
    // The pending skill effect; the target is kept as its server id (-1 none) and looked up when it fires.
    uint32_t m_dwSkillFxTime = 0;
    Vector3 m_vSkillFxPoint{};
    int32_t m_nSkillFxTargetId = -1;
    int16_t m_sSkillFxSkill = 0;
    int16_t m_sSkillFxVariant = 0;
    uint8_t m_bSkillFxFresh = 0;

    // Attached effects (the scene's effect group owns them; the character marks them dead and forgets them)
    KXSkillMagicShield* m_apShield[kHumanShields] = {};
    TreeNode* m_apAttachedExtra[2] = {};
    NodeRef<KXShade> m_pShade;
    TreeNode* m_pSpareEffectA = nullptr;
    TreeNode* m_pAffect17Glow = nullptr;
    TreeNode* m_pSpareEffectB = nullptr;
    TreeNode* m_pInvisibleSign = nullptr;
    TreeNode* m_pAffect30Sign = nullptr;
    TreeNode* m_pAffect39Sign = nullptr;
    TreeNode* m_pAffect30And39Sign = nullptr;
    TreeNode* m_pSpareEffectC = nullptr;
    TreeNode* m_pSpareEffectD = nullptr;
    TreeNode* m_pSpareEffectE = nullptr;
    TreeNode* m_pAffect24Mesh = nullptr;
    TreeNode* m_apAffect37Ring[2] = {};
    TreeNode* m_pAffect25Clone = nullptr;
    TreeNode* m_pCompanionClone = nullptr;
    TreeNode* m_apFirePart[2] = {};
    KXEffectBillBoard* m_apAuraA[kHumanAuraSlots] = {};
    TreeNode* m_apAuraB[kHumanAuraSlots] = {};
    KXEffectMeshRotate* m_apAuraC[kHumanAuraSlots] = {};
    KXButterFly* m_apAuraObject[kHumanAuraObjects] = {};
    TreeNode* m_apAffect19Ring[5] = {};
    uint32_t m_dwTintColour = 0xbbffffff;
    int32_t m_nVisibleState = 1;

    // Time stamps (game clock, ms)
    uint32_t m_dwLastMoveRequest = 0;
    uint32_t m_dwTurnStart = 0;
    uint32_t m_dwRouteStart = 0;
    uint32_t m_dwDeathTime = 0;
    uint32_t m_dwMotionStart = 0;
    uint32_t m_dwLastRippleTime = 0;
    uint32_t m_dwChatStart = 0;
    uint32_t m_dwAffect32ShieldTime = 0;
    uint32_t m_dwChatDuration = 3000;
    uint32_t m_dwHitAfterimageTime = 0;
    uint32_t m_dwAffect10SlashTime = 0;
    uint32_t m_dwSparkTime = 0;
    uint32_t m_dwAffect2TrailTime = 0;
    uint32_t m_dwDustTime = 0;
    uint32_t m_dwFootprintTime = 0;
    uint32_t m_dwAffect26AfterimageTime = 0;
    uint32_t m_dwLandingTime = 0;
    uint32_t m_dwLastSoundTime = 0;
    uint32_t m_dwFlashTime = 0;
    uint32_t m_dwAffect23SlashTime = 0;
    uint32_t m_dwHitAfterimageStart = 0;

    // Equipment shown and status
    int16_t m_sLastAttackerId = 0;
    int16_t m_asTargetId[kHumanTargetIds] = {};
    int16_t m_sLeftWeaponCode = 0;
    int16_t m_sRightWeaponCode = 0;
    int32_t m_bRightWeaponShown = 0;
    int32_t m_bLeftWeaponShown = 0;
    float m_fRightWeaponGlow = 0.0f;
    float m_fLeftWeaponGlow = 0.0f;
    int16_t m_sGroupSign = 0;
    int16_t m_sGroupSignKind = 0;
    // The guild rank (0..9) is the group sign kind the creation message gives; the field's commands read it
    // under this name.
    int16_t& m_nGuildRank = m_sGroupSignKind;
    uint16_t m_asAffect[kHumanAffects] = {};
    HumanAffectTimer m_aAffectTime[kHumanAffects] = {};
    char m_szShopTitle[kHumanShopTitleSize] = {};
    int32_t m_nMotionPrev = -1;
    int32_t m_nMotion = -1;
    int32_t m_anMotionQueue[4] = {-1, -1, -1, -1};
    int32_t m_nMotionStep = -1;
    int32_t m_nMotionNext = -1;
    int32_t m_nMotionLoop = 1;
    int32_t m_bMotionPending = 0;
    int32_t m_bDoubleShot = 0;
    NodeRef<KXHuman> m_pPendingAttackTarget;
    NodeRef<KXHuman> m_pPendingClickTarget;
    int32_t m_nSkillFxShots = 0;
    uint8_t m_bSliding = 0;
    int32_t m_nWeaponGlowLevel = 0;

    // Status flags, one per affect type (UpdateAffectFlags; m_bAffect8 is written by the affect messages)
    uint8_t m_bAffect1 = 0;
    uint8_t m_bAffect2 = 0;
    uint8_t m_bAffect3 = 0;
    uint8_t m_bAffect4 = 0;
    int32_t m_bAffect5 = 0;
    uint8_t m_bAffect6 = 0;
    uint8_t m_bAffect7 = 0;
    uint8_t m_bAffect8 = 0;
    uint8_t m_abAffect8Flags[4] = {};
    uint8_t m_bAffect9 = 0;
    uint8_t m_bAffect10 = 0;
    uint8_t m_bAffect11 = 0;
    uint8_t m_bAffect13 = 0;
    uint8_t m_bAffect15 = 0;
    uint8_t m_bAffect17 = 0;
    uint8_t m_bAffect18 = 0;
    uint8_t m_bAffect19 = 0;
    uint8_t m_bAffect20 = 0;
    uint8_t m_bAffect21 = 0;
    uint8_t m_bAffect22 = 0;
    uint8_t m_bAffect23 = 0;
    uint8_t m_bAffect24 = 0;
    uint8_t m_bAffect25 = 0;
    uint8_t m_bAffect26 = 0;
    uint8_t m_bAffect27 = 0;
    uint8_t m_bInvisible = 0;
    uint8_t m_bAffect29 = 0;
    uint8_t m_bAffect30 = 0;
    uint8_t m_bAffect31 = 0;
    uint8_t m_bAffect32 = 0;
    uint8_t m_bAffect37 = 0;
    uint8_t m_bAffect39 = 0;
    uint8_t m_bMoveBlocked = 0;
    uint8_t m_bAttackBlocked = 0;
    uint8_t m_bHitAfterimage = 0;
    uint8_t m_bUntargetable = 0;

    uint8_t m_bMounted = 0;
    uint8_t& m_bRiding = m_bMounted;
    uint8_t m_bMountedPrev = 0;
    int32_t m_nMountModelType = 0;
    float m_fMountScale = 1.0f;

    // Companion
    SkinnedModel* m_pCompanionModel = nullptr; // owned
    int16_t m_asCompanionPart[16] = {};
    uint8_t m_acCompanionGlow[16] = {};
    int32_t m_nCompanionModelType = 0;
    float m_fCompanionScale = 1.0f;
    uint8_t m_bHasCompanion = 0;
    Vector3 m_vCompanionPos{};
    float m_fCompanionYaw = 0.0f;
    uint8_t m_bCompanionShown = 0;
    int32_t m_nCompanionState = 0;
    int32_t m_nAptitudeCode = 0;

    int16_t m_sAuraFx = 0;
    uint32_t m_dwAuraTime = 0;
    int16_t m_sCostumeItem = 0;
    uint32_t m_dwCostumeTime = 0;
    uint8_t m_cCostumeByte = 0;
    uint8_t m_cSpecialLevel = 1;

    // Cloak
    SkinnedModel* m_pCloakModel = nullptr; // owned
    int16_t m_sCloakItem = 0;
    uint8_t m_acItemCodeHigh[4] = {};
    uint8_t m_cTeam = 0;
    uint16_t m_sCloakTexture = 0;
    uint8_t m_cCloakRefine = 0;
    uint8_t m_cCloakGlow = 0;

    // Wing
    SkinnedModel* m_pWingModel = nullptr; // owned
    int16_t m_sWingItem = 0;
    uint8_t m_cWingGlowCode = 0;
    uint32_t m_dwWingSparkTime = 0;
    uint8_t m_cWingSparkRate = 0;
    uint8_t m_cWingSparkColour = 0;

    float m_qRotation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    int32_t m_anFlash[2] = {};
    float m_afFlash[2] = {};
    uint32_t m_dwFlashEnd = 0;
    uint32_t m_dwLastFlash = 0;

    int16_t m_sHeadItem = 0;
    int16_t m_sBackCode = 0;
    int16_t m_sBackStage = 0;
    uint8_t m_bWeaponGlowOff = 0;
    int16_t m_sLastStrikeHand = -1;
    int16_t m_sLastSwingHand = -1;
    int16_t m_sRemoved = 0;
    int16_t m_sPartyId = 0;

    SceneInterface* m_pScene = nullptr; // not owned
    uint32_t m_dwLastSwingSoundTime = 0;
    uint32_t m_dwLastSwingTime = 0;
    float m_fAttackReach = 0.0f;
    uint8_t m_bHitFlash = 0;
    uint32_t m_dwHitFlashTime = 0;
    int32_t m_nAttackTargetId = 0;
    uint32_t m_dwClassChangeTime = 0;
    int32_t m_bClassChangeShown = 0;
    uint8_t m_cClassChangeKind = 0;

    GuildEmblemRequest m_GroupSignLabel;
    // The request's 12 x 16 panel, owned here (the request itself only points at it).
    NodeRef<HumanLabel<SPanel>> m_GroupSignPanelRef;

    int32_t m_bOffsetOn = 0;
    HumanPoint2 m_vOffset = {};
    uint32_t m_dwAttackLockTime = 0;
    int32_t m_bHeavyHit = 0; // own character: its last shown hit was critical (slash colours, arrow sparks)

    // Read by the skinned-model draw, the item grids and the text-defined effects.
    uint8_t m_byWeaponHighlight = 0;        // 1 makes the hand anchors draw highlighted
    uint32_t m_dwOutlineColor = 0xFFFFFFFF; // texture factor of the hover outline
    uint8_t m_byNoOutline = 0;              // 1 suppresses the outline
    uint8_t m_abyHoverBlock[64] = {};       // from the server; the hover outline copies it into the field scene
    int16_t m_anWornItemCodes[20] = {};     // item codes worn in equipment slots 0..19
    int32_t m_nMastery = 0;                 // the mastery the skill list's mana cost starts from
    int16_t& m_nGradeValue = m_sFaceCode;   // a doll's grade: its look, a doll item code (model types 237..246)
    int32_t m_nPickState = 1;               // 1: a click on the character can be taken by it
    int32_t m_nDollNumber = 0;              // a magic doll's owner id 1..999 (SetDollNumber), else 0
    uint8_t m_bDayTime = 0;                 // 1 in the daytime: night creatures can then be attacked
    uint8_t m_bMoveRequested = 0;           // the mode of the last move request (1 a one-cell step)

    // --- attack results ---
    // A 220 ms flash of the character, at most once per 300 ms.
    void StartHitFlash();
    // The appearance's multiplier byte (entry 13, and 11, holding item 786): the stored HP are divided by it;
    // 0 counts as 1.
    uint8_t& m_byHpMultiplier = m_cSpecialLevel;
    uint8_t m_bComboFlag = 0;
    uint8_t m_bCharging = 0;
    uint32_t m_nChargeStart = 0;
    uint32_t m_nAttackStamp = 0;
    uint8_t m_bShieldAffect = 0; // 1: damage flashes a shield mesh around the character
    // The two points a model-kind-56 body's sparks leave from; its attacks alternate them by record.
    Vector3 m_avEmitters[2] = {};

    // --- what the field's mouse handler reads (w11-mouse) ---
    // Its names for values kept above: the hold of affects 40, 44 and 45 and the exit freeze, the move of
    // kind 2, the direct move that keeps the speed, the last move request and the skill's walk target.
    uint8_t& m_bActionHold = m_bMoveBlocked;
    int32_t& m_bForcedMove = m_bKeepMotionOnMove;
    uint8_t& m_bSpeedFixed = m_bDirectMove;
    uint32_t& m_dwLastMoveTime = m_dwLastMoveRequest;
    NodeRef<KXHuman>& m_pPendingTarget = m_pPendingClickTarget;
    // Set by the character's message handling: the field ignores clicks while it is 1.
    uint8_t m_bClickBlock = 0;
    // The look an appearance routine changed the character into (0 ordinary).
    int16_t m_nTransformLook = 0;
    // The colour the Ctrl + right release tests: the highlight the frame chose while the character was the
    // target (the green one for merchants, peaceful characters and shop owners). Minimap dots never take
    // that green.
    uint32_t& m_dwMapDotColour = m_dwOutlineColor;
};

// Copies a fixed-width text field of a message into a character's field of N bytes: at most N - 1 bytes of
// the source (never past its own width), always terminated inside the field.
void CopyHumanText(char* szField, size_t uFieldSize, const char* pSource, size_t uSourceWidth);
template <size_t N> void CopyHumanText(char (&szField)[N], const char* pSource, size_t uSourceWidth) {
    CopyHumanText(szField, N, pSource, uSourceWidth);
}

// The creation steps that the creators of a character share (the field's creation messages, the
// appearance message).
// The item code of an appearance slot with the character's high bits; above 9999 counts as none (0).
int32_t GetAppearanceItemCode(const KXHuman& rHuman, const AppearanceRecord& rAppearance, int32_t nSlot);
// The yaw of a keypad direction 1..9 (4 faces 0); any other direction 0.
float FacingAngleOfDirection(int32_t nDirection);
// The scaled HP of a large monster (appearance item 13 of code 786, 1936 or 1937), capped at 2,000,000,000.
void ApplyLargeMonsterHp(KXHuman& rHuman, uint16_t wItem13, const HumanScore& rScore);
// A left weapon of item class 41 is drawn in the right hand too.
void ApplyWeaponClassRule(KXHuman& rHuman, const AppearanceRecord& rAppearance);
// The emblem request from the group sign; message 868 starts the download unless the shop sign shows.
void ApplyGuildEmblemStep(KXHuman& rHuman, int32_t nMessageType, int16_t sKind);
