// KXSelectCharScene: the creation view: the class previews from "UI\selchar.txt", the click that picks a
// class (stats, bars, description, pose), leaving the preview, and the creation request.
#include <cstdio>
#include <cstring>
#include <string>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/game_socket.h"
#include "core/object_manager.h"
#include "packs/game_file.h"
#include "rules/item_defs.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "scenes/select_char_messages.h"
#include "scenes/select_char_rules.h"
#include "ui/s_list_box.h"
#include "ui/s_text.h"
#include "ui/ui_sound.h"

namespace {

// Longest piece ParseSelCharText takes at once. The rest of a longer line is parsed as a line of
// its own.
constexpr size_t kLinePiece = 255;
// Four class lines never need more; a larger file is read only this far.
constexpr size_t kMaxClassFileBytes = 1 << 20;
constexpr int32_t kPickSound = 57;
constexpr int32_t kClassThreeSound = 134;
constexpr uint32_t kNoticeMs = 2000;
// Name limits in bytes, both inclusive: 3 bytes are refused, 4 and 12 pass, and a double-byte
// character counts as two.
constexpr size_t kNameMin = 4;
constexpr size_t kNameMax = 12;

// Indexed by class number. Each row holds the four stat texts, the bar widths (ten per stat point,
// so "13" goes with 130), the description file and the motion played when the class is picked.
const SelCharClassInfo kClassTable[kSelCharClasses] = {
    {{"8", "4", "7", "6"}, {80, 40, 70, 60}, "UI\\chardesc0.txt", 5},
    {{"5", "8", "5", "5"}, {50, 80, 50, 50}, "UI\\chardesc1.txt", 9},
    {{"6", "6", "9", "5"}, {60, 60, 90, 50}, "UI\\chardesc2.txt", 8},
    {{"8", "9", "13", "6"}, {80, 90, 130, 60}, "UI\\chardesc3.txt", 8},
};

// Item codes index the definition table directly; anything outside it reads the empty record.
const ItemDef& Def(int32_t nCode) {
    return GetItemDef(nCode);
}

// Keeps the low byte only: an appearance number of 258 gives grade 2.
uint8_t GlowGrade(int32_t nCode) {
    return static_cast<uint8_t>(Def(nCode).m_nAppearance & 0xFF);
}

// Parts are stored as mesh and texture pairs, so part 3 fills entries 6 and 7.
void SetPart(KXHuman& rHuman, int32_t nPart, int32_t nCode) {
    rHuman.m_asPart[2 * nPart] = Def(nCode).m_nMeshNumber;
    rHuman.m_asPart[2 * nPart + 1] = Def(nCode).m_nTextureNumber;
}

// Looks for the bytes A1 A1, the full-width blank of the double-byte code pages. It compares each
// pair of neighbouring bytes; an empty or one-byte text gives false.
bool HasDoubleBlank(const char* szText) {
    for (const char* p = szText; p[0] != '\0' && p[1] != '\0'; ++p) {
        if (static_cast<uint8_t>(p[0]) == 0xA1 && static_cast<uint8_t>(p[1]) == 0xA1) {
            return true;
        }
    }
    return false;
}

} // namespace

// A class number outside the table reads row 0, so the reference is always valid.
const SelCharClassInfo& GetSelCharClassInfo(int32_t nClass) {
    return kClassTable[nClass >= 0 && nClass < kSelCharClasses ? nClass : 0];
}

// Collects at most kSelCharClasses lines, which is what lets BuildClassPreviews index its class
// arrays by line number. Blank lines and lines that start with text yield no numbers and are
// skipped without using up a class.
std::vector<SelCharClassLine> ParseSelCharText(const char* pText, size_t uSize) {
    std::vector<SelCharClassLine> vLines;
    size_t uPos = 0;
    while (uPos < uSize && vLines.size() < static_cast<size_t>(kSelCharClasses)) {
        // One read of a line, or of its next 255 characters.
        std::string strPiece;
        // The newline is kept in the piece and ends it; the end of the data ends the last piece
        // even without one.
        while (uPos < uSize && strPiece.size() < kLinePiece) {
            const char c = pText[uPos++];
            strPiece.push_back(c);
            if (c == '\n') {
                break;
            }
        }
        SelCharClassLine line{};
        const int nRead = std::sscanf(strPiece.c_str(), "%d,%d,%d,%d,%d,%d,%d,%d", &line.anField[0], &line.anField[1],
                                      &line.anField[2], &line.anField[3], &line.anField[4], &line.anField[5],
                                      &line.anField[6], &line.anField[7]);
        // The eighth number is optional: "1,2,3,4,5,6,7" is accepted with a last field of 0, while
        // a line with six numbers is dropped.
        if (nRead >= 7) {
            if (nRead < 8) {
                line.anField[7] = 0;
            }
            vLines.push_back(line);
        }
    }
    return vLines;
}

