// GetListedText: the texts of the companion windows and their chat links (ids 4200..4854), from the
// numbered text table with a built-in default for each.
#pragma once
#include <cstddef>
#include <cstdint>

// The text table's non-empty entry for the id, else its built-in default; "" for an id without one
// (the gaps 4490..4499, 4690..4699, 4770..4779 included). Never null.
const char* GetListedText(int32_t nId);
// The built-in default alone ("" without one): the reference a caller formats a listed text against.
const char* GetListedTextDefault(int32_t nId);
// A listed text used as a format: the table's text when its conversions match the built-in default's,
// else the default (FormatDataText). Returns the bytes written.
int FormatListedText(char* szOut, size_t uCapacity, int32_t nId, ...);
