// Test helpers of the calculator: a calculator document with its two lines, the English
// language module (the resource module, as the control runs) for the error texts and the
// window's menu and toolbars, a small typing language for expressions and a
// text form of what a line holds.
//
// Typing: digits, ".", "%", "+" as they stand; "-" the minus sign, "*" times, "/" divide,
// "p" pi; "(" and "[" open brackets and ")" / "]" leave them (Right); "{" starts a fraction
// in its numerator, "|" goes Down into the denominator and "}" leaves the fraction;
// "^" the square item, "#" the cube item; "<" Left, ">" Right; "~" Back.
//
// Describing: items by their characters, the power item as "^2" / "^3", a fraction as
// "{numerator/denominator}", a fence as its brackets ("(" ")", "[" "]", braces as "{{"
// "}}"), a map as "<branch|branch|...=root>", a paragraph mark as "\n"; with colours, a run
// of red elements is wrapped in "«" "»".
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/formula/EqFence.h"
#include "control/formula/EqFraction.h"
#include "control/formula/EqOneToManyMap.h"
#include "control/tools/CalcDoc.h"
#include "control/tools/CalcEvaluator.h"
#include "control/tools/CalcInputRow.h"
#include "control/tools/CalcItem.h"
#include "control/tools/CalcResultRow.h"

// Runs every message waiting for the thread's windows.
inline void Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

inline void TypeInto(CCalcInputRow* input, const wchar_t* keys) {
    for (const wchar_t* k = keys; *k; ++k) {
        switch (*k) {
        case L'-': input->InsertChar(0x2212); break;
        case L'*': input->InsertChar(0x00D7); break;
        case L'/': input->InsertChar(0x00F7); break;
        case L'p': input->InsertChar(0x03C0); break;
        case L'(': input->InsertBrackets(1); break;
        case L'[': input->InsertBrackets(2); break;
        case L'{': input->InsertFraction(); break;
        case L'|': input->MoveDown(); break;
        case L')':
        case L']':
        case L'}':
        case L'>': input->MoveRight(); break;
        case L'<': input->MoveLeft(); break;
        case L'~': input->Back(); break;
        case L'^': input->InsertPower(L'2'); break;
        case L'#': input->InsertPower(L'3'); break;
        default: input->InsertChar(*k); break;
        }
    }
}

inline std::wstring DescribeRow(CElementRow* row, bool colours, bool inRed = false);

inline std::wstring DescribeElement(CInlineElement* e, bool colours, bool inRed) {
    switch (e->m_kind) {
    case kCodeFraction: {
        auto* f = static_cast<CEqFraction*>(e);
        return L"{" + DescribeRow(f->numerator, colours, inRed) + L"/" + DescribeRow(f->denominator, colours, inRed) +
               L"}";
    }
    case kCodeFence: {
        auto* f = static_cast<CEqFence*>(e);
        const wchar_t* open = f->leftKind == 3 ? L"(" : f->leftKind == 2 ? L"[" : L"{{";
        const wchar_t* close = f->rightKind == 3 ? L")" : f->rightKind == 2 ? L"]" : L"}}";
        return open + DescribeRow(f->box, colours, inRed) + close;
    }
    case kCodeOneToManyMap: {
        auto* m = static_cast<CEqOneToManyMap*>(e);
        std::wstring s = L"<";
        for (int i = 0; i < m->branchCount; ++i) s += (i ? L"|" : L"") + DescribeRow(m->branches[i], colours, inRed);
        return s + L"=" + DescribeRow(m->root, colours, inRed) + L">";
    }
    case kCodeParaBreak: return L"\n";
    case kCodeEndMark:
    case kCodePlaceholder: return L"";
    case kCalcItemPower: return std::wstring(L"^") + static_cast<CCharElement*>(e)->ch;
    default: return std::wstring(1, static_cast<CCharElement*>(e)->ch);
    }
}

inline std::wstring DescribeRow(CElementRow* row, bool colours, bool inRed) {
    std::wstring s;
    bool red = false;
    for (int i = 0; i < row->GetCount(); ++i) {
        CInlineElement* e = row->GetAt(i);
        const bool isRed =
            colours && !inRed && e->format.colour == 255 && e->m_kind != kCodePlaceholder && e->m_kind != kCodeEndMark;
        if (isRed != red) s += isRed ? L"\u00AB" : L"\u00BB";
        red = isRed;
        s += DescribeElement(e, colours, inRed || isRed);
    }
    if (red) s += L"\u00BB";
    return s;
}

inline std::wstring Describe(CElementRow* row) {
    return DescribeRow(row, false);
}
inline std::wstring DescribeColours(CElementRow* row) {
    return DescribeRow(row, true);
}

class CalcFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A module bound for the whole run (the screen tools' environment) stays bound after.
        m_keep = GetLangModule() != nullptr;
        m_bound = BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir());
        ASSERT_TRUE(m_bound) << "the English language module is needed for the error texts";
        UseModuleResources();  // as the control runs: menus and toolbars come from the module
        m_doc = std::make_unique<CCalcDoc>();
        m_doc->CreateRows(nullptr);
        input()->width = 100000;  // one visual line unless a test narrows it
        result()->width = 100000;
    }
    void TearDown() override {
        m_doc.reset();
        if (m_bound && !m_keep) FreeResourceModule();
    }

    CCalcInputRow* input() { return m_doc->GetInputRow(); }
    CCalcResultRow* result() { return m_doc->GetResultRow(); }

    // Types the keys into a fresh line and calculates in the mode when the line is ready;
    // the result line's text (with colours when asked).
    std::wstring Calc(const wchar_t* keys, uint16_t mode, bool colours = false) {
        input()->Clear();
        TypeInto(input(), keys);
        return Recalculate(mode, colours);
    }
    std::wstring Recalculate(uint16_t mode, bool colours = false) {
        input()->mode = mode;
        result()->Clear();
        if (!input()->IsReady()) return L"(not ready)";
        input()->Calculate(result());
        return colours ? DescribeColours(result()) : Describe(result());
    }

    std::unique_ptr<CCalcDoc> m_doc;
    bool m_bound = false;
    bool m_keep = false;
};
