// The field scene's names for the values the characters' status messages keep in their status links.
#include "characters/kx_human_status_msgs.h"
#include "field/field_scene.h"

static_assert(KXFieldScene::kAffectSlots == kHumanAffects);
static_assert(sizeof(HumanStatusLinks::m_acQuestLevelCode) == 500);

uint32_t (&KXFieldScene::OwnAffectStamps())[KXFieldScene::kAffectSlots] {
    return g_HumanStatusLinks.m_adwAffectStamp;
}

char (&KXFieldScene::QuestLevelCodes())[500] {
    return g_HumanStatusLinks.m_acQuestLevelCode;
}

int32_t (&KXFieldScene::ServerDate())[2] {
    return g_HumanStatusLinks.m_anDayInfo;
}
