// Test helpers of the structured text: a test document (format list, file version, kind,
// edit state) the texts belong to, width tables injected for the test
// faces so layout numbers do not depend on the machine's fonts, and a formula structure
// with two boxes for the tests of nested rows.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "control/base/DocElement.h"
#include "control/base/EditState.h"
#include "control/base/FileUtil.h"
#include "control/base/FontList.h"
#include "control/base/FontMetrics.h"
#include "control/text/CharFormatList.h"
#include "control/text/ElementFactory.h"
#include "control/text/FormulaBox.h"
#include "control/text/Paragraph.h"
#include "control/text/TextFrame.h"
#include "control/text/TextLinks.h"
#include "platform/Archive.h"
#include "platform/Wnd.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/support/TestDocument.h"

// Metrics of the injected test faces at kTestSize: every Latin character 100 wide, a space
// 50, CJK characters 240 square, lines 240 high with the baseline 190 below the top.
constexpr int16_t kTestSize = 200;
constexpr int kLetterWidth = 100;
constexpr int kSpaceWidth = 50;
constexpr int kCjkWidth = 240;
constexpr int kLineHeight = 240;
constexpr int kLineAscent = 190;
inline const wchar_t kTestLatin[] = L"TavlixTestLatin";
inline const wchar_t kTestCjk[] = L"TavlixTestCjk";

inline void InstallTestFonts() {
    static bool done = false;
    if (done) return;
    done = true;
    auto add = [](const wchar_t* face, int underline, int bold) {
        auto table = new CFontWidthTable;
        table->face = face;
        table->size = kTestSize;
        table->bold = bold;
        table->italic = 0;
        table->underline = underline;
        table->height = kLineHeight;
        table->rowHeight = kLineHeight;
        table->ascent = kLineAscent;
        table->squareWidth = kCjkWidth;
        for (int& w : table->widths) w = kLetterWidth;
        table->widths[0] = kSpaceWidth;  // U+0020
        GetFontMetrics().AddTable(table);
    };
    for (const wchar_t* face : {kTestLatin, L"Times New Roman", L"SimSun"})
        for (int underline = 0; underline <= 1; ++underline)
            for (int bold = 0; bold <= 1; ++bold) add(face, underline, bold);
    LOGFONTW latin{};
    wcscpy(latin.lfFaceName, kTestLatin);
    latin.lfCharSet = ANSI_CHARSET;
    GetFontList().Add(latin);
    LOGFONTW cjk{};
    wcscpy(cjk.lfFaceName, kTestCjk);
    cjk.lfCharSet = GB2312_CHARSET;
    GetFontList().Add(cjk);
}

inline CCharFormat TestFormat() {
    CCharFormat f;
    f.face = kTestLatin;
    f.size = kTestSize;
    return f;
}

// The document, page and edit state the texts belong to.
struct FakeDoc : CTestDocument {
    CCharFormatList& formats = *GetCharFormatList();
    CEditState& editState = *page().GetEditState();

    CQivDoc* doc() { return this; }
};

class TextTest : public ::testing::Test {
protected:
    void SetUp() override { InstallTestFonts(); }
    void TearDown() override {}

    // A text frame of the width with the test format, holding the text typed in.
    std::unique_ptr<CTextFrame> Frame(const wchar_t* text, int width = 100000, uint8_t alignment = kAlignLeft) {
        auto frame = std::make_unique<CTextFrame>(m_doc.doc(), nullptr, kKindTextBoxParagraph, width, 10000, alignment);
        frame->SetCurrentCharFormat(TestFormat());
        // The end mark takes the test format too, so an empty text measures with it.
        frame->GetAt(frame->GetCount() - 1)->format = TestFormat();
        frame->InsertText(text, TestFormat(), L"SimSun", kTestLatin);
        frame->SetCaretPos(CTextPos(0, frame->GetPath()));
        frame->Relayout(1);
        return frame;
    }

    static std::vector<WORD> Codes(CElementRow& row) {
        std::vector<WORD> codes;
        for (int i = 0; i < row.GetCount(); ++i) codes.push_back(row.GetAt(i)->m_kind);
        return codes;
    }

    FakeDoc m_doc;

private:
};

