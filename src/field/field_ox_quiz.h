// The OX quiz window (61860, MSG_OxQuiz 3989): a title with the question numbers and the question wrapped
// into three lines; and CountWholeCharacters, which never splits a double-byte character.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint16_t kMsgOxQuiz = 3989;
constexpr size_t kOxQuizSize = 156;
constexpr int32_t kOxQuizWindowId = 61860;
constexpr int32_t kOxQuizTitleId = 61861;
constexpr int32_t kOxQuizFirstLineId = 61862;
constexpr int kOxQuizLines = 3;
constexpr float kOxQuizWindowWidth = 520.0f;

// The longest prefix of at most nLimit bytes that does not split a double-byte character (a byte of 0x81 or
// above followed by a non-zero byte is one character of two bytes).
int32_t CountWholeCharacters(const char* szText, int32_t nLimit);
