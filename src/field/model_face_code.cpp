// The face code of a character record.
#include "field/model_face_code.h"

#include "rules/character_record.h"
#include "rules/item_defs.h"

int GetModelFaceCode(const CharacterRecord& rRecord) {
    const ItemSlot& rFace = rRecord.m_aEquipment[0];
    if (rRecord.m_nClass == 2 && IsValidItemCode(rRecord.m_aEquipment[12].m_nItemCode) &&
        rFace.m_aEffects[1].m_byCode != 0) {
        return rFace.m_aEffects[1].m_byCode;
    }
    return rFace.m_nItemCode;
}
