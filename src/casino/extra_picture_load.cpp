// LoadExtraPicture, the least form: the table's answer, without loading files.
#include "casino/extra_picture_load.h"

#include "casino/casino_pictures.h"

bool LoadExtraPicture(int32_t nIndex) {
    if (nIndex < 0 || nIndex >= kExtraPictureCount) {
        return false;
    }
    return g_aExtraPictures[nIndex].m_pTexture != nullptr;
}
