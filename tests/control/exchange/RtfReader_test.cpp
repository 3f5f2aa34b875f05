/*
 * Drives the RTF reader over documents held in memory or in files, and checks what reaches an
 * import sink. Each test builds RTF text and parses it through the Read helper, which pairs a
 * CRecordingSink with a CRtfReader. It then compares the reader's font and colour tables with what
 * the sink recorded: the calls list for page and paragraph settings, the flat text with markers
 * for paragraph ends, tables, pictures, links and fields, and the runs that join text to the
 * character format current when it arrived. Parse results are 1 or 0, and many cases check that
 * damaged or cut input still ends with one of them.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "control/base/FontSize.h"
#include "control/exchange/ImportSink.h"
#include "control/exchange/RtfReader.h"
#include "control/text/RtfTables.h"
#include "tests/control/exchange/ExchangeFiles.h"

namespace {

// Turns wide text into a byte string the expectations can spell. Code units below 0x80 pass
// through as bytes, and every other unit becomes its hex value in angle brackets, padded to four
// digits, so U+00E9 reads "<00E9>". A character outside the basic plane shows as its two surrogate
// units, as in the utf-8 case.
std::string Narrow(const wchar_t* text) {
    std::string s;
    for (; *text; ++text) {
        if (*text < 0x80) {
            s += static_cast<char>(*text);
        } else {
            char hex[12];
            // %04X pads to at least four upper-case digits; the 12-byte buffer holds the brackets,
            // up to eight digits and the terminator.
            std::snprintf(hex, sizeof hex, "<%04X>", (unsigned)*text);
            s += hex;
        }
    }
    return s;
}

// Records the calls; runs of text are joined with the format they were sent in.
class CRecordingSink : public CImportSink {
public:
    // Page, margin and paragraph calls in arrival order, plus "plain" for each full
    // character-format reset and "end" for each paragraph end; single attributes and text never
    // appear here.
    std::vector<std::string> calls;
    // Besides text, '|' marks each paragraph end, and bracketed markers stand for links, date
    // fields, tables, merges, cells and pictures, so this one string shows the order of everything
    // inserted.
    std::string text;  // all inserted text
    // The runs: "[face size b i u colour]text"
    std::vector<std::string> runs;

    // The reader sends this once, when parsing a file, before the single page and margin values
    // found in the document; AFileGetsThePageSetupAndItsMargins shows that order.
    void ImportSetPageSetup(int w, int h, int l, int r, int t, int b) override {
        calls.push_back("setup " + std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(l) + " " +
                        std::to_string(r) + " " + std::to_string(t) + " " + std::to_string(b));
    }
    void ImportSetPageWidth(int v) override { calls.push_back("paperw " + std::to_string(v)); }
    void ImportSetPageHeight(int v) override { calls.push_back("paperh " + std::to_string(v)); }
    void ImportSetMarginLeft(int v) override { calls.push_back("margl " + std::to_string(v)); }
    void ImportSetMarginRight(int v) override { calls.push_back("margr " + std::to_string(v)); }
    void ImportSetMarginTop(int v) override { calls.push_back("margt " + std::to_string(v)); }
    void ImportSetMarginBottom(int v) override { calls.push_back("margb " + std::to_string(v)); }
    // Resets all six character attributes at once. The single-attribute setters below change the
    // same members one at a time, and ImportInsertText, the link and the date markers read them
    // when they record a format.
    void ImportSetCharFormat(const wchar_t* face, int size, int b, int i, int u, COLORREF c) override {
        m_face = Narrow(face);
        m_size = size;
        m_bold = b;
        m_italic = i;
        m_underline = u;
        m_colour = c;
        calls.push_back("plain");
    }
    void ImportSetFontFace(const wchar_t* face) override { m_face = Narrow(face); }
    void ImportSetFontSize(int size) override { m_size = size; }
    void ImportSetBold(int v) override { m_bold = v; }
    void ImportSetItalic(int v) override { m_italic = v; }
    void ImportSetUnderline(int v) override { m_underline = v; }
    void ImportSetColor(COLORREF c) override { m_colour = c; }
    void ImportSetParagraphFormat(int first, int left, int right, int align) override {
        calls.push_back("para " + std::to_string(first) + " " + std::to_string(left) + " " + std::to_string(right) +
                        " " + std::to_string(align));
    }
    // The format prefix is face, size, then bold, italic and underline as three adjacent digits,
    // then the colour as a number, so \fs24 with bold gives a prefix ending in " 240 100 0]". Text
    // joins the last run when that run starts with the same prefix; otherwise it opens a new run.
    void ImportInsertText(const wchar_t* cjk, const wchar_t* latin, const wchar_t* t) override {
        EXPECT_EQ(std::wstring(cjk), std::wstring(latin)) << "both faces are the font's";
        const std::string format = "[" + m_face + " " + std::to_string(m_size) + " " + std::to_string(m_bold) +
                                   std::to_string(m_italic) + std::to_string(m_underline) + " " +
                                   std::to_string(m_colour) + "]";
        if (runs.empty() || runs.back().compare(0, format.size(), format) != 0) runs.push_back(format);
        runs.back() += Narrow(t);
        text += Narrow(t);
    }
    // Writes to both records so a paragraph end can be checked by call order and by position in
    // the text; \line and \page arrive here too, as ParagraphsAndTheirFormats shows.
    void ImportEndParagraph() override {
        calls.push_back("end");
        text += "|";
    }
    void ImportInsertHyperlink(const wchar_t* shown, const wchar_t* address) override {
        text += "[link " + Narrow(address) + " " + Narrow(shown) + " " + std::to_string(m_underline) + "]";
    }
    // Keeps only the bold state at insertion, which shows whether the formatting of the field's
    // result group was in force when the marker was placed.
    void ImportInsertDateField() override { text += "[date " + std::to_string(m_bold) + "]"; }
    // Records the row and column counts and each width, and remembers the column count for
    // ImportMergeRowCells. The return tells the reader whether this sink takes the table: at most
    // 59 rows and 39 columns, and not one single cell. widths must hold columns entries.
    bool ImportBeginTable(int rows, int columns, const int* widths) override {
        std::string c = "[table " + std::to_string(rows) + "x" + std::to_string(columns);
        for (int i = 0; i < columns; ++i) c += " " + std::to_string(widths[i]);
        text += c + "]";
        m_columns = columns;
        return rows <= 59 && columns <= 39 && !(rows == 1 && columns == 1);
    }
    // flags holds one byte per column of the last table begun; nonzero bytes print as 1, so a
    // second row that spans both of two columns prints "01".
    void ImportMergeRowCells(int row, const unsigned char* flags) override {
        std::string c = "[merge " + std::to_string(row) + " ";
        for (int i = 0; i < m_columns; ++i) c += flags[i] ? "1" : "0";
        text += c + "]";
    }
    // Prints row,column and then the alignment, vertical alignment and merge numbers as the reader
    // sends them, ahead of that cell's text; a cell under \qc shows 3 where the default shows 4.
    void ImportSelectCell(int row, int column, int align, int valign, int merge) override {
        text += "[" + std::to_string(row) + "," + std::to_string(column) + " " + std::to_string(align) + " " +
                std::to_string(valign) + " " + std::to_string(merge) + "]";
    }
    void ImportEndTable() override { text += "[end]"; }
    // Both picture calls hand over the temporary file first and then record the numbers: the
    // baseline offset and sizes here, the sizes, wrap and left edge for a floating picture.
    void ImportInsertPicture(const wchar_t* path, int offset, int w, int h, int sx, int sy) override {
        Take(path);
        text += "[picture " + std::to_string(offset) + " " + std::to_string(w) + " " + std::to_string(h) + " " +
                std::to_string(sx) + " " + std::to_string(sy) + "]";
    }
    void ImportInsertFloatingPicture(const wchar_t* path, int w, int h, int wrap, int left) override {
        Take(path);
        text += "[floating " + std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(wrap) + " " +
                std::to_string(left) + "]";
    }
    // The pictures' files: extension and bytes; the sink owns and removes them.
    std::vector<std::pair<std::wstring, std::string>> pictures;
    // Keeps the extension from the last dot, reads the whole file and deletes it. A picture the
    // reader passes on therefore leaves no file behind, which is what the temp-directory check in
    // CutAndDamagedDocumentsEndCleanly relies on.
    void Take(const wchar_t* path) {
        std::wstring p(path);
        pictures.emplace_back(p.substr(p.rfind(L'.')), exchange_test::ReadAll(p));
        ::DeleteFileW(path);
    }

private:
    // The character format last set by the reader; each run, link and date marker reads from these
    // members.
    std::string m_face;
    int m_size = 0;
    int m_bold = 0;
    int m_italic = 0;
    int m_underline = 0;
    COLORREF m_colour = 0;
    // Column count of the last table begun, used to size the merge flag string.
    int m_columns = 0;
};

// The shared opening, with the outer group left open. Font 0 is a roman face in set 0, and font 1
// uses set 134 with its face written as escaped bytes. The colour table holds the empty auto
// entry, red, and a blue whose components are written out of order. Tests append a body and the
// closing brace.
const char kHead[] =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
    "{\\f1\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
    "{\\colortbl;\\red255\\green0\\blue0;\\blue255\\red0\\green0;}";

// Parses one RTF string from memory as soon as it is built. sink is declared before reader, so it
// already exists when the reader takes a reference to it. result starts at -1 and is replaced by
// ParseMemory's return.
struct Read {
    CRecordingSink sink;
    CRtfReader reader{sink};
    int result = -1;
    explicit Read(const std::string& rtf) { result = reader.ParseMemory(rtf.data(), rtf.size()); }
};

}  // namespace

// Only the tables are checked. \froman gives family 1, the escaped face decodes by its set, and
// the colour table keeps the auto entry as 0 ahead of red and the reordered blue.
TEST(RtfReader, FontAndColourTables) {
    Read r(std::string(kHead) + "}");
    EXPECT_EQ(r.result, 1);
    const auto& fonts = r.reader.GetFonts();
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].face, L"Times New Roman");
    EXPECT_EQ(fonts[0].family, 1);
    EXPECT_EQ(fonts[1].face, L"\u5B8B\u4F53") << "the escapes decoded through code page 936";
    EXPECT_EQ(fonts[1].charset, 134);
    EXPECT_EQ(r.reader.GetColors(), (std::vector<COLORREF>{0, RGB(255, 0, 0), RGB(0, 0, 255)}));
}

// Every \ansicpg form parses with 1, including none at all, a word with no number and a page
// number out of range; only the result is checked.
TEST(RtfReader, AnsiCodePages) {
    const struct {
        const char* word;
        int result;
    } cases[] = {{"\\ansicpg936", 1},  {"\\ansicpg950", 1},   {"\\ansicpg1252", 1}, {"", 1},
                 {"\\ansicpg1251", 1}, {"\\ansicpg65001", 1}, {"\\ansicpg", 1},     {"\\ansicpg99999", 1}};
    for (const auto& c : cases) {
        Read r(std::string("{\\rtf1\\ansi") + c.word + "{\\fonttbl{\\f0 Arial;}} x}");
        EXPECT_EQ(r.result, c.result) << c.word;
    }
}

namespace {

// The opening of a document as the word processors of the last years write it: theme fonts
// named by their role before their number, panose numbers, theme colours in the colour
// table, default formats, a style sheet and the many optional destinations.
std::string CurrentWordProcessorHead(const std::string& codePage, const std::string& fonts) {
    // Returns the opening up to the start of the body, with the outer group left open. codePage is
    // spliced right after \ansicpg, so a caller can append further words, as the utf-8 case does.
    // fonts lands inside the font table after the entry with the empty face.
    return "{\\rtf1\\adeflang1025\\ansi\\ansicpg" + codePage +
           "\\uc1\\adeff31507\\deff0\\stshfdbch31505\\stshfloch31506\\stshfhich31506\\stshfbi31507"
           "\\deflang1033\\deflangfe1033\\themelang1033\\themelangfe0\\themelangcs0"
           "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}\r\n"
           "{\\f34\\fbidi \\froman\\fcharset1\\fprq2{\\*\\panose 02040503050406030204}Cambria Math;}\r\n"
           "{\\flomajor\\f31500\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New "
           "Roman;}\r\n"
           "{\\fdbmajor\\f31501\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New "
           "Roman;}\r\n"
           "{\\fhiminor\\f31506\\fbidi \\fswiss\\fcharset0\\fprq2{\\*\\panose 020f0502020204030204}Calibri;}\r\n"
           "{\\f39\\fbidi \\froman\\fcharset238\\fprq2 Times New Roman CE;}{\\f40\\fbidi \\froman\\fcharset204\\fprq2 "
           "Times New Roman Cyr;}{\\f41\\fnil\\fcharset0\\fprq2 ;}" +
           fonts +
           "}{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\ctextone\\ctint255\\cshade255\\red0\\green0"
           "\\blue0;}{\\*\\defchp \\f31506\\fs22 }{\\*\\defpap \\ql \\li0\\ri0\\sa200\\sl276\\slmult1\\widctlpar"
           "\\wrapdefault\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 }\\noqfpromote "
           "{\\stylesheet{\\ql \\li0\\ri0\\sa200\\sl276\\slmult1\\widctlpar\\wrapdefault\\rtlch\\fcs1 \\af31507\\afs22"
           "\\alang1025 \\ltrch\\fcs0 \\f31506\\fs22\\lang1033\\langfe1033\\cgrid \\snext0 \\sqformat \\spriority0 "
           "Normal;}{\\*\\cs10 \\additive \\ssemihidden \\sunhideused \\spriority1 Default Paragraph Font;}"
           "{\\*\\ts11\\tsrowd\\trftsWidthB3\\trpaddl108 \\snext11 \\ssemihidden \\sunhideused Normal Table;}}\r\n"
           "{\\*\\listtable{\\list\\listtemplateid-1\\listhybrid{\\listlevel\\levelnfc23\\levelstartat1"
           "{\\leveltext\\leveltemplateid67698689\\'01\\u-3913 ?;}{\\levelnumbers;}\\f3\\fi-360\\li720}"
           "{\\listname ;}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"
           "{\\*\\rsidtbl \\rsid1188\\rsid6051}{\\mmathPr\\mmathFont34\\mbrkBin0\\msmallFrac0\\mdispDef1}"
           "{\\info{\\title A lesson}{\\author T}{\\creatim\\yr2010\\mo3\\dy4\\hr10\\min2}{\\version1}}"
           "{\\*\\xmlnstbl {\\xmlns1 http://schemas.example/office/word/2003/wordml}}"
           "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\\gutter0\\ltrsect \r\n"
           "\\widowctrl\\ftnbj\\aenddoc\\trackmoves0\\trackformatting1\\donotembedsysfont1{\\*\\wgrffmtfilter 2450}"
           "\\nofeaturethrottle1\\ilfomacatclnup0{\\*\\ftnsep \\ltrpar \\pard\\plain {\\chftnsep \\par }}"
           "\\ltrpar \\sectd \\ltrsect\\linex0\\endnhere\\sectlinegrid360\\sectdefaultcl\\sftnbj "
           "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang {\\pntxta .}}\r\n";
}

// The closing of such a document: theme data, the colour-scheme mapping, latent styles and
// the data store, all of them optional destinations.
const char kCurrentWordProcessorTail[] =
    "{\\*\\themedata 504b030414000600080000002100828abc13fa0000001c020000130000005b436f6e74656e745f54797065735d2e78"
    "6d6cac91cb6ac3301045f785fe83d0b6d8}\r\n"
    "{\\*\\colorschememapping 3c3f786d6c2076657273696f6e3d22312e302220656e636f64696e673d225554462d3822}\r\n"
    "{\\*\\latentstyles\\lsdstimax267\\lsdlockeddef0\\lsdsemihiddendef1\\lsdunhideuseddef1\\lsdqformatdef0"
    "\\lsdprioritydef99{\\lsdlockedexcept \\lsdsemihidden0 \\lsdunhideused0 \\lsdqformat1 \\lsdpriority0 "
    "\\lsdlocked0 Normal;\\lsdqformat1 \\lsdpriority9 \\lsdlocked0 heading 1;}}\r\n"
    "{\\*\\datastore 010500000200000018000000"
    "4d73786d6c322e534158584d4c5265616465722e352e3000000000000000000000060000d0cf11e0a1b11ae1}}";

}  // namespace

// Files of current word processors, in the code pages teachers meet: each opens, and its
// text comes in whole, decoded by the fonts' sets or, for fonts without one, by the
// document's code page.
TEST(RtfReader, CurrentWordProcessorFilesInEveryCodePage) {
    const struct {
        const char* name;
        const char* codePage;
        const char* fonts;
        const char* body;
        const char* text;
    } cases[] = {
        {"western", "1252", "",
         "{\\rtlch\\fcs1 \\af31507 \\ltrch\\fcs0 \\f31506\\insrsid1188 Caf\\'e9 \\u8211\\'96 fine}"
         "{\\rtlch\\fcs1 \\af31507 \\ltrch\\fcs0 \\insrsid1188 \\par }"
         "{\\listtext\\pard\\plain\\f3 \\'b7\\tab}\\pard \\f0 Item{\\f0 \\par }"
         "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright2000\\shpbottom1000\\shpwr3\\shpwrk0\\shpz0\\shplid1026"
         "{\\sp{\\sn shapeType}{\\sv 202}}{\\sp{\\sn fFilled}{\\sv 0}}}{\\shprslt{\\*\\do\\dobxcolumn\\dptxbx"
         "{\\dptxbxtext x}}}}"
         "{\\*\\shppict{\\pict\\pngblip 89504e47}}{\\nonshppict{\\pict\\wmetafile8\\picw10\\pich10 0102}}"
         "\\f0 end\\par ",
         "Caf<00E9> <2013> fine|<00B7>\tItem|[picture 0 0 0 1000 1000]end|"},
        {"central european", "1250", "{\\f50\\fswiss\\fcharset238 Arial CE;}{\\f51 Tahoma;}",
         "\\f50 \\'8a\\'e8\\'b9 \\f51 \\'9c\\'b3\\'ea\\par ", "<0160><010D><0105> <015B><0142><0119>|"},
        {"cyrillic", "1251", "{\\f50\\fswiss\\fcharset204 Arial Cyr;}{\\f51 Tahoma;}",
         "\\f50 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 \\f51 \\'ec\\'e8\\'f0\\par ",
         "<041F><0440><0438><0432><0435><0442> <043C><0438><0440>|"},
        {"japanese", "932",
         "{\\f11\\fbidi \\fmodern\\fcharset128\\fprq1{\\*\\panose 02020609040205080304}"
         "\\'82\\'6c\\'82\\'72 \\'96\\'be\\'92\\'a9{\\*\\falt ?l?r ??\\'81\\'66c};}{\\f51 MS Gothic;}",
         "\\uc2\\loch\\af11\\hich\\af11\\dbch\\f11 \\'82\\'a0\\'b1x\\u26085\\'93\\'fa\\f51 \\'8c\\'ea\\par ",
         "<3042><FF71>x<65E5><8A9E>|"},
        {"utf-8 from a web page", "65001\\fromhtml1 \\fbidis \\deff0", "{\\f52\\fswiss\\fcharset0 Arial;}",
         "{\\*\\htmltag19 <html>}{\\*\\htmltag241 <meta charset=utf-8>}\\htmlrtf {\\htmlrtf0 \\f52 "
         "Gr\xc3\xbc\xc3\x9f \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80\\'e2\\'82\\'ac\\par }",
         "Gr<00FC><00DF> <65E5><672C> <D83D><DE00><20AC>|"},
    };
    for (const auto& c : cases) {
        // The body starts after \pard\plain, so each case begins from reset formats, and the tail
        // closes the outer group.
        const std::string rtf = CurrentWordProcessorHead(c.codePage, c.fonts) + "\\pard\\plain \\ltrpar\\ql " + c.body +
                                kCurrentWordProcessorTail;
        Read r(rtf);
        EXPECT_EQ(r.result, 1) << c.name;
        EXPECT_EQ(r.sink.text, c.text) << c.name;
    }
    // The fonts of the theme keep their numbers, and a font without a face is an empty face.
    Read r(CurrentWordProcessorHead("1252", "") + "\\f31506 x}");
    // The head defines eight fonts, in order f0, f34, f31500, f31501, f31506, f39, f40 and f41. So
    // index 2 is 31500, index 4 is the \fhiminor entry and index 7 is the entry written with only
    // a semicolon. The text under \f31506 shows the font is found by its number, not by its place.
    ASSERT_EQ(r.reader.GetFonts().size(), 8u);
    EXPECT_EQ(r.reader.GetFonts()[2].number, 31500);
    EXPECT_EQ(r.reader.GetFonts()[4].face, L"Calibri");
    EXPECT_EQ(r.reader.GetFonts()[7].face, L"");
    EXPECT_EQ(r.sink.runs.back().substr(0, 9), "[Calibri ") << "the theme's font by its number";
}

TEST(RtfReader, TextRunsTakeTheGroupsFormatting) {
    Read r(std::string(kHead) + "\\f0\\fs24 a{\\b bold}b\\i c\\i0\\cf1 d\\plain e{\\ul u}\\uldb f\\ulnone}");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.sink.runs, (std::vector<std::string>{
                               "[Times New Roman 240 000 0]a",
                               "[Times New Roman 240 100 0]bold",
                               "[Times New Roman 240 000 0]b",
                               "[Times New Roman 240 010 0]c",
                               "[Times New Roman 240 000 255]d",
                               "[Times New Roman 210 000 0]e",
                               "[Times New Roman 210 001 0]u",
                               "[Times New Roman 210 002 0]f",
                           }));
}

TEST(RtfReader, AnInnerGroupKeepsTheSizeAndFontOfItsParent) {
    Read r(std::string(kHead) + "\\f0\\fs32 {a}{\\f1\\fs20 x}b}");
    EXPECT_EQ(r.result, 1);
    // Three runs arrive, and the middle one in font 1 and size 200 differs from both. That makes
    // runs 0 and 2 separate, so their match shows that the group's end restored the parent's
    // format.
    ASSERT_EQ(r.sink.runs.size(), 3u);
    EXPECT_EQ(r.sink.runs[0], "[Times New Roman 320 000 0]a");
    EXPECT_EQ(r.sink.runs[2], "[Times New Roman 320 000 0]b") << "the outer size and face come back";
}

TEST(RtfReader, UnicodeEscapesAndTheirFallbacks) {
    const struct {
        const char* body;
        const char* text;
    } cases[] = {
        {"\\u8364?x", "<20AC>x"},
        {"\\uc2\\u8364??x", "<20AC>x"},
        {"\\uc2\\u8364\\'80\\'81x", "<20AC>x"},
        {"{\\uc2 a}\\u8364?x", "a<20AC>x"},
        {"\\u-3913?", "<F0B7>"},
        {"\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\emdash\\endash\\tab\\_\\{\\}\\\\",
         "<2022><2018><2019><201C><201D><FF0D>-\t-{}\\"},
        {"a\\~b", "a<00A0>b"},
        {"a\\nestcell b", "a|b"},  // a cell of a table inside a cell
    };
    for (const auto& c : cases) {
        Read r(std::string(kHead) + "\\f0 " + c.body + "}");
        EXPECT_EQ(r.result, 1) << c.body;
        EXPECT_EQ(r.sink.text, c.text) << c.body;
    }
}

TEST(RtfReader, DoubleByteTextDecodesByTheFontsCharacterSet) {
    // Font 1 uses set 134, so each pair of escapes forms one character and the single-byte x
    // between the pairs passes alone; the run's face is the decoded double-byte name.
    Read r(std::string(kHead) + "\\f1 \\'b0\\'a1x\\'b0\\'a1}");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.sink.text, "<554A>x<554A>");
    EXPECT_EQ(r.sink.runs[0].substr(0, 10), "[<5B8B><4F") << "the Chinese face";
}

// Each case builds a one-font table with the given \fcharset and expects the bytes decoded by that
// set alone; with set 77 the text vanishes and the parse still returns 1.
TEST(RtfReader, SingleByteCharacterSets) {
    const struct {
        int charset;
        const char* bytes;
        const char* text;
    } cases[] = {
        {0, "\\'85\\'93\\'e9", "<2026><201C><00E9>"},
        {2, "l", "<25CF>"},
        {204, "\\'c0\\'ff\\'b9A", "<0410><044F><2116>A"},
        {161, "\\'c1\\'f9", "<0391><03C9>"},
        {161, "\\'dc\\'a2", "<03AC><0386>"},  // accented Greek through code page 1253
        {177, "\\'e0\\'fa", "<05D0><05EA>"},  // the Hebrew letters through code page 1255
        {204, "\\'97\\'ab", "<2014><00AB>"},
        {186, "\\'e2", "<0101>"},
        {177, "\\'a4", "<20AA>"},
        {238, "\\'8a\\'e8l", "<0160><010D>l"},
        {162, "\\'fd", "<0131>"},
        {77, "x", ""},
    };
    for (const auto& c : cases) {
        Read r("{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset" + std::to_string(c.charset) + " F;}}\\f0 " + c.bytes + "}");
        EXPECT_EQ(r.result, 1) << c.charset;
        EXPECT_EQ(r.sink.text, c.text) << c.charset;
    }
}

// Newer writers put theme colours, tints and shades into the colour table: the words are
// passed over and the entries keep their colours.
TEST(RtfReader, ColourTablesWithThemeWordsKeepTheirColours) {
    // The table mixes plain entries with theme words. An entry with only theme words and no
    // components reads as 0, and the space before the last semicolon is passed over, which gives
    // five entries in all.
    Read r(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;"
        "\\ctextone\\ctint255\\cshade255\\red0\\green0\\blue255;\\cmaindarkone;"
        "\\caccentone\\ctint51 \\red1\\green2\\blue3 ;}\\f0\\cf2 x}");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.reader.GetColors(), (std::vector<COLORREF>{0, RGB(255, 0, 0), RGB(0, 0, 255), 0, RGB(1, 2, 3)}));
    EXPECT_EQ(r.sink.text, "x");
}

TEST(RtfReader, TextWithoutAFontZeroIsDropped) {
    // kHead defines font 0, so text before any \f arrives. The second document defines only font
    // 3, so abc before \f3 is lost and only d arrives.
    Read withZero(std::string(kHead) + "abc}");
    EXPECT_EQ(withZero.sink.text, "abc") << "text before any \\f uses font 0";
    Read without("{\\rtf1{\\fonttbl{\\f3 Arial;}}abc\\f3 d}");
    EXPECT_EQ(without.result, 1);
    EXPECT_EQ(without.sink.text, "d");
}

TEST(RtfReader, ParagraphsAndTheirFormats) {
    // \li720 and \ri144 arrive as given, while \fi-360 arrives as 360 and \qc as 3, all in one
    // para call. \par, \line, \par and \page each end a paragraph, which gives four '|' marks and
    // four "end" calls.
    Read r(std::string(kHead) + "\\f0\\pard\\li720\\fi-360\\ri144\\qc one\\par two\\line\\pard\\qj three\\par\\page}");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.sink.text, "one|two|three||");
    EXPECT_EQ(r.sink.calls, (std::vector<std::string>{"para 360 720 144 3", "end", "end", "end", "end"}));
}

TEST(RtfReader, SkippedDestinationsAndUnknownWords) {
    // The style sheet, info, starred and header destinations vanish, and the \pict group becomes a
    // picture marker. \xyz12 is an unknown word dropped with its number. \bin3 takes the three
    // bytes "}}}" as data, so they close no group and e still arrives.
    Read r(std::string(kHead) +
           "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\*\\generator X;}{\\header h}\\f0 "
           "a{\\pict\\wmetafile8 0102}b{\\*\\unknown z}c\\xyz12 d\\bin3 }}}e}");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.sink.text, "a[picture 0 0 0 1000 1000]bcde");
}

TEST(RtfReader, ControlWordsAndLineBreaks) {
    // A line break right after a word is its delimiter; inside its number it ends the word.
    Read r(std::string(kHead) + "\\f0\\b\r\nx\\fs2\r\n4y}");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.sink.text, "x4y");
    // \fs2 ended by the line break gives size 2, which arrives as SnapFontSize(20), and the 4
    // after the break becomes text. The \b before its own line break stays in force, hence the
    // 100.
    const std::string snapped = "[Times New Roman " + std::to_string(SnapFontSize(20)) + " 100";
    EXPECT_EQ(r.sink.runs.back().substr(0, snapped.size()), snapped) << "the size ended at the line break";

    // Length limits: a word of 254 letters parses while 255 fails the whole parse; a number of 256
    // digits fails too, while 255 digits pass in HostileInputsEndCleanly.
    Read longWord(std::string(kHead) + "\\" + std::string(255, 'a') + " x}");
    EXPECT_EQ(longWord.result, 0) << "a word of 255 letters";
    Read okWord(std::string(kHead) + "\\" + std::string(254, 'a') + " x}");
    EXPECT_EQ(okWord.result, 1);
    Read longNumber(std::string(kHead) + "\\fs" + std::string(256, '9') + " x}");
    EXPECT_EQ(longNumber.result, 0);
    // A 40-digit colour index and a font number below the int range saturate instead of failing,
    // and the unknown font that results falls back to font 0, so y is kept.
    Read bigNumber(std::string(kHead) + "\\f0\\cf" + std::string(40, '9') + " x\\f-99999999999 y}");
    EXPECT_EQ(bigNumber.result, 1) << "numbers saturate";
    EXPECT_EQ(bigNumber.sink.text, "xy") << "an unknown font number falls back to font 0";
}

// Malformed colour or font tables and bad hex fail with 0. Damage elsewhere still returns 1:
// unbalanced closing braces, cut-off text, empty input, a \bin count past the end and raw control
// bytes.
TEST(RtfReader, DamagedInputFailsCleanly) {
    const struct {
        const char* name;
        std::string rtf;
        int result;
    } cases[] = {
        {"bad hex", std::string(kHead) + "\\f0 \\'zz}", 0},
        {"colour word", "{\\rtf1{\\colortbl;\\red1\\green2\\gray3;}}", 0},
        {"colour twice", "{\\rtf1{\\colortbl;\\red1\\red2\\blue3;}}", 0},
        {"colour without number", "{\\rtf1{\\colortbl;\\red\\green2\\blue3;}}", 0},
        {"font without number", "{\\rtf1{\\fonttbl{\\fnil Arial;}}}", 0},
        {"font cut off", "{\\rtf1{\\fonttbl{\\f0 Ari", 0},
        {"font without face", "{\\rtf1{\\fonttbl{\\f0\\fnil}}}", 0},
        {"unbalanced close", std::string(kHead) + "}}}}\\f0 x", 1},
        {"cut off", std::string(kHead) + "\\f0 abc", 1},
        {"empty", "", 1},
        {"bin beyond the end", std::string(kHead) + "\\bin999999 ", 1},
        {"control bytes", std::string(kHead) + "\\f0 a\x01\x1A\x1F b}", 1},
    };
    for (const auto& c : cases) {
        Read r(c.rtf);
        EXPECT_EQ(r.result, c.result) << c.name;
    }
    Read controls(std::string(kHead) +
                  "\\f0 a\x01\x1A\x1F"
                  "b}");
    EXPECT_EQ(controls.sink.text, "ab") << "control bytes are dropped, 0x1A does not end the input";
}

TEST(RtfReader, GroupsNestAtMost2048Deep) {
    // kHead's open group is level one, so 2047 more braces reach 2048 levels and parse; 2048 more
    // reach 2049 and fail.
    const std::string ok = std::string(kHead) + std::string(2047, '{') + "\\f0 x" + std::string(2047, '}') + "}";
    Read fits(ok);
    EXPECT_EQ(fits.result, 1);
    EXPECT_EQ(fits.sink.text, "x");
    Read deep(std::string(kHead) + std::string(2048, '{') + "x}");
    EXPECT_EQ(deep.result, 0);
}

TEST(RtfReader, AFileGetsThePageSetupAndItsMargins) {
    // From a file, the reader first sends a full setup with its own values and then one call per
    // page word in the document. From memory only the paper width call arrives, and a missing file
    // returns 0.
    exchange_test::Folder folder;
    const std::wstring path = folder / L"letter.rtf";
    exchange_test::WriteAll(path, std::string(kHead) + "\\paperw11906\\paperh16838\\margl1000\\margb900\\f0 x}");
    CRecordingSink sink;
    CRtfReader reader(sink);
    EXPECT_EQ(reader.ParseFile(path.c_str()), 1);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"setup 12240 15840 1800 1800 1440 1440", "paperw 11906",
                                                    "paperh 16838", "margl 1000", "margb 900"}));
    EXPECT_EQ(sink.text, "x");

    // From memory the margins are not the reader's to set.
    Read pasted(std::string(kHead) + "\\paperw11906\\margl1000\\f0 x}");
    EXPECT_EQ(pasted.sink.calls, (std::vector<std::string>{"paperw 11906"}));

    CRtfReader missing(sink);
    EXPECT_EQ(missing.ParseFile((folder / L"none.rtf").c_str()), 0);
}

TEST(RtfReader, FontEntriesAsWordProcessorsWriteThem) {
    // The entries carry \fprq before \fcharset, a \panose destination, a space before the face, a
    // \falt alternative and line breaks between them, yet each face comes back bare. The raw bytes
    // of font 2 decode by its set 134, both in the table and in the body.
    Read r(
        "{\\rtf1{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0{\\*\\panose 02020603050405020304} Times New Roman"
        "{\\*\\falt Times};}\n{\\f1\\fswiss\\fcharset0 Arial;}\r\n{\\f2\\fnil\\fcharset134 \xcb\xce\xcc\xe5;}}"
        "\\f2 \xb0\xa1}");
    EXPECT_EQ(r.result, 1);
    ASSERT_EQ(r.reader.GetFonts().size(), 3u);
    EXPECT_EQ(r.reader.GetFonts()[0].face, L"Times New Roman");
    EXPECT_EQ(r.reader.GetFonts()[1].face, L"Arial");
    EXPECT_EQ(r.reader.GetFonts()[2].face, L"\u5B8B\u4F53");
    EXPECT_EQ(r.sink.text, "<554A>");
}

TEST(RtfReader, ReadsTheTablesThatTheExportWrites) {
    // Round trip through the export tables. The fonts come back in the order added, with indices 0
    // to 2, and the third face keeps its braces, semicolon and backslash. The colours read back
    // with one 0 entry ahead of the two added, so \cf2 selects red, shown as 255; no \fs is given,
    // so the size is 0.
    CRtfFontTable fonts;
    fonts.AddFont(L"Times New Roman", true);
    fonts.AddFont(L"\u5B8B\u4F53", false);
    fonts.AddFont(L"Odd{Face};\\x", true);
    CRtfColorTable colours;
    colours.AddColor(0);
    colours.AddColor(RGB(255, 0, 0));
    exchange_test::Folder folder;
    const std::wstring path = folder / L"tables.rtf";
    FILE* f = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(f, nullptr);
    std::fputs("{\\rtf1\\ansi\\ansicpg936\n", f);
    fonts.Write(f);
    colours.Write(f);
    std::fputs("\\f2 a\\cf2 b}", f);
    std::fclose(f);

    CRecordingSink sink;
    CRtfReader reader(sink);
    EXPECT_EQ(reader.ParseFile(path.c_str()), 1);
    ASSERT_EQ(reader.GetFonts().size(), 3u);
    EXPECT_EQ(reader.GetFonts()[1].face, L"\u5B8B\u4F53");
    EXPECT_EQ(reader.GetFonts()[2].face, L"Odd{Face};\\x");
    EXPECT_EQ(reader.GetColors(), (std::vector<COLORREF>{0, 0, RGB(255, 0, 0)}));
    EXPECT_EQ(sink.runs, (std::vector<std::string>{"[Odd{Face};\\x 0 000 0]a", "[Odd{Face};\\x 0 000 255]b"}));
}

TEST(RtfReader, ATableIsMeasuredThenFilledCellByCell) {
    // Row one has edges at 1000 and 3000, which gives widths 1000 and 2000. Row two's single edge
    // at 3000 spans both columns, which gives merge flags 01. The table is measured whole before
    // it begins, and each row's merge flags precede its cells. Cells default to alignment 4 and
    // vertical 32; \qc gives 3 and \clvertalb gives 64.
    Read r(std::string(kHead) +
           "\\f0\\trowd\\cellx1000\\cellx3000\\pard\\intbl a\\cell\\qc b\\cell\\row"
           "\\trowd\\clvertalb\\cellx3000\\pard\\intbl cd\\cell\\row\\pard after\\par}");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.sink.text,
              "[table 2x2 1000 2000][merge 0 00][0,0 4 32 0]a[0,1 3 32 0]b"
              "[merge 1 01][1,0 4 64 0]cd[end]after|");
}

TEST(RtfReader, TableEndsAndRefusals) {
    // \lastrow ends the table at the brace after its \row.
    Read last(std::string(kHead) + "\\f0{\\trowd\\cellx500\\cellx900\\intbl\\pard x\\cell y\\cell\\lastrow\\row}z}");
    EXPECT_EQ(last.sink.text, "[table 1x2 500 400][merge 0 00][0,0 4 32 0]x[0,1 4 32 0]y[end]z");

    // One row of one cell: the sink refuses it and the text lands in the page.
    Read single(std::string(kHead) + "\\f0\\trowd\\cellx800\\pard\\intbl one\\cell\\row\\pard two}");
    EXPECT_EQ(single.sink.text, "[table 1x1 800][merge 0 0][0,0 4 32 0]one[end]two");

    // Sixty rows are read as text, not as a table.
    std::string rows;
    // Sixty rows of two cells are not offered to the sink at all, since no table marker appears,
    // and the cells' text follows in order as plain text.
    for (int i = 0; i < 60; ++i) rows += "\\trowd\\cellx900\\cellx1800\\pard\\intbl a\\cell b\\cell\\row";
    Read sixty(std::string(kHead) + "\\f0" + rows + "\\pard end}");
    EXPECT_EQ(sixty.result, 1);
    EXPECT_EQ(sixty.sink.text.find("[table"), std::string::npos);
    EXPECT_EQ(sixty.sink.text.substr(0, 4), "abab");

    // A table that runs to the end of the input is still read.
    Read running(std::string(kHead) + "\\f0\\trowd\\cellx900\\cellx1800\\pard\\intbl a\\cell b\\cell\\row");
    EXPECT_EQ(running.sink.text, "[table 1x2 900 900][merge 0 00][0,0 4 32 0]a[0,1 4 32 0]b[end]");

    // Row and cell numbers beyond what is recorded change nothing outside the table.
    Read beyond(std::string(kHead) +
                "\\f0\\trowd\\irow5000\\cellx900\\clvmrg\\cellx1800\\pard\\intbl a\\cell\\row"
                "\\trowd\\irow-4\\cellx900\\pard\\intbl b\\cell\\row\\pard c}");
    // Only the result and the text after the table are checked, so cell data outside the recorded
    // rows must leave the rest of the parse intact.
    EXPECT_EQ(beyond.result, 1);
    EXPECT_NE(beyond.sink.text.find("c"), std::string::npos);
}

TEST(RtfReader, PicturesGoToTemporaryFilesOfTheirKind) {
    // Hex digits may be split by a line break. \dn6 sets the next picture's offset to 6, and \bin4
    // takes four raw bytes, stored as they stand.
    Read r(std::string(kHead) +
           "\\f0 a{\\pict\\pngblip\\picw10\\pich10 89504E47\r\n0d0a1a0a}"
           "{\\pict\\wmetafile8\\picw2540\\pich1270 0102}"
           "\\dn6{\\pict\\jpegblip\\bin4 \xFF\xD8\xFF\xD9}b}");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.sink.text, "a[picture 0 0 0 1000 1000][picture 0 0 0 1000 1000][picture 6 0 0 1000 1000]b");
    ASSERT_EQ(r.sink.pictures.size(), 3u);
    EXPECT_EQ(r.sink.pictures[0].first, L".png");
    EXPECT_EQ(r.sink.pictures[0].second, std::string("\x89PNG\r\n\x1A\n", 8));
    EXPECT_EQ(r.sink.pictures[1].first, L".wmf");
    const std::string& wmf = r.sink.pictures[1].second;
    // The \wmetafile8 data gains a 22-byte header in front of its 2 bytes, which gives 24.
    ASSERT_EQ(wmf.size(), 24u);
    EXPECT_EQ(wmf.substr(0, 6), std::string("\xD7\xCD\xC6\x9A\x00\x00", 6));
    EXPECT_EQ(wmf.substr(10, 6), std::string("\xEC\x09\xF6\x04\xEC\x09", 6))
        << "right 2540, bottom 1270, 2540 per inch";
    unsigned checksum = 0;
    // The header's checksum is the XOR of its first ten little-endian 16-bit words, stored in
    // bytes 20 and 21.
    for (int i = 0; i < 10; ++i) checksum ^= (unsigned char)wmf[2 * i] | ((unsigned char)wmf[2 * i + 1] << 8);
    EXPECT_EQ((unsigned char)wmf[20] | ((unsigned char)wmf[21] << 8), checksum);
    EXPECT_EQ(wmf.substr(22), "\x01\x02");
    EXPECT_EQ(r.sink.pictures[2].first, L".jpg");
    EXPECT_EQ(r.sink.pictures[2].second, "\xFF\xD8\xFF\xD9") << "\\bin data as it stands";
}

TEST(RtfReader, DamagedPictures) {
    // An odd digit count loses the picture but not the text after it.
    Read odd(std::string(kHead) + "\\f0 a{\\pict\\pngblip 89504}b}");
    EXPECT_EQ(odd.result, 1);
    EXPECT_EQ(odd.sink.text, "ab");
    EXPECT_TRUE(odd.sink.pictures.empty());
    // An unknown kind is skipped.
    Read unknown(std::string(kHead) + "\\f0 a{\\pict\\macpict 0102}b}");
    EXPECT_EQ(unknown.sink.text, "ab");
    // An empty picture group, or one that ends the input, fails the parse.
    Read empty(std::string(kHead) + "\\f0 a{\\pict\\pngblip}b}");
    EXPECT_EQ(empty.result, 0);
    Read cut(std::string(kHead) + "\\f0 a{\\pict\\pngblip 8950");
    EXPECT_EQ(cut.result, 0);
}

TEST(RtfReader, ObjectsAndShapesGiveTheirPictures) {
    // An \object gives the picture of its \result group, and its class and data groups add
    // nothing.
    Read object(std::string(kHead) +
                "\\f0 a{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}"
                "{\\result{\\pict\\pngblip 89504e47}}}b}");
    EXPECT_EQ(object.result, 1);
    EXPECT_EQ(object.sink.text, "a[picture 0 0 0 1000 1000]b");

    Read shape(std::string(kHead) +
               "\\f0 a{\\shp{\\*\\shpinst\\shpleft100\\shptop0\\shpright1100\\shpbottom500"
               "\\shpwr2\\shpwrk1{\\sp{\\sn pib}{\\sv {\\pict\\pngblip 89504e47}}}}"
               "{\\shprslt{\\pict\\pngblip 89504e47}}}b}");
    EXPECT_EQ(shape.result, 1);
    // The shape takes its picture from the pib property and reports width 1000 (1100 - 100),
    // height 500, \shpwr2 as wrap 1 and the left edge 100.
    EXPECT_EQ(shape.sink.text, "a[floating 1000 500 1 100]b") << "the result group is not read";

    // A shape without a picture ends with its group.
    Read bare(std::string(kHead) + "\\f0 a{\\shp{\\*\\shpinst\\shpleft0\\shpright10}}b\\par c}");
    EXPECT_EQ(bare.result, 1);
    EXPECT_EQ(bare.sink.text, "ab|c");
}

TEST(RtfReader, FootnotesGoToTheEndWithTheirNumbers) {
    // Each footnote leaves its number in the text, and its body follows the last paragraph end,
    // preceded by that number. The number runs take size 158, and the second note, which sets no
    // size, takes 180, while the body keeps the document's size 0.
    Read r(std::string(kHead) + "\\f0 a{\\footnote {\\fs20 note one}}b{\\footnote {note two}}c}");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.sink.text, "a(1)b(2)c|(1)note one|(2)note two");
    const std::vector<std::string> expected = {
        "[Times New Roman 0 000 0]a(1)b(2)c",  "[Times New Roman 158 000 0](1)",
        "[Times New Roman 200 000 0]note one", "[Times New Roman 158 000 0](2)",
        "[Times New Roman 180 000 0]note two",
    };
    EXPECT_EQ(r.sink.runs, expected);
    // Current word processors mark their footnotes as destinations that other readers may skip.
    Read marked(std::string(kHead) + "\\f0 a{\\super \\chftn{\\*\\footnote \\chftn\\pard\\plain {note one}}}b}");
    EXPECT_EQ(marked.result, 1);
    EXPECT_EQ(marked.sink.text, "a(1)b|(1)note one");
}

// The hostile inputs of the reader's threat list, in one table: each ends with its result
// and keeps the text around the damage where there is text to keep.
TEST(RtfReader, HostileInputsEndCleanly) {
    // 150 cell edges, 60 apart, in one row.
    std::string wideRow = "\\trowd";
    for (int i = 1; i <= 150; ++i) wideRow += "\\cellx" + std::to_string(i * 60);
    wideRow += "\\pard\\intbl a\\cell b\\cell\\row\\pard ";
    // kept names a piece of text that must appear in the output; where it is null, only the result
    // is checked.
    const struct {
        const char* name;
        std::string body;
        int result;
        const char* kept;  // text that must arrive, or null
    } cases[] = {
        {"groups 2049 deep", std::string(2049, '{') + "x" + std::string(2049, '}'), 0, nullptr},
        {"row number 99999", "\\trowd\\irow99999\\cellx900\\cellx1800\\pard\\intbl a\\cell b\\cell\\row\\pard z", 1,
         "z"},
        {"150 cell edges in a row", wideRow + "z", 1, "z"},
        {"odd hex digit count", "a{\\pict\\pngblip 89504}z", 1, "z"},
        {"unterminated shape", "a{\\shp{\\*\\shpinst\\shpleft0\\shpright10", 0, "a"},
        {"closed shape without picture", "a{\\shp{\\*\\shpinst\\shpleft0}}z", 1, "z"},
        {"size of 255 digits", "\\fs" + std::string(255, '9') + " z", 1, "z"},
        {"size of 256 digits", "\\fs" + std::string(256, '9') + " z", 0, nullptr},
        {"negative colour index", "\\cf-5 z", 1, "z"},
        {"colour index beyond the table", "\\cf99999999999 z", 1, "z"},
        {"field instruction cut off", "{\\field{\\*\\fldinst HYPERLINK \"http://h/", 1, nullptr},
        {"field result without field", "{\\fldrslt z}", 1, "z"},
    };
    for (const auto& c : cases) {
        Read r(std::string(kHead) + "\\f0 " + c.body + "}");
        EXPECT_EQ(r.result, c.result) << c.name;
        if (c.kept) EXPECT_NE(r.sink.text.find(c.kept), std::string::npos) << c.name << ": " << r.sink.text;
    }
}

// Fields as the word processor writes them (the first three cases are its own bytes): links
// and date fields take the place of the text they showed; other fields keep their text.
TEST(RtfReader, FieldsBecomeLinksAndDateFields) {
    // A link marker shows the address, the shown text and the underline state. Quotes and a \o tip
    // are dropped, and escapes in the address are decoded. A link without a result shows its
    // address, while \l links and links without an address keep only their text. Only the whole
    // words HYPERLINK, DATE and TIME make markers. In the nested case the inner date marker comes
    // first, because the outer link is sent only when its result ends.
    const struct {
        const char* name;
        std::string body;
        std::string text;
    } cases[] = {
        {"link",
         "See {\\field{\\*\\fldinst HYPERLINK \"http://example.com/lesson\" }{\\fldrslt "
         "{\\loch\\loch\\cf1\\ul\\ulc0\\loch\n\\loch the lesson}}} now.",
         "See [link http://example.com/lesson the lesson 1] now."},
        {"date", "Today: {\\field{\\*\\fldinst  DATE \\\\@\"M/d/yy\" }{\\fldrslt {\\b 12/12/26}}} end.",
         "Today: [date 1] end."},
        {"time", "{\\field{\\*\\fldinst  TIME \\\\@\"HH:mm:ss\" }{\\fldrslt 17:41:20}}", "[date 0]"},
        {"lower case, no star", "{\\field{\\fldinst {hyperlink }{www.example.org}}{\\fldrslt x}}",
         "[link www.example.org x 0]"},
        {"link with a tip", "{\\field{\\*\\fldinst HYPERLINK \"http://h/a b\" \\\\o \"tip\"}{\\fldrslt y}}",
         "[link http://h/a b y 0]"},
        {"escaped address", "{\\field{\\*\\fldinst HYPERLINK \"http://h/\\'e9\\u8364?\\{x\\}\"}{\\fldrslt y}}",
         "[link http://h/<00E9><20AC>{x} y 0]"},
        {"link without result", "{\\field{\\*\\fldinst HYPERLINK http://h/}}z", "[link http://h/ http://h/ 0]z"},
        {"empty result", "{\\field{\\*\\fldinst HYPERLINK http://h/}{\\fldrslt }}", "[link http://h/ http://h/ 0]"},
        {"link inside the document", "{\\field{\\*\\fldinst HYPERLINK \\\\l \"top\"}{\\fldrslt back}}", "back"},
        {"link without address", "{\\field{\\*\\fldinst HYPERLINK }{\\fldrslt back}}", "back"},
        {"other field", "p. {\\field{\\*\\fldinst PAGE }{\\fldrslt 3}}", "p. 3"},
        {"only a whole word", "{\\field{\\*\\fldinst TIMES }{\\fldrslt 4}}", "4"},
        {"result over a paragraph end", "{\\field{\\*\\fldinst HYPERLINK http://h/}{\\fldrslt one\\par two}}",
         "[link http://h/ one 0]|two"},
        {"nested",
         "{\\field{\\*\\fldinst HYPERLINK http://o/}{\\fldrslt a{\\field{\\*\\fldinst DATE}"
         "{\\fldrslt d}}b}}",
         "[date 0][link http://o/ ab 0]"},
        {"cut off in the result", "{\\field{\\*\\fldinst HYPERLINK http://h/}{\\fldrslt cut", "[link http://h/ cut 0]"},
        {"cut off in the instruction", "{\\field{\\*\\fldinst HYPERLINK http://h/", ""},
    };
    for (const auto& c : cases) {
        Read r(std::string(kHead) + "\\f0 " + c.body + "}");
        EXPECT_EQ(r.result, 1) << c.name;
        EXPECT_EQ(r.sink.text, c.text) << c.name;
    }
    // Fields nested deeper than eight are read as the text of the eighth.
    std::string deep;
    // Twelve nested links: the check fixes only the start of the text, where the first marker sent
    // is a link showing x, because the levels past eight contribute their text to it.
    for (int i = 0; i < 12; ++i) deep += "{\\field{\\*\\fldinst HYPERLINK http://h/}{\\fldrslt ";
    deep += "x";
    for (int i = 0; i < 12; ++i) deep += "}}";
    Read r(std::string(kHead) + "\\f0 " + deep + "}");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.sink.text.rfind("[link http://h/ x 0]", 0), 0u) << r.sink.text;
}

// Every cut and many damaged copies of a document that uses every destination end
// without a crash or a hang, and leave no picture file behind.
TEST(RtfReader, CutAndDamagedDocumentsEndCleanly) {
    // One document that uses each feature: style sheet, page width, formats, Unicode and hex
    // escapes, a two-row table with a merged cell and a picture inside a cell, a shape, an object
    // with \bin data, a footnote, double-byte text, a link and a date field.
    const std::string doc =
        std::string(kHead) +
        "{\\stylesheet{\\s0 Normal;}}\\paperw11906\\f0\\fs24 a{\\b b}\\u8364?\\'e9"
        "\\trowd\\clvmrg\\cellx1000\\cellx3000\\pard\\intbl x\\cell{\\pict\\pngblip 89504e47}\\cell\\row"
        "\\trowd\\cellx3000\\pard\\intbl y\\cell\\lastrow\\row\\pard"
        "{\\shp{\\*\\shpinst\\shpleft0\\shpright100{\\sp{\\sn pib}{\\sv {\\pict\\wmetafile8 0102}}}}}"
        "{\\object{\\result{\\pict\\jpegblip\\bin2 \xFF\xD8}}}"
        "c{\\footnote {\\fs20 note}}\\f1 \\'b0\\'a1\\par"
        "{\\field{\\*\\fldinst HYPERLINK \"http://a.b/\" }{\\fldrslt {\\ul link}}}"
        "{\\field{\\*\\fldinst DATE }{\\fldrslt 1.1.26}}}";
    Read whole(doc);
    EXPECT_EQ(whole.result, 1);
    size_t pictures = 0;
    // Every prefix length, from 0 to the full size, is parsed. At least one prefix must reach a
    // picture, otherwise the file check at the end would prove nothing.
    for (size_t cut = 0; cut <= doc.size(); ++cut) {
        Read r(doc.substr(0, cut));
        EXPECT_TRUE(r.result == 0 || r.result == 1);
        pictures += r.sink.pictures.size();
    }
    EXPECT_GT(pictures, 0u);
    // Every seventh byte is replaced in turn by each of five bytes that change structure or
    // numbers, including a zero byte.
    for (size_t at = 0; at < doc.size(); at += 7) {
        for (char replacement : {'{', '}', '\\', '9', '\0'}) {
            std::string damaged = doc;
            damaged[at] = replacement;
            Read r(damaged);
            EXPECT_TRUE(r.result == 0 || r.result == 1);
        }
    }
    // Picture files the reader made were handed to the sink (which removed them) or
    // removed by the reader itself.
    WIN32_FIND_DATAW data;
    // Searches the directory GetTempDir returns for .png files; any hit fails the test, and the
    // search handle is closed.
    HANDLE find = ::FindFirstFileW(GetTempDir() + L"*.png", &data);
    EXPECT_EQ(find, INVALID_HANDLE_VALUE) << "a picture file was left behind";
    if (find != INVALID_HANDLE_VALUE) ::FindClose(find);
}

namespace {

// A scan of a two-column table whose second row spans both columns: the second row's one
// cell starts at column 0 and continues over column 1; cells beyond the table are empty.
TEST(RtfTableScan, MergeFlagsAndColumnsFollowTheCellEdges) {
    // Filled by hand: two rows and shared edges at 0, 1000 and 2000, with row 0 holding cells that
    // start at 0 and 1000 and row 1 one cell that starts at 0. Row 1 has no cell starting at 1000,
    // so column 1 is flagged as merged.
    CRtfTableScan scan;
    scan.rows = 2;
    scan.edges = {0, 1000, 2000};
    scan.rowData[0].count = 2;
    scan.rowData[0].cells[0].left = 0;
    scan.rowData[0].cells[1].left = 1000;
    scan.rowData[1].count = 1;
    scan.rowData[1].cells[0].left = 0;
    EXPECT_EQ(scan.MergeFlags(0), (std::vector<unsigned char>{0, 0}));
    EXPECT_EQ(scan.MergeFlags(1), (std::vector<unsigned char>{0, 1}));
    EXPECT_EQ(scan.ColumnOf(0, 1), 1);
    // Rows outside the table give the defaults: CellCount at kSlots gives no cells, and GetCell at
    // row -1 gives alignment 4.
    EXPECT_EQ(scan.CellCount(CRtfTableScan::kSlots), 0);
    EXPECT_EQ(scan.GetCell(-1, 0).alignment, 4);
}

}  // namespace
