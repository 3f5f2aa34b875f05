/*
 * Checks the HTML that CHtmlTextWriter writes for laid-out text built by hand. Text puts character
 * elements and paragraph marks into one CElementRow and moves x on by 100 for each character.
 * Output connects a writer to that row, to an archive over a memory file, to a screen DC, and to a
 * temporary folder with a <base>.files subfolder for picture files. Each test calls WriteParagraph
 * or WriteTable with an element index and a picture counter, which the writer advances. Written
 * then closes the archive and reads the memory back as wide text, so it must be called last.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "control/base/SymbolGlyph.h"
#include "control/base/Units.h"
#include "control/document/QivDoc.h"
#include "control/drawing/BoardElement.h"
#include "control/document/HtmlTextWriter.h"
#include "control/formula/EqText.h"
#include "control/text/CharElement.h"
#include "control/text/ElementRow.h"
#include "control/text/ParaMark.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/File.h"
#include "tests/control/exchange/ExchangeFiles.h"

namespace {

class CPlainDoc : public CQivDoc {
public:
    // Sets the automatic foreground and background colours to 0 and 0xFFFFFF before any writer
    // reads them.
    CPlainDoc() {
        m_autoForeColor = 0;
        m_autoBackColor = 0xFFFFFF;
    }
};

// A floating object that writes a marker where its HTML goes.
class CMarkedObject : public CBoardElement {
public:
    // SetRect takes left, top, right and bottom, and the table test uses them to place the object
    // beside its lines of text.
    CMarkedObject(CDocContext* doc, CRect r) : CBoardElement(doc, nullptr) {
        SetRect(r.left, r.top, r.right, r.bottom);
    }
    // Writes a fixed marker in place of real HTML and increments the counter. The table test then
    // finds the marker in the middle cell and sees that the counter was passed through.
    void ExportHtml(CHtmlExportContext* context, int& counter) override {
        context->WriteText(L"[object]");
        ++counter;
    }
};

// Judging by the output, size is in twentieths of a point: the default 210 is written as
// font-size:10.50pt and 400 as 20.00pt.
CCharFormat Format(int size = 210, uint32_t colour = kAutoColour) {
    CCharFormat f;
    f.face = L"Times New Roman";
    f.size = static_cast<int16_t>(size);
    f.colour = colour;
    return f;
}

// Hand-made laid-out text: elements with their codes, characters, formats and places.
struct Text {
    CPlainDoc doc;
    // Every element goes into this row, and the writer walks it by index. Output passes both the
    // document and the row to the writer.
    CElementRow row{&doc, nullptr, 0};
    // Left edge for the next element. Tests reset it to 0 so that a new line starts at the left.
    int x = 0;

    // Appends a character that is 100 wide and 240 high, with ascent 190, at the current x, and
    // moves x on by 100. Elements with a different lineTop are taken as the next line, as the
    // line-break test shows.
    CCharElement* Char(wchar_t ch, WORD code = kRoleLatin, CCharFormat f = Format(), int lineTop = 0) {
        auto* e = new CCharElement(&doc, &row);
        e->m_kind = code;
        e->ch = ch;
        e->format = f;
        e->x = x;
        e->y = lineTop;
        e->width = 100;
        e->height = 240;
        e->ascent = 190;
        e->lineTop = lineTop;
        x += 100;
        row.Add(e);
        return e;
    }
    // A space becomes a kRoleSpace element of width 50, though x still moves on by 100. Every
    // other character becomes a Latin letter.
    void Chars(const wchar_t* text, CCharFormat f = Format(), int lineTop = 0) {
        for (const wchar_t* p = text; *p; ++p) {
            if (*p == L' ') {
                CCharElement* space = Char(L' ', kRoleSpace, f, lineTop);
                space->width = 50;
            } else {
                Char(*p, kRoleLatin, f, lineTop);
            }
        }
    }
    // Appends a paragraph mark at the current x without moving x. The code defaults to a paragraph
    // break, and the table test passes kCodeEndMark.
    CParaMark* Mark(WORD code = kCodeParaBreak, int lineTop = 0) {
        auto* mark = new CParaMark(&doc, &row, code);
        mark->format = Format();
        mark->x = x;
        mark->y = lineTop;
        mark->lineTop = lineTop;
        mark->paraFormat.alignment = kAlignLeft;
        mark->paraFormat.lineSpacing = 1;
        row.Add(mark);
        return mark;
    }
};

// Runs the writer over the text and answers what it wrote.
struct Output {
    // Temporary folder that holds the picture files. The constructor creates its <base>.files
    // subfolder.
    exchange_test::Folder folder;
    CMemFile memory;
    CClientDC screen{nullptr};
    // Declared after memory so the archive is built after it. The writer is declared later still,
    // so it receives a live archive pointer.
    std::unique_ptr<CArchive> ar = std::make_unique<CArchive>(&memory, CArchive::store);
    CHtmlTextWriter writer;
    // Passed by reference as the picture counter. The symbol test starts it at 7 to check that
    // numbering continues from that value.
    int pictures = 0;

    // Creates <folder>\<base>.files, the folder where the writer saves pictures named with the
    // base followed by eight digits.
    explicit Output(Text& text, const wchar_t* base = L"base")
        : writer(&text.doc, &text.row, ar.get(), &screen, base, CString(FolderPath().c_str())) {
        ::CreateDirectoryW((folder / (std::wstring(base) + L".files").c_str()).c_str(), nullptr);
    }
    // Appends "x" to the folder and cuts off two characters, which keeps the separator the join
    // added. The result is the folder path with a trailing separator.
    std::wstring FolderPath() { return (folder / L"x").substr(0, (folder / L"x").size() - 2); }
    // Closing the archive flushes it. The file length divided by sizeof(wchar_t) gives the number
    // of wide characters to read back.
    std::wstring Written() {
        ar->Close();
        std::wstring written(memory.GetLength() / sizeof(wchar_t), L'\0');
        memory.SeekToBegin();
        memory.Read(written.data(), (UINT)memory.GetLength());
        return written;
    }
    // Converts twips to pixels on the screen DC at scale 1.0. At the asserted 96 dpi, 288 twips is
    // 19 px and 720 twips is 48 px.
    int Px(int twips) { return TwipsToPixels(&screen, 1.0, twips); }
};

CParaFormat Para(uint8_t align = kAlignLeft, uint8_t step = 1) {
    CParaFormat p;
    p.alignment = align;
    p.lineSpacing = step;
    return p;
}

// The span written for the default Format(): the face, 210 shown as 10.50pt, and no colour because
// the colour is automatic.
const wchar_t kSpan[] = L"<span style='font-family:Times New Roman; font-size:10.50pt'>";

}  // namespace

// WriteParagraph returns 1 when the paragraph mark ends the paragraph, and leaves the index just
// past the mark. text-indent:19px matches firstIndent 288 on its own, and margin-right:48px
// matches rightIndent 720. The angle bracket, the ampersand and the double quotes are escaped.
TEST(HtmlTextWriter, ALineIsADivWithItsLineHeightAndEscapedText) {
    Text text;
    text.Chars(L"a<b & \"c\"");
    text.Mark();
    Output out(text);
    // The pixel values expected below hold only at 96 dots per inch, so the test stops if the
    // screen differs.
    ASSERT_EQ(out.screen.GetDeviceCaps(LOGPIXELSY), 96) << "the test machine's resolution";
    CParaFormat para = Para();
    para.firstIndent = 288;
    para.leftIndent = 144;
    para.rightIndent = 720;
    int index = 0;
    EXPECT_EQ(out.writer.WriteParagraph(para, index, out.pictures, 1), 1) << "the paragraph mark ends it";
    EXPECT_EQ(index, text.row.GetCount());
    EXPECT_EQ(out.Written(), std::wstring(L"<DIV style='text-align:left; line-height:17px; text-indent:19px; "
                                          L"margin-right:48px'>\n") +
                                 kSpan + L"a&lt;b &amp; &quot;c&quot;</span></DIV>\n");
}

// Line height is the 210 character size times 1, 1.25, 1.5, 1.75, 2 and 2.5 for steps 0 to 5. For
// example, step 1 gives 262 twips, the 262.5 cut down. kAlignInherit and the unknown alignment 9
// write no text-align.
TEST(HtmlTextWriter, LineHeightsOfTheSpacingStepsAndAlignments) {
    const struct {
        uint8_t step;
        uint8_t align;
        const wchar_t* alignPart;
        int twips;
    } cases[] = {
        {0, kAlignInherit, L"", 210},
        {1, kAlignLeft, L"text-align:left;", 262},
        {2, kAlignRight, L"text-align:right;", 315},
        {3, kAlignCentre, L"text-align:center;", 367},
        {4, kAlignJustify, L"text-align:justify;", 420},
        {5, 9, L"", 525},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        Text text;
        text.Chars(L"x");
        text.Mark();
        Output out(text);
        int index = 0;
        EXPECT_EQ(out.writer.WriteParagraph(Para(c.align, c.step), index, out.pictures, 0), 1);
        const std::wstring written = out.Written();
        wchar_t head[160];
        // When the alignment part is empty, the style begins with a space, and the expected head
        // keeps that space.
        swprintf(head, 160, L"<DIV style='%ls line-height:%dpx; text-indent:0px; margin-right:0px'>\n", c.alignPart,
                 out.Px(c.twips));
        EXPECT_EQ(written.substr(0, wcslen(head)), head);
    }
}

// The first call stops at index 3, where lineTop changes to 500, and returns 0 because no mark was
// reached. The second call writes "de" and ends at the mark, at index 6. With step 0, the size-400
// "c" sets the first line's height to Px(400).
TEST(HtmlTextWriter, ALineEndsBeforeTheNextLineAndTakesItsTallestElement) {
    Text text;
    text.Chars(L"ab");
    text.Char(L'c', kRoleLatin, Format(400));
    text.Chars(L"de", Format(), 500);  // the next line
    text.Mark(kCodeParaBreak, 500);
    Output out(text);
    int index = 0;
    EXPECT_EQ(out.writer.WriteParagraph(Para(kAlignLeft, 0), index, out.pictures, 1), 0) << "the paragraph goes on";
    EXPECT_EQ(index, 3);
    EXPECT_EQ(out.writer.WriteParagraph(Para(kAlignLeft, 0), index, out.pictures, 0), 1);
    EXPECT_EQ(index, 6);
    const std::wstring written = out.Written();
    wchar_t height[40];
    swprintf(height, 40, L"line-height:%dpx;", out.Px(400));
    EXPECT_NE(written.find(height), std::wstring::npos) << "the larger size sets the first line's height";
    EXPECT_NE(written.find(L"<span style='font-family:Times New Roman; font-size:20.00pt'>c</span>"),
              std::wstring::npos);
}

// A new span starts whenever the colour or bold changes, and bold goes inside the span as <b>.
// letterItalic wraps the letter x in <i>, but the digit 7 after it goes into a plain span again.
TEST(HtmlTextWriter, SpansSwitchOnColourAndOnBoldAlone) {
    Text text;
    text.Chars(L"a");
    text.Chars(L"r", Format(210, RGB(255, 0, 0)));
    CCharFormat bold = Format(210, RGB(255, 0, 0));
    bold.bold = 1;
    text.Chars(L"b", bold);
    CCharFormat italicLetters = Format();
    italicLetters.letterItalic = 1;
    text.Chars(L"x", italicLetters);
    text.Char(L'7', kRoleDigit, italicLetters);  // letter italic applies to letters only
    text.Mark();
    Output out(text);
    int index = 0;
    out.writer.WriteParagraph(Para(), index, out.pictures, 1);
    const std::wstring written = out.Written();
    // Drops the DIV line so that only the spans are compared.
    const std::wstring body = written.substr(written.find(L"\n") + 1);
    EXPECT_EQ(body, std::wstring(kSpan) +
                        L"a</span>"
                        L"<span style='font-family:Times New Roman; font-size:10.50pt; color:#ff0000'>r</span>"
                        L"<span style='font-family:Times New Roman; font-size:10.50pt; color:#ff0000'><b>b</b></span>"
                        L"<span style='font-family:Times New Roman; font-size:10.50pt'><i>x</i></span>" +
                        kSpan + L"7</span></DIV>\n");
}

// A paragraph that holds only its mark is written as <BR> alone. The index moves just past that
// mark, and the text after it stays unwritten.
TEST(HtmlTextWriter, AnEmptyParagraphIsALineBreakOnly) {
    Text text;
    text.Mark();
    text.Chars(L"a", Format(), 300);
    text.Mark(kCodeParaBreak, 300);
    Output out(text);
    int index = 0;
    EXPECT_EQ(out.writer.WriteParagraph(Para(), index, out.pictures, 1), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(out.Written(), L"<BR>\n");
}

// All in one span: the 50-wide space is written as a plain space, the 300-wide space as U+3000,
// the private-use character as its low byte, and the closing-quote role as an apostrophe.
TEST(HtmlTextWriter, SpacesCharactersAndSymbols) {
    Text text;
    text.Chars(L"a b");
    CCharElement* wide = text.Char(L' ', kRoleSpace);
    wide->width = 300;
    wide->height = 240;
    text.Char(0xF041, kRoleUnicode);  // a private-use character of a symbol font: its low byte
    text.Char(L'\'', kRoleLatinClosing);
    text.Mark();
    Output out(text);
    int index = 0;
    out.writer.WriteParagraph(Para(), index, out.pictures, 1);
    const std::wstring written = out.Written();
    EXPECT_NE(written.find(std::wstring(kSpan) + L"a b\x3000"
                                                 L"A'</span>"),
              std::wstring::npos)
        << "got " << written.size();
}

// Symbols with no plain form are drawn as JPEG files in lesson.files. Numbering starts from the
// counter's value of 7, so the files are lesson00000007 and lesson00000008, and the counter ends
// at 9.
TEST(HtmlTextWriter, SymbolsWithoutAPlainFormBecomeNumberedPictures) {
    Text text;
    text.Chars(L"a");
    text.Char(0x2260, kRoleUnicode);
    text.Char(0x221E, kRoleUnicode);
    text.Mark();
    Output out(text, L"lesson");
    out.pictures = 7;
    int index = 0;
    out.writer.WriteParagraph(Para(), index, out.pictures, 1);
    EXPECT_EQ(out.pictures, 9);
    const std::wstring written = out.Written();
    // The expected image height is twice the 190 ascent, converted to pixels, plus one. The width
    // is the element's width of 100 in pixels.
    const int height = out.Px(2 * 190) + 1;
    wchar_t tag[200];
    swprintf(tag, 200, L"<img width=%d height=%d align=middle border=0 src=\"./lesson.files/lesson%08d.jpg\">",
             out.Px(100), height, 7);
    EXPECT_NE(written.find(tag), std::wstring::npos);
    swprintf(tag, 200, L"src=\"./lesson.files/lesson%08d.jpg\">", 8);
    EXPECT_NE(written.find(tag), std::wstring::npos);
    // Each picture file must exist and must begin with the JPEG start-of-image bytes FF D8.
    for (const wchar_t* name : {L"lesson.files\\lesson00000007.jpg", L"lesson.files\\lesson00000008.jpg"}) {
        const std::string jpeg = exchange_test::ReadAll(out.folder / name);
        ASSERT_GE(jpeg.size(), 4u) << "the picture file is written";
        EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    }
    // IsPictureSymbol is a static check on one code point: 0x2197 and 0x25E5 are drawn, while
    // 0x2191 and plain letters are not.
    EXPECT_TRUE(CHtmlTextWriter::IsPictureSymbol(0x2197));
    EXPECT_TRUE(CHtmlTextWriter::IsPictureSymbol(0x25E5));
    EXPECT_FALSE(CHtmlTextWriter::IsPictureSymbol(0x2191));
    EXPECT_FALSE(CHtmlTextWriter::IsPictureSymbol(L'a'));
}

// The face name is HTML-escaped inside the style attribute, with the apostrophe written as &#39;.
// The base name is percent-encoded in the img src, with the space as %20 and the quote as %22.
TEST(HtmlTextWriter, FaceNamesAndPicturePathsCannotBreakTheirAttributes) {
    Text text;
    CCharFormat odd = Format();
    odd.face = L"Bob's <Face> & Co";
    text.Chars(L"a", odd);
    text.Char(0x2260, kRoleUnicode, odd);
    text.Mark();
    Output out(text, L"my \"page\"");
    int index = 0;
    out.writer.WriteParagraph(Para(), index, out.pictures, 1);
    const std::wstring written = out.Written();
    EXPECT_NE(written.find(L"font-family:Bob&#39;s &lt;Face&gt; &amp; Co;"), std::wstring::npos);
    EXPECT_NE(written.find(L"src=\"./my%20%22page%22.files/my%20%22page%22"), std::wstring::npos);
}

// The two lines whose lineTop (0 and 300) falls inside the object's 0 to 1440 span go into the
// left cell. The marker goes into a centred middle cell, and the right cell stays empty, each 96px
// wide for 1440 twips. The line at 2000 is left for later, and the object's counter increment
// shows up as pictures 1.
TEST(HtmlTextWriter, AFloatingObjectWithTextBesideItIsATableOfThreeCells) {
    Text text;
    // Two lines beside the object's left, then one below it.
    text.Chars(L"ab", Format(), 0);
    text.Mark(kCodeEndMark, 0)->m_kind = kCodeEndMark;
    // Starts the next line at the left again.
    text.x = 0;
    text.Chars(L"cd", Format(), 300);
    text.Mark(kCodeParaBreak, 300);
    text.x = 0;
    text.Chars(L"ef", Format(), 2000);
    text.Mark(kCodeParaBreak, 2000);
    CMarkedObject object(&text.doc, CRect(1440, 0, 2880, 1440));
    Output out(text);
    int index = 0;
    EXPECT_EQ(out.writer.WriteTable(index, out.pictures, 1, &object, 0, 4320, 0, 288), 1);
    EXPECT_EQ(index, 6) << "the line below the object is left for later";
    EXPECT_EQ(out.pictures, 1);
    const std::wstring written = out.Written();
    EXPECT_EQ(written.rfind(L"<TABLE border=0 width=288px>\n<TD width=96px>\n<DIV", 0), 0u)
        << "the lines go in the left cell";
    EXPECT_NE(written.find(L"</TD>\n<TD width=96px; style='text-align:center'>\n[object]</TD>\n<TD width=96px>\n</TD>\n"
                           L"</TABLE>\n"),
              std::wstring::npos);
    size_t divs = 0;
    // Counts the DIVs, one for each line written beside the object.
    for (size_t at = written.find(L"<DIV"); at != std::wstring::npos; at = written.find(L"<DIV", at + 1)) ++divs;
    EXPECT_EQ(divs, 2u);
}

// A code that maps to a regular face is written as its character in a span of that face, wrapped
// in <i> if the glyph is italic. A code in the control's own symbol font is drawn as a picture,
// which raises the counter to 1.
TEST(HtmlTextWriter, SymbolGlyphsAreWrittenInTheirFaceOrDrawn) {
    const SymbolGlyph plain = MapSymbolCode(0x241);
    ASSERT_FALSE(plain.isSymbolFont);
    ASSERT_EQ(plain.CharCount(), 1);
    const SymbolGlyph own = MapSymbolCode(0x41);
    ASSERT_TRUE(own.isSymbolFont);

    Text text;
    text.Char(0x241, kRoleSymbolCode);
    text.Char(0x41, kRoleSymbolCode);
    text.Mark();
    Output out(text);
    int index = 0;
    out.writer.WriteParagraph(Para(), index, out.pictures, 1);
    EXPECT_EQ(out.pictures, 1) << "the control's own symbol font is drawn";
    const std::wstring written = out.Written();
    std::wstring span = std::wstring(L"<span style='font-family:") + plain.face + L"; font-size:10.50pt'>";
    if (plain.italic[0]) span += L"<i>";
    // Escapes the expected character the same way the writer does, so that any glyph compares
    // equal.
    const std::wstring ch = CHtmlTextWriter::EscapeText(CString(plain.chars[0]), true).str();
    EXPECT_NE(written.find(span + ch), std::wstring::npos);
}

// A formula text run is written as its text, escaped, in a span of its own face and size
// (the size in points is the format size x 0.05) that is upright whatever the italic
// flag says.
TEST(HtmlTextWriter, AFormulaTextRunIsWrittenAsEscapedTextInItsSpan) {
    Text text;
    CCharFormat f = Format(240);
    f.italic = 1;
    // The run goes straight into the row without Text's x bookkeeping, so the mark added after it
    // also sits at x 0.
    auto* run = new CEqText(&text.doc, &text.row);
    run->format = f;
    run->text = L"a<b&\"c\"";
    run->x = 0;
    run->width = 400;
    run->height = 240;
    run->ascent = 190;
    text.row.Add(run);
    text.Mark();
    Output out(text);
    int index = 0;
    out.writer.WriteParagraph(Para(), index, out.pictures, 1);
    const std::wstring written = out.Written();
    EXPECT_NE(written.find(L"<span style='font-family:Times New Roman; font-size:12.00pt'>a&lt;b&amp;&quot;c&quot;"),
              std::wstring::npos)
        << written;
    // Writing a formula text run adds no picture.
    EXPECT_EQ(0, out.pictures);
}
