// Least forms of the ranking panel's reset and the inspect button until those windows are built.
#include "social/cape_ranking_sexy.h"

#include "field/field_scene.h"

void CapeRankingSexy::Reset() {}

void KXFieldScene::OnInspectControl(int32_t) {}
