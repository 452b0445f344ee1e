// The companion window's drawing kit: labels, rectangles, icons, buttons and click areas placed again by
// every redraw, and the text formats the pages share. (The part of the kit the state's rows and cards use.)
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Rectangles (design units, ARGB).
void AddRect(float fX, float fY, float fWidth, float fHeight, uint32_t dwColour);
void AddFramedRect(float fX, float fY, float fWidth, float fHeight, uint32_t dwFill, uint32_t dwBorder);
// Into the back queue, beneath everything of the front queue; nothing unless two entries are free.
void AddBackFramedRect(float fX, float fY, float fWidth, float fHeight, uint32_t dwFill, uint32_t dwBorder);
void AddColourPanel(float fX, float fY, float fWidth, float fHeight, uint32_t dwColour);
float GetSquareIconWidth(float fHeight);
void AddIcon(float fX, float fY, float fHeight, int32_t nIcon, bool bShaded);
void AddClickArea(float fX, float fY, float fWidth, float fHeight, int32_t nKind, int32_t nValue, int32_t nValue2);
// A disabled button carries kind 0; the caption is cut to 40 bytes at a character boundary.
void AddActionButton(float fX, float fY, float fWidth, float fHeight, const char* szText, int32_t nKind, int32_t nValue,
                     int32_t nValue2, bool bEnabled, bool bSelected);

// Labels: alignment 0 left with an 8-pixel margin, 1 centred, 2 right; at most min(limit, 95) bytes.
void AddLabel(float fX, float fY, float fWidth, const char* szText, uint32_t dwColour, int32_t nAlignment,
              int32_t nByteLimit);
void AddLabel(float fX, float fY, float fWidth, const std::string& strText, uint32_t dwColour, int32_t nAlignment,
              int32_t nByteLimit);
// The same, shortened with ".." to the label's width.
void AddFittedLabel(float fX, float fY, float fWidth, const char* szText, uint32_t dwColour, int32_t nAlignment,
                    int32_t nByteLimit);
void AddFittedLabel(float fX, float fY, float fWidth, const std::string& strText, uint32_t dwColour, int32_t nAlignment,
                    int32_t nByteLimit);
// At most nLineLimit lines of at most nBytesPerLine bytes, nLineHeight apart.
void AddWrappedText(float fX, float fY, float fWidth, const char* szText, uint32_t dwColour, int32_t nBytesPerLine,
                    int32_t nLineLimit, float fLineHeight);

// "%d.%02d%%" of value / 100 and value % 100.
std::string FormatHundredthsPercent(int32_t nValue);

void CenterMercenaryWindow();