// Creates one character per parsed line and keeps it in m_apClassHumans under its line number,
// which is the class number from then on. If the file can't be opened nothing is created and
// m_nClassLines keeps its value.
void KXSelectCharScene::BuildClassPreviews() {
    FILE* pFile = nullptr;
    if (OpenGameFileS(&pFile, "UI\\selchar.txt", "rt") != 0 || pFile == nullptr) {
        return;
    }
    std::vector<uint8_t> vBytes;
    uint8_t abyChunk[4096];
    size_t uRead = 0;
    while ((uRead = std::fread(abyChunk, 1, sizeof(abyChunk), pFile)) > 0 && vBytes.size() < kMaxClassFileBytes) {
        vBytes.insert(vBytes.end(), abyChunk, abyChunk + uRead);
    }
    std::fclose(pFile);
    const std::vector<SelCharClassLine> vLines =
        ParseSelCharText(reinterpret_cast<const char*>(vBytes.data()), vBytes.size());
    m_nClassLines = static_cast<int32_t>(vLines.size());
    for (int32_t n = 0; n < m_nClassLines; ++n) {
        const SelCharClassLine& rLine = vLines[static_cast<size_t>(n)];
        m_aClassLines[n] = rLine;
        const int32_t* f = rLine.anField;
        auto* pHuman = new KXHuman(this);
        // Text ids from 121 on are the class names; PickClassPreview reads the same ids for the
        // panel. At most 15 bytes are copied.
        std::snprintf(pHuman->m_szName, sizeof(pHuman->m_szName), "%.15s", GetStringById(121 + n, ""));
        SetPart(*pHuman, 0, f[0]);
        SetPart(*pHuman, 1, f[1]);
        // One item code dresses parts 2 to 5; the other parts have a field of their own.
        for (int32_t p = 2; p <= 5; ++p) {
            SetPart(*pHuman, p, f[2]);
        }
        SetPart(*pHuman, 6, f[4]);
        SetPart(*pHuman, 7, f[5]);
        for (int32_t p = 0; p < kHumanParts; ++p) {
            // Part 0 stays unrefined, and the other parts share the single refine value of the
            // line.
            pHuman->m_acPartRefine[p] = p == 0 ? 0 : static_cast<uint8_t>(f[6]);
            pHuman->m_acPartExtra[p] = 0;
        }
        pHuman->m_acPartGlow[0] = 0;
        for (int32_t p = 1; p <= 5; ++p) {
            pHuman->m_acPartGlow[p] = GlowGrade(f[2]);
        }
        pHuman->m_acPartGlow[6] = GlowGrade(f[4]);
        pHuman->m_acPartGlow[7] = GlowGrade(f[5]);
        // A cloak code of 0 or less means no cloak, and the cloak fields are left as constructed.
        if (f[3] > 0) {
            pHuman->m_sCloakItem = static_cast<int16_t>(f[3]);
            pHuman->m_sCloakTexture = static_cast<uint16_t>(Def(f[3]).m_nTextureNumber);
            pHuman->m_cCloakRefine = static_cast<uint8_t>(f[6]);
            pHuman->m_cCloakGlow = GlowGrade(f[3]);
        }
        // A class preview is a new, living character of that class: standing, so it can be hovered and
        // picked.
        pHuman->m_Score.m_nMaxHp = pHuman->m_Score.m_nHp = 1;
        pHuman->m_nPoseSwitch = 1;
        pHuman->SetModelKind(f[0]);
        pHuman->m_sWingItem = static_cast<int16_t>(f[7]);
        pHuman->InitObject();
        // The arguments run against the part order: part 7's item goes first, part 6's second.
        pHuman->SetWeaponMeshes(f[5], f[4]);
        pHuman->SetAngle(0.0f, -45.0f, 0.0f);
        const SelCharPoint at = GetClassPosition(n);
        pHuman->SetPosition(at.fX, 0.0f, at.fZ);
        if (m_pObjectGroup != nullptr) {
            m_pObjectGroup->AddChild(pHuman);
        }
        m_apClassHumans[n] = pHuman;
    }
}

