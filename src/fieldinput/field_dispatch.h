// The field scene's message table: for each listed type its size rule, its handler and how the handler's
// result becomes the dispatcher's; and a probe through which tests and tools see what each message did.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

class KXFieldScene;

// The field scene's page code for the default route.
constexpr int32_t kFieldScenePageCode = 30000;

enum class FieldSizeRule : uint8_t {
    Any,            // no check
    Exact,          // exactly wBytes, else consumed silently
    CheckedExact,   // exactly wBytes, else consumed with one log line
    Minimum,        // at least wBytes, else consumed silently
    CheckedMinimum, // at least wBytes, else consumed with one log line (the core's size check)
    OwnCheck,       // at least wBytes, checked and reported by the row's handler itself
};

enum class FieldResultRule : uint8_t {
    Taken,                // 1 whatever the handler says
    PassedOn,             // 0 whatever the handler says
    Handler,              // the handler's result
    Truth,                // the handler's result as 0 or 1
    ThenDefault,          // the handler acts, then the default route's result
    ReconnectThenDefault, // 0 without effect while auto reconnect is off, else as ThenDefault
};

using FieldRowHandler = int32_t (*)(KXFieldScene& rScene, const uint8_t* pMessage);

struct FieldDispatchRow {
    uint16_t wType;
    FieldSizeRule eSize;
    uint16_t wBytes;
    FieldRowHandler pfnHandler;
    FieldResultRule eResult;
};

// Every row, sorted by type.
// test seam: lets tests check the table
std::span<const FieldDispatchRow> GetFieldDispatchRows();
// The row of a type, null when the table does not list it.
const FieldDispatchRow* FindFieldDispatchRow(uint16_t wType);
// True when a message of uSize bytes passes the row's size rule (OwnCheck rows always pass here).
bool FieldRowSizeFits(const FieldDispatchRow& rRow, size_t uSize);

// What the dispatcher did with one message; nResult is the handler's own result for Handler, the default
// route's for DefaultRoute, the dispatcher's for the others.
enum class FieldDispatchStep : uint8_t { ServerMoveReplay, SizeRefused, Handler, DefaultRoute };
using FieldDispatchProbe = void (*)(uint16_t wType, FieldDispatchStep eStep, int32_t nResult);
// Null switches the probe off (it is off in the game).
// test seam: lets tests record the handler a message reached
void SetFieldDispatchProbe(FieldDispatchProbe pfnProbe);
void NoteFieldDispatch(uint16_t wType, FieldDispatchStep eStep, int32_t nResult);
