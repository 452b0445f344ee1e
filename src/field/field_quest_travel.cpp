// The scripted travel to a quest row's place: the own character stops where it stands and flies the
// route of that row (the flight travel's route table gives the destination cells; a row without a route
// is refused there with a log line). Input is held until the flight has landed.
#include "characters/kx_human.h"
#include "field/field_scene.h"

void KXFieldScene::StartQuestTravel(int32_t nQuestRow) {
    if (m_pMyHuman == nullptr) {
        return;
    }
    KXHuman& rMe = *m_pMyHuman;
    rMe.SetPosition(rMe.m_fX, rMe.m_fHeight, rMe.m_fZ);
    rMe.m_bMoving = 0;
    StartFlightTravel(nQuestRow);
}
