// The face code of a character record.
#include "field/model_face_code.h"

#include "rules/character_record.h"
#include "rules/item_slot.h"

namespace {
constexpr int kFaceSlot = 0;
// The class whose second face is chosen by the item in equipment slot 12.
constexpr int kSecondFaceClass = 2;
constexpr int kSecondFaceSlot = 12;
} // namespace

int GetModelFaceCode(const CharacterRecord& rRecord) {
    const ItemSlot& rFace = rRecord.m_aEquipment[kFaceSlot];
    if (rRecord.m_nClass == kSecondFaceClass && rRecord.m_aEquipment[kSecondFaceSlot].m_nItemCode != 0 &&
        rFace.m_aEffects[0].m_byCode != 0) {
        return rFace.m_aEffects[0].m_byCode;
    }
    return rFace.m_nItemCode;
}
