// The minimap marks: "minimap.dat", the dots and labels under the minimap panel, their places around the
// followed object each frame, the compass needle, and the position and server texts.
#include "field/field_minimap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "packs/game_file.h"
#include "packs/language.h"
#include "rules/client_log.h"
#include "rules/float_rules.h"
#include "rules/screen_projection.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"
#include "world/kx_object.h"

// Turns a text table of places into pairs of dot and label controls, then keeps moving them around
// the object the camera follows. Loading and translating come before building, because a control
// is given its name and colour only when it is created, while the coordinates and label offsets
// are read from the table at each update. The placing rule is a plain function of offsets and
// zoom; the scene methods feed it and scale its result to the screen. The compass and HUD texts
// are refreshed separately and read the player's own character instead of the camera's focus.
MinimapMark g_aMinimapMarks[kMinimapMarkCount] = {};

namespace {

// Sine and cosine of 45 degrees: the map is drawn turned by an eighth of a circle against the
// world axes.
constexpr float kRotation = 0.707107f;
constexpr float kPixelsPerUnit = 2.0f;
constexpr float kFollowedAt = 78.0f;
constexpr float kZoomStep = 128.0f;
// Three quarters of pi, 135 degrees, taken off the character's yaw to get the needle's angle.
constexpr float kCompassTurn = 2.3561945f;
constexpr int32_t kNoPicture = -2;
constexpr int32_t kDotSpriteKind = 4;
constexpr float kDotSize = 4.0f;
constexpr uint32_t kLabelBackground = 0x77777777;
// Far more than 256 lines of the format ever take; a larger file is cut there.
constexpr size_t kMaxMinimapFileBytes = 1 << 20;

bool Between(float v, float lo, float hi) {
    return v >= lo && v <= hi;
}

// An empty string counts as blank, and so does a lone carriage return, so blank lines with Windows
// line ends take no mark.
bool IsBlankLine(const std::string& s) {
    for (char c : s) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\v' && c != '\f') {
            return false;
        }
    }
    return true;
}

// Null when there is no manager, no camera, or a focus that is not a KXObject; the marks then keep
// their last places.
const KXObject* FollowedObject() {
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    return pCamera != nullptr ? dynamic_cast<const KXObject*>(pCamera->GetFocus()) : nullptr;
}

} // namespace

void TranslateMarkName(MinimapMark& rMark) {
    // One byte longer than the field, so a name that fills all 32 bytes still reaches the lookup
    // terminated.
    char szName[kMinimapMarkNameSize + 1] = {};
    std::memcpy(szName, rMark.m_szName, kMinimapMarkNameSize);
    const char* szTranslated = TranslateMobName(szName);
    if (szTranslated == nullptr || std::strcmp(szTranslated, szName) == 0) {
        return;
    }
    // At most 31 bytes come back, so the NUL stays inside the field.
    std::memset(rMark.m_szName, 0, kMinimapMarkNameSize);
    std::memcpy(rMark.m_szName, szTranslated, std::min(std::strlen(szTranslated), size_t(kMinimapMarkNameSize - 1)));
}

uint32_t MinimapMarkColorOfKind(int32_t nKind) {
    switch (nKind) {
    case 1:
        return 0xFFFFFFFF;
    case 2:
        return 0xFF44AA44;
    case 3:
        return 0xFF5555FF;
    case 4:
        return 0xFFAA00FF;
    default:
        // A line that breaks off before its kind also ends here, since the parser starts the kind
        // at 0.
        return 0;
    }
}

int ParseMinimapMarks(const char* pText, size_t uSize, MinimapMark* pMarks, int nMax) {
    int nCount = 0;
    size_t uPos = 0;
    while (nCount < nMax && uPos < uSize) {
        size_t uEnd = uPos;
        while (uEnd < uSize && pText[uEnd] != '\n') {
            ++uEnd;
        }
        // The line as a C string: an embedded NUL ends it early, as the file reader would.
        std::string strLine(pText + uPos, uEnd - uPos);
        // Steps over the newline. After a last line without one this lies past uSize, which ends
        // the loop.
        uPos = uEnd + 1;
        if (IsBlankLine(strLine)) {
            continue;
        }
        // The slot is taken before the line is scanned, so even a line without a single number
        // uses one, with zero coordinates and an empty name.
        MinimapMark& r = pMarks[nCount++];
        int32_t nKind = 0;
        char szName[kMinimapMarkNameSize] = {};
        // %31s leaves room for the terminator and stops at white space, so a name of two words
        // keeps only its first.
        std::sscanf(strLine.c_str(), "%d %d %d %d %d %31s", &r.m_nX, &r.m_nY, &nKind, &r.m_nLabelDx, &r.m_nLabelDy,
                    szName);
        std::memcpy(r.m_szName, szName, sizeof(szName));
        r.m_dwColor = MinimapMarkColorOfKind(nKind);
    }
    return nCount;
}

