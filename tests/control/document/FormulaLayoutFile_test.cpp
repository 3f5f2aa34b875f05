// One fence, matrix, column calculation, division, brace group, system of equations and
// nested map of the templates in a word page: saved, reopened with the same structures and
// saved again to the same bytes.
#include <gtest/gtest.h>
#include <functional>

#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/formula/FormulaBuilder.h"
#include "control/formula/FormulaTemplates.h"
#include "control/formula/FormulaRecords.h"
#include "tests/support/TestFrame.h"

// A fence around "y" is followed by twelve layout templates, each with a "7" typed where the caret
// lands. The codes of the structured elements are recorded, and the reopened page must give the
// same codes in the same order and save to the same bytes.
TEST(FormulaLayoutFile, LayoutTemplatesSurviveSaveAndReopenByteForByte) {
    InstallFormulaClasses();
    CTempFolder folder;
    CBoxAnswers boxes;
    CTestFrame host;
    CWordDoc doc;
    doc.SetHost(&host);
    CWordPage* page = doc.GetWordPage();
    page->InsertText(L"xy", page->GetCurrentCharFormat(), L"SimSun", L"Times New Roman");
    page->SetCaretPos(CTextPos(1, page->GetPath()));
    page->RunTextCommand([&](CParagraph* t) { InsertFormula37140(*t, 9, 2); });  // "y" in a fence
    // Only the first four of the twelve entries are given; the remaining eight are zero.
    const uint8_t rules[12] = {0, 1, 0, 1};
    const std::function<void(CParagraph&)> templates[] = {
        [&](CParagraph& t) { InsertFormula37100(t, 1, 0); },
        [&](CParagraph& t) { InsertFormula37330(t, 37335); },
        [&](CParagraph& t) { InsertFormula36394(t); },
        [&](CParagraph& t) { InsertFormula36370(t, 3, 2, 3, 2, 1); },
        [&](CParagraph& t) { InsertFormula36391(t, 36393); },
        [&](CParagraph& t) { InsertFormula36631(t, 5, rules); },
        [&](CParagraph& t) { InsertFormula36632(t, 36637); },
        [&](CParagraph& t) { InsertFormula36651(t, 36652); },
        [&](CParagraph& t) { InsertFormula36661(t, 36664); },
        [&](CParagraph& t) { InsertFormula36701(t, 3, 4, 2); },
        [&](CParagraph& t) { InsertFormula36750(t, 36752); },
        [&](CParagraph& t) { InsertFormula36860(t, 36861); },
    };
    std::vector<WORD> codes;
    for (const auto& insert : templates) {
        page->SetCaretPos(CTextPos(page->GetCount() - 1, page->GetPath()));
        page->RunTextCommand([&](CParagraph* t) { insert(*t); });
        // Something typed where the caret went.
        AppendText(page->FindRow(page->GetCaretPos()), L"7", page->GetCurrentCharFormat());
    }
    // Relayout and the caret reset both come before the codes are gathered and before the save, so
    // the file holds the laid-out page with its caret at the start.
    page->Relayout(1);
    page->SetCaretPos(page->GetStartPos());
    // Only elements whose code is at least kCodePlaceholder are kept, so plain characters such as
    // "x", "y" and each "7" are left out of the list.
    for (int i = 0; i < page->GetCount(); ++i)
        if (page->GetAt(i)->GetCode() >= kCodePlaceholder) codes.push_back(page->GetAt(i)->GetCode());
    // The expected 13 is the fence plus the twelve templates in the array.
    ASSERT_EQ(13u, codes.size());

    const std::wstring first = folder.Path(L"Layouts.qiv");
    ASSERT_TRUE(doc.WriteFile(first.c_str()));
    CWordDoc back;
    ASSERT_TRUE(back.Open(first.c_str()));
    std::vector<WORD> loaded;
    for (int i = 0; i < back.GetWordPage()->GetCount(); ++i)
        if (back.GetWordPage()->GetAt(i)->GetCode() >= kCodePlaceholder)
            loaded.push_back(back.GetWordPage()->GetAt(i)->GetCode());
    // Comparing the vectors checks both the number of structures and their order after the reload.
    EXPECT_EQ(codes, loaded);
    const std::wstring second = folder.Path(L"LayoutsAgain.qiv");
    ASSERT_TRUE(back.WriteFile(second.c_str()));
    EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second));
}
