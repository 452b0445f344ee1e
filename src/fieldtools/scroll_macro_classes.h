// The server-driven scroll macro: one macro class per scroll family, made on demand by the factory
// singleton, and the router of message 1877 to it.
#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "field/singleton.h"

constexpr uint16_t MSG_FieldValues1877 = 1877;
// The entrance walk's destination and the box around it that walks rather than uses a scroll.
constexpr int32_t kMacroEntranceX = 1966;
constexpr int32_t kMacroEntranceY = 1775;

namespace Macro {

class MacroLevel {
public:
    virtual ~MacroLevel() = default;
    virtual void Step(int32_t nX, int32_t nY, int32_t nItemCode) = 0;
    virtual void GoToEntrance(int32_t nX, int32_t nY) = 0;
};

// What the three families share: the item range and the entrance walk; each names its own tile.
class FamilyMacro : public MacroLevel {
public:
    void GoToEntrance(int32_t nX, int32_t nY) override;

    int32_t m_nFirstItem;
    int32_t m_nLastItem;

protected:
    FamilyMacro(int32_t nFirst, int32_t nLast) : m_nFirstItem(nFirst), m_nLastItem(nLast) {}
    void StepAt(int32_t nTileX, int32_t nTileY, int32_t nX, int32_t nY, int32_t nItemCode) const;
};

class Water_N : public FamilyMacro {
public:
    Water_N() : FamilyMacro(3173, 3181) {}
    void Step(int32_t nX, int32_t nY, int32_t nItemCode) override;
};
class Water_M : public FamilyMacro {
public:
    Water_M() : FamilyMacro(777, 785) {}
    void Step(int32_t nX, int32_t nY, int32_t nItemCode) override;
};
class Water_A : public FamilyMacro {
public:
    Water_A() : FamilyMacro(3182, 3190) {}
    void Step(int32_t nX, int32_t nY, int32_t nItemCode) override;
};

} // namespace Macro

class MacroFactory : public Singleton<MacroFactory> {
public:
    ~MacroFactory() override = default;
    // Kinds 1, 2 and 3, made on first request; any other kind gives null and stores nothing.
    Macro::MacroLevel* GetMacro(int32_t nKind);
    size_t GetMacroCount() const { return m_mapMacros.size(); } // test seam

private:
    friend class Singleton<MacroFactory>;
    MacroFactory() = default;
    std::map<int32_t, std::unique_ptr<Macro::MacroLevel>> m_mapMacros;
};

// The family kind of a scroll (0 counts as the first family), 0 for any other code.
int32_t GetScrollMacroKind(int32_t nItemCode);
// Message 1877's values: walks to the entrance inside the entrance box, else uses a scroll of the family.
void RouteScrollMacroMessage(int32_t nX, int32_t nY, int32_t nItemCode, int32_t nUnused);
// The message's values (x +16, y +20, item +12, +24) to the router; false when it is shorter than 28 bytes.
bool RouteScrollMacroBytes(const uint8_t* pMessage, size_t uSize);