// Turns the world offset by 45 degrees, doubles it to pixels and adds the followed object's own
// place. At zoom 1 that place is 78 + 128 = 206; a mark with fDx 10 and fDy 0 lands at about U
// 191.9, V 220.1, inside the 400 pixel map. Below zoom 1 the cast gives 0 and the centre stays at
// 78.
MinimapMarkPlace PlaceMinimapMark(float fDx, float fDy, int32_t nLabelDx, int32_t nLabelDy, float fScale) {
    const bool bLarge = fScale >= 1.0f;
    const float S = bLarge ? kMinimapLargeSize : kMinimapSmallSize;
    const float fOrigin = kFollowedAt + kZoomStep * float(static_cast<int32_t>(fScale));
    MinimapMarkPlace p{};
    p.fU = -(kRotation * fDx - kRotation * fDy) * kPixelsPerUnit + fOrigin;
    p.fV = (kRotation * fDx + kRotation * fDy) * kPixelsPerUnit + fOrigin;
    p.bDotShown = Between(p.fU, 0.0f, S) && Between(p.fV, 0.0f, S);
    // Tested apart from the dot: a label can show while its dot is just off the edge. The margins
    // end its range at 340 across and 390 down.
    p.bLabelShown = bLarge && Between(p.fU + float(nLabelDx), 0.0f, S - kMinimapLabelMarginX) &&
                    Between(p.fV + float(nLabelDy), 0.0f, S - kMinimapLabelMarginY);
    return p;
}

void FormatServerText(char* pBuffer, size_t uSize, int32_t nServerIndex, int32_t nChannel) {
    // The index is -1 until a login sets it; anything outside the table names no server.
    char szShort[kServerGroupNameSize + 1] = {};
    if (nServerIndex >= 0 && nServerIndex < kServerGroupCount) {
        std::memcpy(szShort, g_aServerShortNames[nServerIndex], kServerGroupNameSize);
    }
    // Clears the whole buffer, not just the text's part. With no server name and channel 2 the
    // text is "-2".
    std::memset(pBuffer, 0, uSize);
    std::snprintf(pBuffer, uSize, "%s-%d", szShort, nChannel);
}

void KXFieldScene::LoadMinimapData() {
    // Cleared before the file is opened, so a missing file leaves an empty table, not the previous
    // marks.
    std::memset(g_aMinimapMarks, 0, sizeof(g_aMinimapMarks));
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, "minimap.dat", "rt") != 0 || pFile == nullptr) {
        return;
    }
    std::string strText(kMaxMinimapFileBytes, '\0');
    // Cuts the string to the bytes really read, so the parser never sees the zero filling.
    strText.resize(std::fread(strText.data(), 1, strText.size(), pFile));
    std::fclose(pFile);
    const int nCount = ParseMinimapMarks(strText.data(), strText.size(), g_aMinimapMarks, kMinimapMarkCount);
    if (nCount == 0 && !strText.empty()) {
        WriteLogLine("minimap.dat holds no mark\r\n");
    }
    for (int i = 0; i < nCount; ++i) {
        TranslateMarkName(g_aMinimapMarks[i]);
    }
}

