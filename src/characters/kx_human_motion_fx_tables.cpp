// The motion sound, slash colour and weapon sound tables of a character's motions.
#include "characters/kx_human_motion_fx.h"

#include "characters/kx_human.h"
#include "core/object_manager.h"
#include "rules/item_defs.h"

namespace {

// One cell of the motion sound table: not tested, a fixed sound or an offset from the base sound.
enum class Pick : uint8_t { Skip, Fixed, Base };
// ePick decides how nValue is read: ignored for Skip, a sound number for Fixed, and for Base an
// amount added to the caller's base sound, which may be negative.
struct SoundCell {
    Pick ePick;
    int32_t nValue;
};
// The 0 is a filler that GetMotionSoundId does not read.
constexpr SoundCell Skip() {
    return {Pick::Skip, 0};
}
constexpr SoundCell Fixed(int32_t n) {
    return {Pick::Fixed, n};
}
// With a base sound of 300, Base(10) gives 310 and Base(-89) gives 211.
constexpr SoundCell Base(int32_t n) {
    return {Pick::Base, n};
}

// The cells are indexed by the value of MotionSoundColumn, so their order and the enum's must
// change together.
struct MotionSoundRow {
    bool (*pfnHolds)(int32_t nType, int32_t nClass, int32_t nFace, float fScale);
    SoundCell aCells[3]; // motion 10, motion 11, attack
};

// Order matters: the first row whose condition holds and whose cell is not Skip wins. Type 2,
// class 25, face 4 in an attack takes base + 10 from the first row, not 226 from the second. A
// Skip cell lets the search go on, so type 2, face 4, class 35 in motion 10 passes the second row
// and ends at base - 89.
constexpr MotionSoundRow kMotionSoundRows[] = {
    {[](int32_t t, int32_t c, int32_t, float) { return t == 2 && c == 25; }, {Base(10), Base(10), Base(10)}},
    {[](int32_t t, int32_t, int32_t f, float) { return t == 2 && f == 4; }, {Skip(), Skip(), Fixed(226)}},
    {[](int32_t t, int32_t, int32_t f, float) { return t == 2 && (f == 5 || f == 6); },
     {Fixed(223), Fixed(224), Fixed(222)}},
    {[](int32_t t, int32_t, int32_t f, float) { return t == 4 && f == 3; }, {Base(4), Base(4), Base(4)}},
    {[](int32_t t, int32_t, int32_t f, float) { return t == 21 && f >= 2; }, {Base(171), Base(171), Base(171)}},
    {[](int32_t t, int32_t, int32_t f, float) { return t == 3 && f == 1; }, {Base(4), Base(4), Base(4)}},
    {[](int32_t t, int32_t, int32_t f, float s) { return t == 20 && (f == 4 || f == 7) && s < 0.6f; },
     {Fixed(208), Fixed(209), Fixed(208)}},
    {[](int32_t t, int32_t, int32_t f, float) { return t == 2 && (f == 7 || f == 9); },
     {Fixed(261), Fixed(262), Fixed(201)}},
    {[](int32_t t, int32_t, int32_t f, float) { return t == 2 && f == 8; }, {Fixed(261), Fixed(263), Fixed(201)}},
    {[](int32_t, int32_t c, int32_t, float) { return c == 34; }, {Fixed(258), Fixed(259), Skip()}},
    {[](int32_t, int32_t c, int32_t, float) { return c == 35; }, {Base(-89), Base(-89), Base(-89)}},
    {[](int32_t, int32_t c, int32_t, float) { return c == 36 || c == 37; }, {Skip(), Fixed(264), Skip()}},
    {[](int32_t, int32_t c, int32_t, float) { return c == 39; }, {Skip(), Fixed(268), Skip()}},
    {[](int32_t, int32_t c, int32_t f, float) { return (c == 30 && f == 4) || (c == 33 && f == 1); },
     {Fixed(265), Fixed(268), Fixed(265)}},
    {[](int32_t, int32_t c, int32_t, float) { return c == 60; }, {Fixed(364), Fixed(365), Skip()}},
};

// Four-beat footsteps: rows by ground kind (1, 8, 82, 83, any other), columns by key-frame window.
struct FourBeatRow {
    int32_t nGroundKind;
    int32_t anSounds[4];
};
// Kinds 82 and 83 come from PlayStepEffects, which puts them in place of 9 and 8 in one part of
// the map.
constexpr FourBeatRow kFourBeatRows[] = {
    {1, {184, 185, 196, 197}},
    {8, {198, 199, 180, 181}},
    {82, {354, 355, 356, 357}},
    {83, {350, 351, 352, 353}},
};
// Serves any ground kind without a row above, kind 9 among them.
constexpr int32_t kFourBeatOther[4] = {192, 193, 194, 195};

// Uses the same limit as RaisedSwingClass, 91 being the lowest requirement that passes; changing
// one alone would let strike and swing sounds disagree about a weapon.
bool IsHighLevelWeapon(int32_t nCode) {
    return GetItemDef(nCode).m_nLevelRequirement > 90;
}

} // namespace

