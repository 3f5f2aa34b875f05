// What each typed character does in the expression pane: plain, full-width, sub- and
// superscript forms all enter the same item.
#include <gtest/gtest.h>

#include "control/tools/CalcPanes.h"

namespace {

// Every form in one row is expected to give the same action. For kInsert it must also give the
// same character, which is why the row's inserted string repeats that character.
TEST(CalcPanes, TypedCharactersMapToItemsAndStructures) {
    // Each character of typed is checked alone against the character at the same index of
    // inserted, so inserted must be as long as typed wherever it is given.
    struct Case {
        const wchar_t* typed;
        CalcCharAction action;
        const wchar_t* inserted;  // one character per typed one, for kInsert
    } cases[] = {
        {L"0123456789", CalcCharAction::kInsert, L"0123456789"},
        {L"\xFF10\xFF11\xFF12\xFF13\xFF14\xFF15\xFF16\xFF17\xFF18\xFF19", CalcCharAction::kInsert, L"0123456789"},
        {L"\x2080\x2081\x2082\x2083\x2084\x2085\x2086\x2087\x2088\x2089", CalcCharAction::kInsert, L"0123456789"},
        {L"\x2070\x2074\x2075\x2076\x2077\x2078\x2079", CalcCharAction::kInsert, L"0456789"},
        {L".\x3002\xFE52\xFF0E", CalcCharAction::kInsert, L"...."},
        {L"%\xFE6A\xFF05", CalcCharAction::kInsert, L"%%%"},
        {L"+\x207A\x208A\xFE62\xFF0B", CalcCharAction::kInsert, L"+++++"},
        {L"-\x207B\x208B\x2212\xFE63\xFF0D", CalcCharAction::kInsert, L"\x2212\x2212\x2212\x2212\x2212\x2212"},
        {L"*\x00D7\x00FA\xFF0A", CalcCharAction::kInsert, L"\x00D7\x00D7\x00D7\x00D7"},
        {L"/\x00F7\xFF0F", CalcCharAction::kInsert, L"\x00F7\x00F7\x00F7"},
        {L"Pp", CalcCharAction::kInsert, L"\x03C0\x03C0"},
        {L"()\x207D\x207E\x208D\x208E\xFE59\xFE5A\xFF08\xFF09", CalcCharAction::kParentheses, nullptr},
        {L"[]\xFF3B\xFF3D", CalcCharAction::kBrackets, nullptr},
        {L"@\x00B7\xFF20", CalcCharAction::kSquare, nullptr},
        {L"#\xFF03", CalcCharAction::kCube, nullptr},
        {L"\\\x3001\xFF3C", CalcCharAction::kFraction, nullptr},
        {L"xX=?\x00B2\x00B3 ", CalcCharAction::kNothing, nullptr},
    };
    for (const Case& c : cases)
        for (int i = 0; c.typed[i]; ++i) {
            // inserted starts at 1, a value no case expects. This shows that CalcCharActionOf
            // writes the out-parameter for every character, and writes 0 when the action is not
            // kInsert.
            wchar_t inserted = 1;
            // On failure the typed character's code is streamed in hex to name the case.
            EXPECT_EQ(c.action, CalcCharActionOf(c.typed[i], inserted)) << std::hex << (int)c.typed[i];
            EXPECT_EQ(c.inserted ? c.inserted[i] : 0, inserted) << std::hex << (int)c.typed[i];
        }
}

}  // namespace