void KXFieldScene::BuildMinimapMarkControls() {
    if (m_pMinimapPanel == nullptr && m_pControlContainer != nullptr) {
        m_pMinimapPanel = m_pControlContainer->FindControl(kFieldWorldMapPanelId);
    }
    // The first dot doubles as the built flag: later calls return here and do not add a second set
    // to the panel.
    if (m_pMinimapPanel == nullptr || m_apMinimapMarkDot[0] != nullptr) {
        return;
    }
    // Unused table rows get controls too, with colour 0 and an empty name, so control i belongs to
    // row i throughout.
    for (int i = 0; i < kMinimapMarkCount; ++i) {
        const MinimapMark& r = g_aMinimapEntries[i];
        char szName[kMinimapMarkNameSize + 1] = {};
        std::memcpy(szName, r.m_szName, kMinimapMarkNameSize);
        auto* pDot = new SPanel(kNoPicture, 0, 0, kDotSize, kDotSize, r.m_dwColor, kDotSpriteKind);
        auto* pLabel = new SText(kNoPicture, szName, r.m_dwColor, 0, 0, 8, 12, 0, kLabelBackground, 1, 0);
        for (SControl* p : {static_cast<SControl*>(pDot), static_cast<SControl*>(pLabel)}) {
            // Keeps the marks from taking the mouse over the panel; they stay hidden until an
            // update has placed them.
            p->m_bTakesMouse = 0;
            p->SetVisible(0);
            m_pMinimapPanel->AddChild(p);
        }
        m_apMinimapMarkDot[i] = pDot;
        m_apMinimapMarkLabel[i] = pLabel;
    }
}

void KXFieldScene::UpdateCompass() {
    if (m_pCompass == nullptr || m_pMyHuman == nullptr) {
        return;
    }
    if (SpriteDesc* pSprite = m_pCompass->GetSpriteDesc()) {
        pSprite->m_fAngle = m_pMyHuman->m_fYaw - kCompassTurn;
    }
}

void KXFieldScene::UpdateMinimapMarks() {
    if (m_pMinimapPanel == nullptr || m_pMinimapPanel->IsVisible() == 0) {
        return;
    }
    const KXObject* pFollowed = FollowedObject();
    if (pFollowed == nullptr) {
        return;
    }
    const float fScale = g_fMinimapScale;
    const bool bLarge = fScale >= 1.0f;
    for (int i = 0; i < kMinimapMarkCount; ++i) {
        SControl* pDot = m_apMinimapMarkDot[i];
        SControl* pLabel = m_apMinimapMarkLabel[i];
        if (pDot == nullptr || pLabel == nullptr) {
            continue;
        }
        const MinimapMark& r = g_aMinimapMarks[i];
        // The mark's Y is compared with the world's Z, the second ground axis.
        const MinimapMarkPlace p = PlaceMinimapMark(pFollowed->m_fX - float(r.m_nX), pFollowed->m_fZ - float(r.m_nY),
                                                    r.m_nLabelDx, r.m_nLabelDy, fScale);
        pDot->SetVisible(p.bDotShown ? 1 : 0);
        pLabel->SetVisible(p.bLabelShown ? 1 : 0);
        // Both axes use the width scale, so the map keeps its proportions on any screen shape.
        // Visibility was decided earlier, in unscaled pixels.
        pDot->SetPosition(ScaleToScreenWidth(p.fU), ScaleToScreenWidth(p.fV));
        if (bLarge) {
            pLabel->SetPosition(ScaleToScreenWidth(p.fU + float(r.m_nLabelDx)),
                                ScaleToScreenWidth(p.fV + float(r.m_nLabelDy)));
        }
    }
}

void KXFieldScene::UpdatePositionText() {
    // A hidden coordinate text also stops the server text from being refreshed.
    if (m_pCoordText == nullptr || m_pCoordText->IsVisible() == 0 || m_pMyHuman == nullptr) {
        return;
    }
    char szBuffer[kPositionTextBytes] = {};
    std::snprintf(szBuffer, sizeof(szBuffer), "X: %4d  Y: %4d", TruncToInt(m_pMyHuman->m_fX),
                  TruncToInt(m_pMyHuman->m_fZ));
    m_pCoordText->SetText(static_cast<const char*>(szBuffer), 0);
    const int32_t nServer = g_pObjectManager != nullptr ? g_pObjectManager->m_nCurrentServer : -1;
    const int32_t nChannel = g_pObjectManager != nullptr ? g_pObjectManager->m_anServerChoice[1] : 0;
    char szServer[kPositionTextBytes] = {};
    FormatServerText(szServer, sizeof(szServer), nServer, nChannel);
    if (m_pServerText != nullptr) {
        m_pServerText->SetText(static_cast<const char*>(szServer), 0);
    }
}