// Glow bytes 5 to 8 have their own tints; any other value, 0 included, gets the white mesh and
// blue decal. Mesh colours carry an alpha of 0x80 in the top byte, decal colours leave that byte
// 0.
SlashColours GetSlashColours(uint8_t byGlow) {
    switch (byGlow) {
    case 5:
        return {0x80ccccff, 0x222288};
    case 6:
        return {0x80ccffcc, 0x338843};
    case 7:
        return {0x80ffccff, 0x884388};
    case 8:
        return {0x80ffcccc, 0x883333};
    default:
        return {0x80ffffff, 0x334388};
    }
}

// First turns the key frame into a window, then looks for the ground's row. Kind 8 at key 11 falls
// in window 2 and gives 180; at key 3 it gives 0, which the caller takes as no sound.
int32_t GetFourBeatFootstep(int32_t nGroundKind, int32_t nKeyFrame) {
    int32_t nWindow = -1;
    if (nKeyFrame == 0 || nKeyFrame == 1) {
        nWindow = 0;
    } else if (nKeyFrame == 5 || nKeyFrame == 6) {
        nWindow = 1;
    } else if (nKeyFrame == 11 || nKeyFrame == 12) {
        nWindow = 2;
    } else if (nKeyFrame == 13 || nKeyFrame == 14) {
        nWindow = 3;
    }
    if (nWindow < 0) {
        return 0;
    }
    for (const FourBeatRow& rRow : kFourBeatRows) {
        if (rRow.nGroundKind == nGroundKind) {
            return rRow.anSounds[nWindow];
        }
    }
    return kFourBeatOther[nWindow];
}

int32_t GetMotionSound(int32_t nModelType, int32_t nMotion) {
    // Both indexes are tested because the table is read directly. The 0 returned outside it can
    // still serve as the base for GetMotionSoundId, where a fixed cell replaces it.
    if (nModelType < 0 || nModelType >= kModelKinds || nMotion < 0 || nMotion >= kMotionRows) {
        return 0;
    }
    return g_aMotionTable[nModelType][nMotion].m_nSound;
}

int32_t GetMotionSoundId(const KXHuman& rHuman, MotionSoundColumn eColumn, int32_t nBase) {
    const int32_t nColumn = int32_t(eColumn);
    const int32_t nType = rHuman.m_nModelType;
    const int32_t nClass = rHuman.m_nModelClass;
    const int32_t nFace = rHuman.m_asPart[0];
    int32_t nSound = nBase;
    for (const MotionSoundRow& rRow : kMotionSoundRows) {
        const SoundCell& rCell = rRow.aCells[nColumn];
        // A Skip cell is passed over before its condition is tried, so a matching row without a
        // sound for this motion does not end the search.
        if (rCell.ePick == Pick::Skip || !rRow.pfnHolds(nType, nClass, nFace, rHuman.m_fScale)) {
            continue;
        }
        nSound = rCell.ePick == Pick::Fixed ? rCell.nValue : nBase + rCell.nValue;
        break;
    }
    // Runs after the table and so overrides whatever it chose for motions 10 and 11; an attack
    // keeps the table's result.
    if (nClass == 4 && nFace == 15) {
        if (eColumn == MotionSoundColumn::Hit) {
            nSound = 312;
        } else if (eColumn == MotionSoundColumn::Die) {
            nSound = 299;
        }
    }
    return nSound;
}

