// The ambient effects a character carries by its model kind: effects made at initialisation that follow its
// anchor points, and short-lived sparks spawned around it while it is drawn.
#pragma once
#include <cstdint>

class KXHuman;

// Which rule a character takes, in the order they are tried (the first that matches runs).
enum class AmbientRow : int32_t {
    FollowGlows = 1,  // anchor effects 0..6 (kinds 36, 37 or the gold glow)
    Kind32 = 2,       // mesh 2 follows six anchor effects, mesh 1 with texture 0 spawns recipe B
    FollowTwo = 3,    // kinds 34, 23, 21 with mesh 10
    RecipeD = 4,
    RecipeE = 5,
    RecipeF = 6,
    RecipeG = 7,
    RecipeH = 8,
    RecipeI = 9,
    RecipeJ = 10,
    RecipeK = 11,
    RecipeL = 12,
    RecipeM = 13,
    FollowOne = 14,   // kind 29 with mesh 1
    FollowBack = 15,  // kind 38 with a back piece
    ZoneGlow = 16,    // kind 33 with mesh 1 in zone kind 2
    RecipeQ = 17,
    Follow39 = 18,
    RecipeS = 19,
    RecipeT = 20,
    RecipeU = 21,
    RecipeX = 22,
    MountSparkle = 23,
};

// The rule of a character as it stands (zone kind read from g_nMapZoneKind).
AmbientRow ChooseAmbientRow(const KXHuman& rHuman);
