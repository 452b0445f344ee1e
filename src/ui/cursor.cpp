// SCursor: mode and the most recently built cursor.
#include "ui/cursor.h"

// Construction publishes the object through g_pCursor, and destruction clears that pointer only if
// a later cursor has not replaced it meanwhile.
SCursor::SCursor(int32_t nPicture, float fX, float fY, float fWidth, float fHeight)
    : SPanel(nPicture, fX, fY, fWidth, fHeight, 0x77777777, 4) {
    m_nKind = 0;
    g_pCursor = this;
}

SCursor::~SCursor() {
    if (g_pCursor == this) {
        g_pCursor = nullptr;
    }
}

void SCursor::SetMode(int32_t nMode) {
    m_nMode = nMode;
}

int32_t SCursor::GetMode() {
    return m_nMode;
}
