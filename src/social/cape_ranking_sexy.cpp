// Least form of the ranking panel's reset until the panel is built.
#include "social/cape_ranking_sexy.h"

#include "field/field_scene.h"

void CapeRankingSexy::Reset() {}
