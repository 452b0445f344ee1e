// The interface font (face, weight, height; "font.txt" and the settings) and the GDI text surface on
// which interface texts are measured and drawn before they are copied into textures.
#pragma once
#include <cstddef>
#include <cstdio>

// The resolved face (CP936, NUL-terminated) and weight of the interface font; read by the font cache.
extern char g_szUIFontFace[128];
extern int g_nUIFontWeight;
// The pixel height of the interface font, also the line height of one text line.
extern int g_nUIFontHeight;
// The same height under the name the world objects use.
extern int& g_nTextLineHeight;
// Width and height of the text surface and width of label textures; height of label textures.
extern int g_nTextSurfaceWidth;
extern int g_nLabelTextureHeight;

// Reads "font.txt" (line 1 the face, cut to 127 characters at the first CR or LF; line 2 the weight):
// an empty first line keeps the face, a line without a number keeps the weight, a weight below 1 is 500.
void ReadFontFile(FILE* pFile, char* szFace, size_t uFaceSize, int& nWeight);
// The face and weight of the next font: the language face, "font.txt", then the Font and FontWeight settings.
void ResolveUIFont(char* szFace, size_t uFaceSize, int& nWeight);
