// MSG_SkillBarUpdate: building the request.
#include "ui/s_skill_bar_message.h"

#include <cstring>

// Builds a fixed-size message whose entries are made relative to a class: for class 2, entry 50
// becomes 50 - 48 = 2 and entry 130 becomes 130 - 24 = 106.
uint8_t ToClassRelativeSkillEntry(uint8_t byEntry, int32_t nClass) {
    if (nClass < 0 || nClass > 3) {
        nClass = 0;
    }
    if (byEntry < 96) {
        return uint8_t(byEntry - nClass * 24);
    }
    if (byEntry >= 105 && byEntry < 153) {
        return uint8_t(byEntry - nClass * 12);
    }
    return byEntry;
}

MsgSkillBarUpdate BuildSkillBarUpdate(const uint8_t* pabyEntries, uint16_t wOwnId, int32_t nClass) {
    MsgSkillBarUpdate msg;
    // Header bytes not assigned below stay zero.
    std::memset(&msg, 0, sizeof(msg));
    msg.m_header.m_wSize = sizeof(msg);
    msg.m_header.m_wType = MSG_SkillBarUpdate;
    msg.m_header.m_wId = wOwnId;
    for (int i = 0; i < kSkillBarEntries; ++i) {
        msg.m_abyEntries[i] = ToClassRelativeSkillEntry(pabyEntries[i], nClass);
    }
    return msg;
}