// A structure with two boxes, numerator over denominator, standing in for the formula
// editor's structures in tests of nested rows. Record: the inline record, then the two
// box records.
class CTestStructure : public CInlineElement {
public:
    CTestStructure(CDocContext* document, CDocElement* parent) : CInlineElement(document, parent) {}
    ~CTestStructure() override {
        delete top;
        delete bottom;
    }
    void MakeBoxes(int level = 1) {
        top = new CFormulaBox(m_pDocument, this, (uint8_t)level);
        top->InitEmpty(format);
        bottom = new CFormulaBox(m_pDocument, this, (uint8_t)level);
        bottom->InitEmpty(format);
    }
    void Load(CArchive& ar, int version) override {
        CInlineElement::Load(ar, version);
        top = new CFormulaBox(m_pDocument, this, 1);
        top->Load(ar, version);
        bottom = new CFormulaBox(m_pDocument, this, 1);
        bottom->Load(ar, version);
    }
    void Store(CArchive& ar, int version) override {
        CInlineElement::Store(ar, version);
        top->Store(ar, version);
        bottom->Store(ar, version);
    }
    void Measure() override {
        top->Measure();
        bottom->Measure();
        width = top->width > bottom->width ? top->width : bottom->width;
        height = top->height + bottom->height;
        ascent = top->height;
    }
    void Place(int px, int py) override {
        x = px;
        y = py;
        top->Place(px, py);
        bottom->Place(px, py + top->height);
    }
    CElementRow* FindRow(CTextPos pos) override {
        if (CElementRow* row = top->FindRow(pos)) return row;
        return bottom->FindRow(pos);
    }
    bool HitTestPos(int px, int py, CTextPos& pos) override {
        return top->HitTest(px, py, pos) || bottom->HitTest(px, py, pos);
    }
    bool HasCode(WORD code) override { return m_kind == code || top->HasCode(code) || bottom->HasCode(code); }
    // Up from the bottom box and down from the top box stay in the structure.
    bool CaretUpFrom(CTextPos& caret, CElementRow* box) override {
        if (box != bottom) return false;
        caret = CTextPos(1, top->GetPath());
        return true;
    }
    bool CaretDownFrom(CTextPos& caret, CElementRow* box) override {
        if (box != top) return false;
        caret = CTextPos(1, bottom->GetPath());
        return true;
    }

    CFormulaBox* top = nullptr;
    CFormulaBox* bottom = nullptr;
};

constexpr WORD kTestStructureCode = kCodeFraction;

inline void RegisterTestStructure() {
    RegisterTextElementClass(kTestStructureCode, [](CDocContext* d, CElementRow* parent) -> CInlineElement* {
        return new CTestStructure(d, parent);
    });
}

// A text test whose texts may hold the test structure.
class StructureTextTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        RegisterTestStructure();
    }
    void TearDown() override {
        RegisterTextElementClass(kTestStructureCode, nullptr);
        TextTest::TearDown();
    }
};

// Inserts a test structure at the index of the row, measured, and returns it.
inline CTestStructure* InsertStructure(CElementRow& row, int index) {
    auto s = new CTestStructure(row.GetDocument(), &row);
    s->m_kind = kTestStructureCode;
    s->format = TestFormat();
    s->MakeBoxes();
    s->Measure();
    row.InsertAt(index, s);
    return s;
}

// A window of this thread as the canvas, for the caret.
class CanvasWindow {
public:
    CanvasWindow() {
        m_hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
        m_wnd = CWnd::FromHandle(m_hWnd);
    }
    ~CanvasWindow() {
        ::DestroyCaret();
        ::DestroyWindow(m_hWnd);
    }
    CWnd* wnd() { return m_wnd; }
    HWND hwnd() const { return m_hWnd; }

private:
    HWND m_hWnd;
    CWnd* m_wnd;
};

// Always the same identifier, so records that take new identifiers on load store the same
// bytes again. Restores the system's source when it goes.
class FixedGuids {
public:
    FixedGuids() {
        SetGuidSources(
            [](GUID* g) {
                *g = GUID{0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
                return true;
            },
            nullptr);
    }
    ~FixedGuids() { SetGuidSources(nullptr, nullptr); }
};