// Returns 1 on every path. While the class panel is open clicks change nothing, so
// LeaveClassPreview has to close it before another class can be picked.
int KXSelectCharScene::PickClassPreview() {
    if (IsShown(kSelCharClassPanelId)) {
        return 1;
    }
    int32_t nClass = -1;
    for (int32_t i = 0; i < kSelCharClasses; ++i) {
        if (m_apClassHumans[i] == nullptr) {
            continue;
        }
        // Every preview is deselected first, leaving at most one marked; LeaveClassPreview relies
        // on that mark to know which character to move away from.
        m_apClassHumans[i]->m_bSelected = 0;
        // The picked character must also still be hovered; a pick without hover ends as a click on
        // nothing and clears m_pPickedHuman below.
        if (m_apClassHumans[i] == m_pPickedHuman && m_apClassHumans[i]->m_bHovered != 0) {
            nClass = i;
        }
    }
    if (nClass < 0) {
        m_pPickedHuman = nullptr;
        return 1;
    }
    m_apClassHumans[nClass]->m_bSelected = 1;
    // RequestCreate later finds the chosen class by comparing this pointer with the previews.
    if (g_pObjectManager != nullptr) {
        g_pObjectManager->m_pPreviewModel = m_apClassHumans[nClass];
    }
    const SelCharClassInfo& rInfo = GetSelCharClassInfo(nClass);
    for (int i = 0; i < 4; ++i) {
        SetTextById(kSelCharClassStatTextIds[i], rInfo.aszStats[i]);
    }
    MoveCameraToCharacter(nClass, 1, 0);
    for (int i = 0; i < 4; ++i) {
        if (SControl* pBar = Find(kSelCharClassBarIds[i])) {
            // Only the width shows the value; the bar keeps its height.
            pBar->SetSize(static_cast<float>(rInfo.anBars[i]), pBar->m_fHeight);
        }
    }
    SetShown(kSelCharClassPanelId, 1);
    SetTextById(kSelCharClassNameId, GetStringById(121 + nClass, ""));
    if (auto* pList = dynamic_cast<SListBox*>(Find(kSelCharClassDescListId))) {
        pList->ClearItems();
        FillColouredList(pList, rInfo.szDescriptionFile);
    }
    PlayUISound(kPickSound);
    m_apClassHumans[nClass]->SetMotion(rInfo.nPoseMotion, 0);
    if (nClass == 3) {
        PlayUISound(kClassThreeSound);
    }
    return 1;
}

// Goes back one step at a time. With a class selected it moves the camera away, closes the panel
// and stays in the creation view; with none selected it returns to the list.
void KXSelectCharScene::LeaveClassPreview() {
    for (int32_t i = 0; i < kSelCharClasses; ++i) {
        if (m_apClassHumans[i] != nullptr && m_apClassHumans[i]->m_bSelected != 0) {
            MoveCameraToCharacter(i, 0, 0);
            m_apClassHumans[i]->m_bSelected = 0;
            SetShown(kSelCharClassPanelId, 0);
            return;
        }
    }
    SetViewMode(kViewModeList);
}

// Checks the name, then the class, then for a free slot, and stops at the first failure, so the
// player sees one notice at a time.
void KXSelectCharScene::RequestCreate() {
    SControl* pInput = Find(kSelCharNameInputId);
    auto* pText = dynamic_cast<SText*>(pInput);
    // A missing control or null text counts as an empty name and ends in the "too short" branch.
    const char* szTyped = pText != nullptr && pText->GetText() != nullptr ? pText->GetText() : "";
    const size_t uLength = std::strlen(szTyped);
    if (uLength < kNameMin) {
        ShowTextNotice(15, kNoticeMs);
        return;
    }
    if (uLength > kNameMax) {
        ShowTextNotice(16, kNoticeMs);
        return;
    }
    if (!IsValidCharacterName(szTyped)) {
        ShowTextNotice(17, kNoticeMs);
        return;
    }
    // Has room for a filtered text longer than the typed one; the encoder cuts it to 15 bytes. The
    // filtered text is what gets sent, and the blank check below runs on it too.
    char szName[kCharListNameBytes * 2] = {};
    const char* szFiltered = FilterText(szTyped);
    std::snprintf(szName, sizeof(szName), "%s", szFiltered != nullptr ? szFiltered : "");
    if (HasDoubleBlank(szName)) {
        ShowTextNotice(17, kNoticeMs);
        return;
    }
    // kSelectSceneSlots stands for "none found". The first slot with an empty name wins, so with
    // only slots 0 and 1 named this gives 2. A null name does not count as empty.
    int32_t nSlot = kSelectSceneSlots;
    for (int32_t s = 0; s < kSelectSceneSlots && nSlot == kSelectSceneSlots; ++s) {
        const char* szSlot = SlotName(s);
        if (szSlot != nullptr && szSlot[0] == '\0') {
            nSlot = s;
        }
    }
    // The class comes from the preview model, not from m_bSelected. LeaveClassPreview does not
    // reset that pointer, so a class whose panel was closed again still counts.
    int32_t nClass = -1;
    for (int32_t i = 0; i < kSelCharClasses && g_pObjectManager != nullptr; ++i) {
        if (m_apClassHumans[i] != nullptr && g_pObjectManager->m_pPreviewModel == m_apClassHumans[i]) {
            nClass = i;
        }
    }
    if (nClass < 0) {
        ShowTextNotice(14, kNoticeMs);
        return;
    }
    // With no free slot the call ends without a request or a notice.
    if (nSlot >= kSelectSceneSlots) {
        return;
    }
    MsgCharacterRequest527 msg = EncodeCharacterRequest527(nSlot, szName, nClass);
    if (g_pMainSocket != nullptr) {
        g_pMainSocket->SendMessage(reinterpret_cast<uint8_t*>(&msg), static_cast<int>(sizeof(msg)));
    }
    m_nCreateRequestTime = GetGameTimeNow();
    // Keeps a second press from sending the request again while the reply is awaited.
    SetEnabledById(kSelCharCreateButtonId, 0);
}