// The hand's own weapon class is tried first, then the left weapon's class for either hand. A
// right hand of class 0 beside a left weapon of class 41 therefore strikes with the left weapon's
// pair, 136 in motion 5.
int32_t GetStrikeSoundId(const KXHuman& rHuman, int32_t nMotion, int32_t nHand) {
    // Even and odd motions alternate between the two sounds of a pair: motion 4 takes the first,
    // motion 5 the second.
    const int32_t p = nMotion % 2 != 0 ? 1 : 0;
    const auto pick = [p](int32_t a, int32_t b) { return p == 0 ? a : b; };
    const int32_t nFirst = rHuman.m_nLeftWeaponClass;
    const int32_t nOwn = nHand == 0 ? rHuman.m_nLeftWeaponClass : rHuman.m_nRightWeaponClass;
    const int32_t nOwnCode = nHand == 0 ? rHuman.m_sLeftWeaponCode : rHuman.m_sRightWeaponCode;
    // These bodies have one strike sound whatever they hold, so the test must precede the weapon
    // tests.
    if (rHuman.m_nModelType == 3 || rHuman.m_nModelClass == 40) {
        return 121;
    }
    if (nOwn == 1) {
        // Above the level limit a class 1 weapon borrows the pair of class 2.
        return IsHighLevelWeapon(nOwnCode) ? pick(124, 125) : pick(121, 122);
    }
    if (nOwn == 2) {
        return pick(124, 125);
    }
    if (nOwn == 3) {
        return pick(126, 127);
    }
    if (nOwn == 11 || nOwn == 12 || nOwn == 31 || nOwn == 32 || nOwn == 61 || nOwn == 62) {
        return pick(128, 129);
    }
    // From here on the left weapon decides for both hands.
    if (nFirst == 13 || nFirst == 33 || nFirst == 63) {
        return pick(131, 132);
    }
    if (nFirst == 101) {
        // Makes PlayStrikeSound return without playing anything.
        return -1;
    }
    if (nFirst == 41) {
        return pick(135, 136);
    }
    if (nFirst >= 21 && nFirst <= 23) {
        return pick(137, 138);
    }
    if (nFirst == 102) {
        return 139;
    }
    if (nFirst == 103 || nFirst == 104) {
        return 140;
    }
    // Also reached with empty hands; PlayStrikeSound decides whether it is heard.
    return 121;
}

int32_t GetSwingSoundId(const KXHuman& rHuman, int32_t nWeaponClass) {
    // Tested before the class, so these bodies sound as 27 even with classes 101 to 104, which are
    // silent for others.
    if (rHuman.m_nModelType == 3 || rHuman.m_nModelClass == 40) {
        return 27;
    }
    // Callers pass the class through RaisedSwingClass first, so a class 1 weapon above the level
    // limit arrives here as 2.
    switch (nWeaponClass) {
    case 1:
        return 21;
    case 2:
        return 22;
    case 3:
        return 23;
    case 11:
    case 31:
    case 61:
        return 25;
    case 12:
    case 32:
    case 62:
        return 26;
    case 13:
    case 33:
    case 63:
        return 27;
    case 21:
    case 22:
    case 23:
    case 41:
        return 28;
    case 101:
    case 102:
    case 103:
    case 104:
        // PlaySwingSound compares with this number to stay silent, so the two must be kept in
        // step.
        return 24;
    default:
        return 27;
    }
}
