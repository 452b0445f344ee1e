// Random MSG_ListaGrupo pages (52657) for the party list window's receiver, then a click on every row:
// the kept page's count stays within 0..10 when positive, its names stay terminated, the three lists stay
// parallel and the chosen leader and password stay within their fields.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/msg_header.h"
#include "core/object_manager.h"
#include "field/field_scene.h"
#include "fieldinput/field_party_list_window.h"
#include "fieldinput/party_list_request.h"
#include "fuzz/fuzz_target.h"
#include "sampledata/sample_hud_panels.h"
#include "ui/s_control_container.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

// The id is set before the container takes the control. The pointer comes back in its own type, so
// the caller can keep an SListBox* for the checks after the receive.
template <class T> T* Add(KXFieldScene& rScene, T* p, int32_t nId) {
    p->m_nControlId = nId;
    rScene.m_pControlContainer->AddControl(p);
    return p;
}

SListBox* NewList() {
    return new SListBox(-1, 20, 10, 0, 0, 300, 160, 0, 4, 1, 0, 0);
}

void Check(bool b) {
    if (!b) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    static ObjectManager* s_pManager = new ObjectManager();
    (void)s_pManager;
    // SetMsgType and GetMsgSize work on the header, so an input shorter than one header would have
    // them reach past the vector.
    if (uSize < kMsgHeaderSize) {
        return 0;
    }
    // The receive layer hands over whole messages: the size field never claims more than the bytes given.
    std::vector<uint8_t> v(pData, pData + std::min<size_t>(uSize, 0xFFFF));
    SetMsgType(v.data(), MSG_ListaGrupo);
    // Only a claim that is too large is lowered: a 100-byte input claiming 52000 becomes 100,
    // while one claiming 40 keeps 40. The cast loses nothing because the vector is capped at
    // 0xFFFF bytes.
    if (GetMsgSize(v.data()) > v.size()) {
        SetMsgU16(v.data(), 0, static_cast<uint16_t>(v.size()));
    }

    auto* pScene = new KXFieldScene();
    SceneInterface* pOld = g_pCurrentScene;
    g_pCurrentScene = pScene;
    Add(*pScene, new SPanel(-1, 0, 0, 300, 300, 0xffffffff, 4), kListaGrupoWindowId);
    auto* pLeaders = Add(*pScene, NewList(), kListaGrupoLeaderListId);
    auto* pStatus = Add(*pScene, NewList(), kListaGrupoStatusListId);
    auto* pMembers = Add(*pScene, NewList(), kListaGrupoMembersListId);
    Add(*pScene, new SText(-1, "", 0xffffffff, 0, 0, 60, 16, 0, 0, 0, 0), kListaGrupoPageTextId);
    pScene->InitPartyListWindow();
    // This global outlives the input, so it is cleared here and again at the end; otherwise a
    // finding could depend on an earlier page.
    g_ListaGrupoReply = {};

    const std::vector<uint8_t> vBefore = v;
    Check(pScene->ReceiveListaGrupo(v.data()) == 1);
    Check(v == vBefore);
    Check(g_ListaGrupoReply.m_nCount <= 10);
    for (const ListaGrupoEntry& r : g_ListaGrupoReply.m_aEntries) {
        // Checked for all entries, including those past the count, so stale or unused names must
        // be terminated too.
        Check(r.m_szLeader[15] == '\0');
    }
    Check(pLeaders->GetItemCount() == pStatus->GetItemCount());
    Check(pLeaders->GetItemCount() == pMembers->GetItemCount());
    Check(pLeaders->GetItemCount() <= 10);
    // The clicks run from one below the first row to one past the last: with 10 rows i goes from
    // -1 to 10, and an empty list still gets -1 and 0.
    for (int32_t i = -1; i <= pLeaders->GetItemCount(); ++i) {
        pScene->OnListaGrupoControl(kListaGrupoLeaderListId, i);
        // strnlen returns the full array size when it finds no terminator, so a smaller result
        // proves there is one inside the array.
        Check(strnlen(g_szListaGrupoLeader, sizeof(g_szListaGrupoLeader)) < sizeof(g_szListaGrupoLeader));
        Check(strnlen(g_szListaGrupoPassword, sizeof(g_szListaGrupoPassword)) < sizeof(g_szListaGrupoPassword));
    }
    delete pScene;
    // Without this the global would go on pointing at the deleted scene.
    g_pCurrentScene = pOld;
    g_ListaGrupoReply = {};
    WipeListaGrupoPassword();
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    using sampledata::BuildListaGrupoPage;
    sink.Add("open_and_private", BuildListaGrupoPage(3,
                                                     {{"Anna", "pw123456", 1, 4},
                                                      {"Ann", "hidden", 0, 2},
                                                      {"\xB2\xE2\xCA\xD4", "", 2, 12}},
                                                     4, 1));
    std::vector<sampledata::SampleListaGrupoLeader> vTen;
    for (int i = 0; i < 10; ++i) {
        // Sixteen characters are one more than the 15 that fit before the terminator checked
        // above.
        vTen.push_back({std::string(16, char('A' + i)), std::string(16, 'p'), i % 2, i});
    }
    sink.Add("twelve_claimed", BuildListaGrupoPage(12, vTen, 9));
    sink.Add("negative_count", BuildListaGrupoPage(-3, vTen, -1));
    sink.Add("empty_page", BuildListaGrupoPage(0, {}, 1));
    std::vector<uint8_t> vShort = BuildListaGrupoPage(2, vTen, 2, 0, 100);
    vShort.resize(100);
    sink.Add("short_reply", vShort);
    // The first byte of the two-byte character falls on index 15, where the terminator must go, so
    // cutting the name there splits the character.
    sink.Add("split_name", BuildListaGrupoPage(1, {{std::string(15, 'x') + "\xB2\xE2", "", 1, 1}}, 1));
}
