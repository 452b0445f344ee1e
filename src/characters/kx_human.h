// KXHuman: the object of every player character, non-player character and monster (the part the camera
// and its mouse control read: mount and model kind; hit points and the death).
#pragma once
#include <cstdint>

#include "world/kx_object.h"

// The death motion and how long the dead character stays in the scene.
constexpr int32_t kDeathMotion = 11;
constexpr uint32_t kDeathShowMs = 5000;

class KXHuman : public KXObject {
public:
    explicit KXHuman(int32_t nValue = 0);
    ~KXHuman() override;

    // 1 while the character rides (set by the appearance code).
    uint8_t m_byMounted = 0;
    // Model kind of the mount.
    int32_t m_nMountKind = 0;
    // Compared with 3 for mount kind 20.
    int16_t m_nAppearance = 0;
    // The character's own model kind.
    int32_t m_nModelKind = 0;

    // The character dies: motion 11, the dead flag, and the node is marked dead once the death show is over.
    // The player's own death is stamped into the field scene; an area boss stops being one.
    virtual void Die();
    // 0, 1 or 2 from the own character record whatever character it is asked of: 0 when the face item's
    // second effect value is 0, else 2 when bit 30 of the learned-skill mask is set, else 1.
    int32_t GetEvolutionTier() const;
    // Ends the death show after kDeathShowMs of game time.
    int FrameUpdate(uint32_t uTime) override;

    int32_t m_nHitPoints = 0;
    int32_t m_nMotion = 0;
    uint8_t m_bIsDead = 0;
    uint32_t m_uDeathTime = 0; // game clock of Die, 0 while alive
    // 1 makes the hand anchors draw highlighted.
    uint8_t m_byWeaponHighlight = 0;
    // Texture factor of the hover outline, and 1 to suppress the outline.
    uint32_t m_dwOutlineColor = 0xFFFFFFFF;
    uint8_t m_byNoOutline = 0;
    // Received from the server; the hover outline copies it into the field scene.
    uint8_t m_abyHoverBlock[64] = {};

    // Written by the attack handler: 1 while the character's last hit was critical (arrows read it).
    int32_t m_bLastHitCritical = 0;
    // The hit flash: set by an arriving arrow, with the game time it was set.
    uint8_t m_byHitFlash = 0;
    uint32_t m_dwHitFlashTime = 0;
    // The item codes worn in equipment slots 0..19, as the character's appearance keeps them.
    int16_t m_anWornItemCodes[20] = {};
    // The mastery value the skill list's mana cost starts from.
    int32_t m_nMastery = 0;
    // Status flags by affect type (0..63); 8 shortens cooldowns, 32 blocks some item uses.
    uint8_t m_abyAffectFlags[64] = {};
    // Progress of the running action, 0 while idle.
    float m_fProgress = 0.0f;
    // What the text-defined effects read: the ally flag and the group number (0 none; the same non-zero
    // number makes allies), 32 affects (high byte type, low byte value, non-zero while active), the grade
    // value (a doll item code for model kinds 237..246), the cell position and the second death state.
    uint8_t m_byAlly = 0;
    int16_t m_nGroupNumber = 0;
    uint16_t m_awAffects[32] = {};
    int16_t m_nGradeValue = 0;
    int32_t m_anCellPosition[2] = {};
    uint8_t m_byDeathState = 0;

    // skinned copies: what a copy of the character takes: its part table (eight mesh and texture pairs),
    // its mount's part table, and its model class (classes 4 and 8 build their models with style flag 1).
    int16_t m_asPart[16] = {};
    int16_t m_asMountPart[16] = {};
    int32_t m_nModelClass = 1;
};
