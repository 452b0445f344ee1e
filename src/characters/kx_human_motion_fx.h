// The tables behind a character's motion sounds and effects: the slash colours by the left hand's glow
// byte, the four-beat footstep sounds of the player's mount, the sound of motions 10 and 11 and of attack
// strikes by model type, class and face, and the weapon strike and swing sounds.
#pragma once
#include <cstdint>

class KXHuman;

// The colours of a slash: the blade mesh (ARGB) and the ground decal, billboards and sparks (RGB).
struct SlashColours {
    uint32_t dwMesh;
    uint32_t dwDecal;
};
SlashColours GetSlashColours(uint8_t byGlow);

// The four-beat footstep sound of a ground kind at a key frame, 0 outside its four windows.
int32_t GetFourBeatFootstep(int32_t nGroundKind, int32_t nKeyFrame);

// The motion sound column: 0 motion 10, 1 motion 11, 2 an attack strike.
enum class MotionSoundColumn : int32_t { Hit = 0, Die = 1, Attack = 2 };
// The sound of a motion of a character by its model type, class, face mesh and scale, from the motion
// sound table's base; the class-4 face-15 override of motions 10 and 11 included.
int32_t GetMotionSoundId(const KXHuman& rHuman, MotionSoundColumn eColumn, int32_t nBase);

// The strike sound of a hand for an attack motion: -1 for the weapon class that strikes silently.
int32_t GetStrikeSoundId(const KXHuman& rHuman, int32_t nMotion, int32_t nHand);
// The swing sound of a weapon class (24 is silent).
int32_t GetSwingSoundId(const KXHuman& rHuman, int32_t nWeaponClass);

// The motion sound of (model type, motion) from the animation sound table, 0 outside it.
int32_t GetMotionSound(int32_t nModelType, int32_t nMotion);
