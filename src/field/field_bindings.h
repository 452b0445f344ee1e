// The field scene's control bindings: per group (the letters of the field start) a table of rows, each one
// control id or a run of consecutive ids, the start state the scene gives them and the scene reference the
// row fills. The start calls KXFieldScene::BindControlGroup group by group.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "field/field_rules.h"

class KXFieldScene;
class SControl;

// Start-state words, applied in this order: grid kind and cell pictures, list scroll bar, selected state,
// text, mouse, drag, modal, position, the row's own rule, then visibility.
enum FieldBindFlag : uint32_t {
    kBindKind = 1u << 0,         // SGridControl kind = m_nValue
    kBindCellPictures = 1u << 1, // the grid draws the picture of every empty cell
    kBindNoCellPictures = 1u << 2,
    kBindScrollBarShown = 1u << 3, // the list's scroll bar
    kBindScrollBarHidden = 1u << 4,
    kBindSelected = 1u << 5, // the button's selected look
    kBindUnselected = 1u << 6,
    kBindEmptyText = 1u << 7, // text ""
    kBindNoMouse = 1u << 8,
    kBindTakesMouse = 1u << 9,
    kBindDraggable = 1u << 10,
    kBindModal = 1u << 11,
    kBindModalSlot = 1u << 12, // modal slot m_nValue of the container
    kBindAt = 1u << 13,        // (m_fX, m_fY) design units, scaled
    kBindCentred = 1u << 14,
    kBindHidden = 1u << 15,
    kBindShown = 1u << 16,
    kBindFlagCleared = 1u << 17, // the visible flag written 0 without the virtual call
    kBindLocal = 1u << 18,       // looked up for its start state only, not stored
};

// Where a row keeps its references: store (the index within the run) and read back.
struct FieldBindTarget {
    void (*pfnStore)(KXFieldScene& rScene, int32_t nIndex, SControl* pControl) = nullptr;
    SControl* (*pfnLoad)(const KXFieldScene& rScene, int32_t nIndex) = nullptr;
    // How many consecutive references the member offers from the row's first one.
    int32_t nCapacity = 0;
};

struct FieldBindingRow {
    int32_t nFirstId = 0;
    int32_t nCount = 1;
    uint32_t uState = 0;
    FieldBindTarget target{};
    // The grid kind or the modal slot.
    int32_t nValue = 0;
    float fX = 0.0f;
    float fY = 0.0f;
    // A pair: the second run of the same length, entry i bound right after entry i of the first.
    int32_t nPairFirstId = 0;
    FieldBindTarget pairTarget{};
    // The part of the group the start binds at a later step (0 the group's first part).
    int32_t nStage = 0;
    // Bound only when this control exists (0: always).
    int32_t nNeedsId = 0;
    // Id step within a run.
    int32_t nStride = 1;
    // The row's own start rule where the words above do not say it (runs after the position).
    void (*pfnRule)(KXFieldScene& rScene, SControl* pControl) = nullptr;
};

struct FieldBindingGroup {
    char cGroup = 0;
    const FieldBindingRow* pRows = nullptr;
    size_t uRows = 0;
};

// The groups 'A'..'V' in order.
const FieldBindingGroup* GetFieldBindingGroups(size_t* puCount);
// Null for a letter without a group.
const FieldBindingGroup* FindFieldBindingGroup(char cGroup);
// One row: looks its ids up in the scene's controls, stores the references and sets the start states.
void ApplyFieldBindingRow(KXFieldScene& rScene, const FieldBindingRow& rRow);

// The quest tracker panel (277551), its list (177565) and the panel's y at start-up live with the small
// field rules (field_rules.h).
// 1 keeps the chat input open (any other value is reset to 0 by the start).
extern int32_t g_bChatAlwaysOpen;

namespace fieldbind {

template <typename M> using Pointee = std::remove_pointer_t<std::remove_cvref_t<M>>;

// The single reference member pMember.
template <auto pMember> constexpr FieldBindTarget Ref() {
    FieldBindTarget t;
    t.pfnStore = [](KXFieldScene& s, int32_t, SControl* p) {
        s.*pMember = dynamic_cast<Pointee<decltype(s.*pMember)>*>(p);
    };
    t.pfnLoad = [](const KXFieldScene& s, int32_t) -> SControl* { return s.*pMember; };
    t.nCapacity = 1;
    return t;
}

// Entries nOffset.. of the reference array pArray (one or two dimensions, taken row by row).
template <auto pArray, int32_t nOffset = 0> constexpr FieldBindTarget RefAt() {
    using A = std::remove_reference_t<decltype(std::declval<KXFieldScene&>().*pArray)>;
    using E = std::remove_all_extents_t<A>;
    constexpr int32_t nSize = static_cast<int32_t>(sizeof(A) / sizeof(E));
    static_assert(nOffset >= 0 && nOffset < nSize);
    FieldBindTarget t;
    t.pfnStore = [](KXFieldScene& s, int32_t i, SControl* p) {
        if (i >= 0 && nOffset + i < nSize) {
            E* pFlat = reinterpret_cast<E*>(&(s.*pArray));
            pFlat[nOffset + i] = dynamic_cast<Pointee<E>*>(p);
        }
    };
    t.pfnLoad = [](const KXFieldScene& s, int32_t i) -> SControl* {
        if (i < 0 || nOffset + i >= nSize) {
            return nullptr;
        }
        const E* pFlat = reinterpret_cast<const E*>(&(s.*pArray));
        return pFlat[nOffset + i];
    };
    t.nCapacity = nSize - nOffset;
    return t;
}

} // namespace fieldbind
