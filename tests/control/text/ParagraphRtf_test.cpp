/*
 * Tests that write a paragraph's text as RTF. They cover character runs that emit only the control
 * words that changed, escaping of special and non-ASCII characters, paragraph properties taken
 * from the mark in force, caret and selection writing, formula structures written as embedded JPEG
 * pictures, collected font and colour tables, date fields, symbol glyphs and table cells. The
 * fixture installs fake dialogs and a registered test structure, and seeds the shared tables so
 * the test Latin face is \f0, SimSun is \f1 and blue is the first colour. Each output is captured
 * through Rtf and, in most tests, also checked by WellFormed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "control/ControlSetup.h"
#include "tests/support/FakeDialogs.h"
#include "control//base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/SymbolGlyph.h"
#include "control/base/Units.h"
#include "control/text/ParaMark.h"
#include "platform/Wnd.h"
#include "control/text/DateField.h"
#include "control/text/RtfTables.h"
#include "control/text/TextObjects.h"
#include "tests/control/text/TableFixture.h"
#include "tests/support/WrittenText.h"

namespace {

// Runs the writer against a FILE and returns everything it wrote as one string, so each case
// compares exact RTF text.
std::string Rtf(const std::function<void(FILE*)>& write) {
    return WrittenText(write);
}

// Braces balance (escaped ones aside) and every \' carries two hexadecimal digits.
::testing::AssertionResult WellFormed(const std::string& rtf) {
    // Counts open groups. It only ever rises on an unescaped "{" and falls on an unescaped "}", so
    // an escaped brace never changes it.
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\') {
            if (i + 1 >= rtf.size()) return ::testing::AssertionFailure() << "a lone backslash at the end";
            const char n = rtf[i + 1];
            // A control symbol for a literal backslash or brace skips its second character, so
            // "\\{" is not counted as a group.
            if (n == '\\' || n == '{' || n == '}') {
                ++i;
            } else if (n == '\'') {
                // Both digits must exist and be hexadecimal. For "\'d6", the check reads 'd' at
                // i+2 and '6' at i+3, then jumps past them.
                if (i + 3 >= rtf.size() || !isxdigit((unsigned char)rtf[i + 2]) || !isxdigit((unsigned char)rtf[i + 3]))
                    return ::testing::AssertionFailure() << "a short hexadecimal byte at " << i;
                i += 3;
            }
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            // The depth falling below zero at any point means a "}" came before its "{", even if
            // the totals later balance.
            if (--depth < 0) return ::testing::AssertionFailure() << "a closing brace without its group at " << i;
        }
    }
    if (depth != 0) return ::testing::AssertionFailure() << depth << " groups left open";
    return ::testing::AssertionSuccess();
}

// The temporary folder's JPEG files.
std::set<std::wstring> TempJpegs() {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW data;
    // GetTempDir's result is joined straight to the pattern, so it is expected to end with a
    // separator.
    HANDLE h = FindFirstFileW((std::wstring(GetTempDir().GetString()) + L"*.jpg").c_str(), &data);
    if (h != INVALID_HANDLE_VALUE) {
        do names.insert(data.cFileName);
        while (FindNextFileW(h, &data));
        FindClose(h);
    }
    return names;
}

// The default paragraph header: left-aligned, no indents, line spacing step 1 (\sl262). Every
// paragraph whose mark is unchanged opens with it.
const std::string kPara = "\\ql\\fi0\\li0\\ri0\\sl262\n";
// The complete character format that opens each paragraph: face 0, colour 0 and size 20
// half-points, with bold, italic and underline off.
const std::string kChars = "\\f0\\cf0\\fs20 \\b0 \\i0 \\ul0 ";

class ParagraphRtfTest : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        // SetUpControl is given the fake dialogs. TearDown reverses these steps in the opposite
        // order, ending with SetUpControlWithoutDialogs.
        SetUpControl(&m_dialogs);
        RegisterTestStructure();
        // The order of these calls fixes the indexes the expected strings rely on: the test Latin
        // face is \f0, SimSun is \f1, and 0x0000FF becomes \cf1.
        m_fonts.AddFont(kTestLatin, true);
        m_fonts.AddFont(L"SimSun", false);
        m_colours.AddColor(0x0000FF);
    }
    void TearDown() override {
        // The resource module is only freed when EnglishModuleForDates managed to bind it.
        if (m_boundModule) FreeResourceModule();
        RegisterTextElementClass(kTestStructureCode, nullptr);
        RemoveTextObjectClasses();
        SetUpControlWithoutDialogs();
        TableFixture::TearDown();
    }
    std::string Whole(CParagraph& p) {
        return Rtf([&](FILE* f) { p.WriteRtfRange(f, 0, p.GetCount(), &m_fonts, &m_colours); });
    }

    // Date texts from the real English module beside the test program.
    void EnglishModuleForDates() {
        // Date texts come from the English language module in the program's folder. When binding
        // fails, the EXPECT reports it and the test goes on.
        m_boundModule = BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir());
        EXPECT_TRUE(m_boundModule) << "the English language module beside the test program";
    }
    static std::string WideToAscii(const CString& text) {
        std::string out;
        // Any character at or above 128 becomes '?', so the date text can be compared inside the
        // byte string the writer produces.
        for (int i = 0; i < text.GetLength(); ++i) out += text[i] < 128 ? (char)text[i] : '?';
        return out;
    }

    CFakeDialogs m_dialogs;
    CRtfFontTable m_fonts;
    CRtfColorTable m_colours;
    bool m_boundModule = false;
};

TEST_F(ParagraphRtfTest, RunsWriteOnlyWhatChanges) {
    struct Case {
        const char* name;
        const wchar_t* text;
        std::function<void(CParagraph&)> shape;
        std::string want;
    } cases[] = {
        {"plain", L"ab", [](CParagraph&) {}, kPara + kChars + "ab\n\\par\n"},
        {"bold then plain", L"abcd", [](CParagraph& p) { p.GetAt(0)->format.bold = p.GetAt(1)->format.bold = 1; },
         kPara + kChars + "\\b ab\\b0 cd\n\\par\n"},
        {"plain then italic", L"ab", [](CParagraph& p) { p.GetAt(1)->format.italic = 1; },
         kPara + kChars + "a\\i b\n\\par\n"},
        {"underline kinds", L"abcde",
         [](CParagraph& p) {
             // Elements 1 to 4 get underline kinds 1 to 4, and element 0 stays at kind 0.
             for (int i = 1; i < 5; ++i) p.GetAt(i)->format.underline = (uint8_t)i;
         },
         // kind 4 writes nothing but still ends the control words
         kPara + kChars + "a\\ul b\\uldb c\\uld d e\n\\par\n"},
        {"colour and size", L"abc",
         [](CParagraph& p) {
             p.GetAt(1)->format.colour = 0x0000FF;
             p.GetAt(2)->format.size = 300;
         },
         kPara + kChars + "a\\cf1 b\\cf0\\fs30 c\n\\par\n"},
        {"specials", L"a\\{}b", [](CParagraph&) {}, kPara + kChars + "a\\\\\\{\\}b\n\\par\n"},
        {"Chinese in its own face",
         L"a\x4E2D"
         L"b",
         [](CParagraph&) {}, kPara + kChars + "a\\f1 \\uc2\\u20013\\'d6\\'d0\\f0 b\n\\par\n"},
        {"two paragraphs", L"ab\ncd", [](CParagraph&) {},
         kPara + kChars + "ab\n\\par\n" + kPara + kChars + "cd\n\\par\n"},
        {"a paragraph starts with a complete format", L"ab\ncd", [](CParagraph& p) { p.GetAt(3)->format.bold = 1; },
         kPara + kChars + "ab\n\\par\n" + kPara + kChars + "\\b c\\b0 d\n\\par\n"},
    };
    // SCOPED_TRACE names the failing case, because the cases share one loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = Frame(c.text);
        c.shape(*frame);
        const std::string rtf = Whole(*frame);
        EXPECT_EQ(rtf, c.want);
        EXPECT_TRUE(WellFormed(rtf));
    }
}

TEST_F(ParagraphRtfTest, CharactersAreEscapedForRtf) {
    struct Case {
        const wchar_t* text;
        std::string want;
    } cases[] = {
        {L"\\", "\\\\"},
        {L"{", "\\{"},
        {L"}", "\\}"},
        {L"~", "~"},
        {L"\x4E2D", "\\uc2\\u20013\\'d6\\'d0"},
        {L"\x00E9", "\\uc2\\u233\\'a8\\'a6"},    // an accented pinyin letter of code page 936
        {L"\x03B1", "\\uc1\\u945\\'00"},         // below the ideographs, no fallback bytes
        {L"\x00C5", "\\uc1\\u197\\'00"},         // an accented letter that is no pinyin letter
        {L"\xF041", "\\uc2\\u61505\\'f0\\'41"},  // the symbol font's private characters
        {L"\xF005", "\\uc2\\u61445\\'f0\\'05"},  // every fallback byte has two digits
        {L"\xFFE5", "\\uc2\\u65509\\'a3\\'a4"},  // \u is never negative
        {L"\xAC00", "\\uc1\\u44032\\'00"},       // no code page 936 form
        {L"a{b}", "a\\{b\\}"},                   // a longer text escapes every special
    };
    auto frame = Frame(L"a");
    CInlineElement* e = frame->GetAt(0);
    for (const Case& c : cases) {
        // The state starts at the element's own face and size, so the run writes no \f or \fs
        // words and only the escaping shows.
        CRtfRunState state;
        state.face = e->format.face;
        state.size = e->format.size;
        const std::string rtf = Rtf([&](FILE* f) {
            frame->WriteRtfRun(f, m_doc.doc(), &m_fonts, &m_colours, e, e->format.face, c.text, state);
        });
        EXPECT_EQ(rtf, c.want) << std::hex << (unsigned)c.text[0];
        EXPECT_TRUE(WellFormed(rtf));
    }
}

TEST_F(ParagraphRtfTest, ParagraphPropertiesFollowTheMarkInForce) {
    struct Case {
        uint8_t alignment, step;
        int32_t first, left, right;
        std::string want;
    } cases[] = {
        {kAlignLeft, 1, 0, 0, 0, "\\ql\\fi0\\li0\\ri0\\sl262\n"},
        {kAlignRight, 2, 0, 0, 0, "\\qr\\fi0\\li0\\ri0\\sl315\n"},
        {kAlignCentre, 3, 420, 840, 210, "\\qc\\fi-420\\li840\\ri210\\sl367\n"},
        {kAlignJustify, 4, 840, 420, 0, "\\qj\\fi420\\li420\\ri0\\sl420\n"},
        {kAlignJustify, 5, 0, 0, 0, "\\qj\\fi0\\li0\\ri0\\sl525\n"},
        {kAlignLeft, 0, 0, 0, 0, "\\ql\\fi0\\li0\\ri0\\sl210\n"},
        {kAlignLeft, 9, 0, 0, 0, "\\ql\\fi0\\li0\\ri0\\sl210\n"},
    };
    for (const Case& c : cases) {
        // Index 3 falls in the second paragraph, so the last mark's changes apply to it. Index 0
        // falls in the first paragraph, whose mark stays at the defaults and still writes kPara.
        auto frame = Frame(L"ab\ncd");
        // The second paragraph's mark decides for its text; the first keeps its own.
        auto* mark = static_cast<CParaMark*>(frame->GetAt(frame->GetCount() - 1));
        mark->paraFormat.alignment = c.alignment;
        mark->paraFormat.lineSpacing = c.step;
        mark->paraFormat.firstIndent = c.first;
        mark->paraFormat.leftIndent = c.left;
        mark->paraFormat.rightIndent = c.right;
        EXPECT_EQ(Rtf([&](FILE* f) { frame->WriteRtfParagraph(f, 3); }), c.want);
        EXPECT_EQ(Rtf([&](FILE* f) { frame->WriteRtfParagraph(f, 0); }), kPara);
    }
}

TEST_F(ParagraphRtfTest, AFullWidthSpaceBecomesTwoSpaces) {
    auto frame = Frame(L"a b");
    EXPECT_EQ(Whole(*frame), kPara + kChars + "a b\n\\par\n");
    CInlineElement* space = frame->GetAt(1);
    // With a height of 240 the width becomes 121, just over half the height, and the writer then
    // treats the space as full width.
    space->width = space->height / 2 + 1;
    EXPECT_EQ(Whole(*frame), kPara + kChars + "a  b\n\\par\n");
}

TEST_F(ParagraphRtfTest, WithoutASelectionTheElementAtTheCaretIsWritten) {
    auto frame = Frame(L"abc");
    frame->SetCaretPos(CTextPos(1, frame->GetPath()));
    // With no selection, a caret at 1 writes just element 1, and no \par follows because the mark
    // is not included.
    EXPECT_EQ(Rtf([&](FILE* f) { frame->WriteRtf(f, &m_fonts, &m_colours); }), kPara + kChars + "b");
    // The selection covers indexes 0 up to, but not including, 2.
    frame->SetSelection(CTextPos(0, frame->GetPath()), CTextPos(2, frame->GetPath()));
    EXPECT_EQ(Rtf([&](FILE* f) { frame->WriteRtf(f, &m_fonts, &m_colours); }), kPara + kChars + "ab");

    // A caret inside a formula box writes the structure that holds it, not the box's
    // indexes counted in the outer text.
    CTestStructure* s = InsertStructure(*frame, 3);
    frame->Relayout(1);
    frame->SetCaretPos(CTextPos(1, s->top->GetPath()));
    const std::string rtf = Rtf([&](FILE* f) { frame->WriteRtf(f, &m_fonts, &m_colours); });
    // Calling rfind with position 0 tests a prefix: the result is 0 only if the output starts with
    // the group that opens the structure's picture.
    EXPECT_EQ(rtf.rfind(kPara + kChars + "{\\dn", 0), 0u) << rtf.substr(0, 80);
    EXPECT_TRUE(WellFormed(rtf));
}

TEST_F(ParagraphRtfTest, AStructureBecomesAnEmbeddedPictureLoweredByItsDescent) {
    auto frame = Frame(L"ab");
    CTestStructure* s = InsertStructure(*frame, 1);
    frame->Relayout(1);
    const std::set<std::wstring> before = TempJpegs();
    const std::string rtf = Whole(*frame);
    // Comparing the folder before and after means any JPEG written for the picture must be deleted
    // again.
    EXPECT_EQ(TempJpegs(), before);  // no picture file is left behind

    CWindowDC desktop(CWnd::GetDesktopWindow());
    // Sizes are converted at the desktop's resolution, the same device the expected picture sizes
    // are computed with.
    const int w = TwipsToPixels(&desktop, 1.0, s->width);
    const int h = TwipsToPixels(&desktop, 1.0, s->height);
    // The lowering is two pixels in twips plus the descent (height minus ascent), divided by 10 to
    // get half-points. At 15 twips per pixel with a descent of 60, that gives (30 + 60) / 10 = 9.
    const int dn = (PixelsToTwips(&desktop, 1.0, 2) + s->height - s->ascent) / 10;
    char head[160];
    // The picture is expected to be two pixels taller than the structure, and the goal sizes
    // convert those pixel sizes back to twips.
    snprintf(head, sizeof head, "{\\dn%d{\\pict\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d\\jpegblip\n", dn, w, h + 2,
             PixelsToTwips(&desktop, 1.0, w), PixelsToTwips(&desktop, 1.0, h + 2));
    const std::string start = kPara + kChars + "a" + head;
    ASSERT_EQ(rtf.compare(0, start.size(), start), 0) << rtf.substr(0, 120);
    const std::string tail = "}\n\\up0}\nb\n\\par\n";
    ASSERT_GT(rtf.size(), start.size() + tail.size());
    EXPECT_EQ(rtf.substr(rtf.size() - tail.size()), tail);
    // The picture's bytes: a JPEG, as lines of at most 100 bytes in lower-case hex.
    const std::string hex = rtf.substr(start.size(), rtf.size() - start.size() - tail.size());
    // ffd8ff is the start-of-image marker that every JPEG file begins with.
    EXPECT_EQ(hex.rfind("ffd8ff", 0), 0u);
    size_t lineStart = 0;
    for (size_t i = 0; i < hex.size(); ++i) {
        if (hex[i] == '\n') {
            // 200 hexadecimal digits per line is 100 bytes.
            EXPECT_LE(i - lineStart, 200u);
            lineStart = i + 1;
            continue;
        }
        ASSERT_TRUE(isxdigit((unsigned char)hex[i]) && !isupper((unsigned char)hex[i])) << i;
    }
    EXPECT_TRUE(WellFormed(rtf));
}

TEST_F(ParagraphRtfTest, FacesAndColoursAreCollectedByClass) {
    auto frame = Frame(L"a\x4E2D");
    // Element 0 gets green, element 2 is a date field with its own face and colour, and a
    // structure follows at 3.
    frame->GetAt(0)->format.colour = 0x00FF00;
    frame->SetCaretPos(CTextPos(2, frame->GetPath()));
    frame->InsertDateField(1);
    auto* date = static_cast<CDateField*>(frame->GetAt(2));
    date->format.face = L"Arial";
    date->format.colour = 0x123456;
    InsertStructure(*frame, 3);
    CRtfFontTable fonts;
    CRtfColorTable colours;
    frame->CollectRtfFonts(&fonts);
    frame->CollectRtfColors(&colours);
    // Each distinct face and colour is listed once, in the order the elements are met.
    ASSERT_EQ(fonts.GetCount(), 3);
    EXPECT_EQ(fonts.GetAt(0).face, CString(kTestLatin));
    EXPECT_EQ(fonts.GetAt(0).latin, 1);
    EXPECT_EQ(fonts.GetAt(1).face, CString(L"SimSun"));
    EXPECT_EQ(fonts.GetAt(1).latin, 0);
    EXPECT_EQ(fonts.GetAt(2).face, CString(L"Arial"));  // a date field's face, first as Latin
    EXPECT_EQ(fonts.GetAt(2).latin, 1);
    ASSERT_EQ(colours.GetCount(), 3);
    EXPECT_EQ(colours.GetAt(0), 0x00FF00u);
    EXPECT_EQ(colours.GetAt(1), kAutoColour);
    EXPECT_EQ(colours.GetAt(2), 0x123456u);

    // The tables as the header holds them.
    EXPECT_EQ(Rtf([&](FILE* f) { fonts.Write(f); }),
              "{\\fonttbl\n{\\f0\\froman\\fprq2\\fcharset0 TavlixTestLatin;}\n"
              "{\\f1\\fnil\\fcharset134\\fprq2 SimSun;}\n{\\f2\\fswiss\\fprq6\\fcharset0 Arial;}\n}\n");
    CRtfColorTable simple;
    simple.AddColor(0);
    simple.AddColor(0x0000FF);
    // The repeated 0 is not added a second time, so the table keeps two colours after its leading
    // empty entry.
    simple.AddColor(0);
    // The value 0x0000FF is written as \red255, so red sits in the low byte.
    EXPECT_EQ(Rtf([&](FILE* f) { simple.Write(f); }), "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\n");
    // The references count from 1 past the empty entry, so blue, stored second, is \cf2. A colour
    // or face missing from its table falls back to \cf0 or \f0.
    EXPECT_EQ(Rtf([&](FILE* f) {
                  simple.WriteColorRef(f, 0x0000FF);
                  simple.WriteColorRef(f, 0x00FF00);
                  fonts.WriteFontRef(f, L"Arial");
                  fonts.WriteFontRef(f, L"Courier New");
              }),
              "\\cf2\\cf0\\f2\\f0");
}

TEST_F(ParagraphRtfTest, FontLinesFollowTheFlagAndTheFace) {
    CRtfFontTable fonts;
    fonts.AddFont(L"\x5B8B\x4F53", false);  // a Chinese face, written in code page 936 bytes
    fonts.AddFont(L"Courier New", true);
    fonts.AddFont(L"Arial Black", true);
    // The face is already present, so the call changes nothing and keeps its first Latin flag.
    fonts.AddFont(L"Courier New", false);  // present: keeps its first flag
    EXPECT_EQ(Rtf([&](FILE* f) { fonts.Write(f); }),
              "{\\fonttbl\n{\\f0\\fnil\\fcharset134\\fprq2 \xcb\xce\xcc\xe5;}\n"
              "{\\f1\\fmodern\\fprq2\\fcharset0 Courier New;}\n"
              "{\\f2\\fswiss\\fprq6\\fcharset0 Arial Black;}\n}\n");
}

TEST_F(ParagraphRtfTest, ADateFieldWritesItsTextAsARun) {
    EnglishModuleForDates();
    // The variable fixes the date the field shows, so its text is the same on every run.
    SetEnvironmentVariableW(L"TAVLIX_LANG_TODAY", L"2026-03-01");
    auto frame = Frame(L"ab");
    frame->SetCaretPos(CTextPos(1, frame->GetPath()));
    frame->InsertDateField(1);
    auto* date = static_cast<CDateField*>(frame->GetAt(1));
    date->format.bold = 1;
    const std::string text = WideToAscii(date->GetText());
    ASSERT_FALSE(text.empty());
    const std::string rtf = Whole(*frame);
    // The variable is removed before the assertions, so a failed comparison cannot leave it set
    // for later tests.
    SetEnvironmentVariableW(L"TAVLIX_LANG_TODAY", nullptr);
    EXPECT_EQ(rtf, kPara + kChars + "a\\b " + text + "\\b0 b\n\\par\n");
}

TEST_F(ParagraphRtfTest, SymbolGlyphsAreRunsInTheirFaceOrPictures) {
    auto frame = Frame(L"ab");
    auto* glyph = static_cast<CCharElement*>(frame->GetAt(1));
    glyph->m_kind = kRoleSymbolCode;
    glyph->ch = 0x241;  // a glyph of the "Symbol" font
    // 0x241 maps to a single character in an ordinary face, not the control's symbol font. That
    // face is added third and so is written as \f2.
    const SymbolGlyph g = MapSymbolCode(0x241);
    ASSERT_FALSE(g.isSymbolFont);
    ASSERT_EQ(g.CharCount(), 1);
    m_fonts.AddFont(g.face, true);
    std::string want = kPara + kChars + "a\\f2";
    // The glyph's italic flag, where it has one, is written with the run without being stored on
    // the element.
    if (g.italic[0]) want += "\\i";
    want += " " + Rtf([&](FILE* f) {
                CRtfRunState same;
                same.face = g.face;
                same.size = glyph->format.size;
                same.italic = g.italic[0];
                // The expected body comes from the same run writer, with a state that already
                // matches, so only the escaped character is compared.
                frame->WriteRtfRun(f, m_doc.doc(), &m_fonts, &m_colours, glyph, g.face, CString(g.chars[0]), same);
            });
    want += "\n\\par\n";
    EXPECT_EQ(Whole(*frame), want);
    EXPECT_EQ(glyph->format.italic, 0);  // the glyph's italic was only lent to the run

    glyph->ch = 0x41;  // drawn from the control's own symbol font
    // A code drawn from the control's own symbol font has no face to write, so it is written as a
    // lowered picture group.
    ASSERT_TRUE(MapSymbolCode(0x41).isSymbolFont);
    const std::string picture = Whole(*frame);
    EXPECT_EQ(picture.rfind(kPara + kChars + "a{\\dn", 0), 0u);
    EXPECT_TRUE(WellFormed(picture));
}

TEST_F(ParagraphRtfTest, TableCellsWriteTheirTextThroughTheParagraphWriter) {
    auto t = Table(1, 2);
    TypeInto(*t, 0, 0, L"a{b\x4E2D");
    TypeInto(*t, 0, 1, L"c\nd");
    t->GetCell(0, 1)->GetAt(2)->format.colour = 0x0000FF;
    CRtfFontTable fonts;
    CRtfColorTable colours;
    t->CollectRtfFonts(&fonts);
    t->CollectRtfColors(&colours);
    // The two faces are the Latin face and SimSun for the CJK character. The two colours are auto
    // and blue, which gives \cf2 for the blue 'd'.
    EXPECT_EQ(fonts.GetCount(), 2);
    EXPECT_EQ(colours.GetCount(), 2);
    const std::string rtf = Rtf([&](FILE* f) { t->WriteRtf(f, &fonts, &colours); });
    // The first cell ends with \cell and no \f0, because nothing follows the CJK run. Each
    // paragraph inside a cell opens with the full format again.
    const std::string cells = "{\n" + kPara + kChars + "a\\{b\\f1 \\uc2\\u20013\\'d6\\'d0\n\\cell\n" + kPara +
                              "\\f0\\cf0\\fs20 \\b0 \\i0 \\ul0 c\n\\par\n" + kPara +
                              "\\f0\\cf2\\fs20 \\b0 \\i0 \\ul0 d\n\\cell\n}\n";
    EXPECT_NE(rtf.find(cells), std::string::npos) << rtf;
    // The table output is checked inside an outer group, as it would sit in a document.
    EXPECT_TRUE(WellFormed("{" + rtf + "}"));

    // A whole document around the table and a paragraph with a picture opens well-formed.
    auto frame = Frame(L"x{y}\x4E2D");
    InsertStructure(*frame, 1);
    frame->Relayout(1);
    // The frame's faces and colours are added to the table's lists, so a single header serves both
    // bodies.
    frame->CollectRtfFonts(&fonts);
    frame->CollectRtfColors(&colours);
    const std::string document = Rtf([&](FILE* f) {
        // A minimal document header: RTF version 1, ANSI with code page 936, and face 0 as the
        // default.
        fputs("{\\rtf1\\ansi\\ansicpg936\\deff0\n", f);
        fonts.Write(f);
        colours.Write(f);
        frame->WriteRtfRange(f, 0, frame->GetCount(), &fonts, &colours);
        t->WriteRtf(f, &fonts, &colours);
        fputs("}\n", f);
    });
    EXPECT_TRUE(WellFormed(document));
}

}  // namespace
