// Formulas in saved documents: a word page and a text box holding structures with
// formatted characters inside their boxes are saved, reopened with the formats intact,
// and saved again to the same bytes.
#include <gtest/gtest.h>
#include <functional>

#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/formula/ChemistryTemplates.h"
#include "control/formula/DiagramCommands.h"
#include "control/formula/FormulaBuilder.h"
#include "control/formula/FormulaTemplates.h"
#include "control/formula/FormulaRecords.h"
#include "control/objects/TextBoxObject.h"
#include "control/text/TextFrame.h"
#include "tests/control/formula/FormulaDescribe.h"
#include "tests/support/TestFrame.h"
#include "tests/support/TextBoxes.h"

namespace {

// CheckFormulas expects this colour on the numerator's character and not on the denominator's, so
// the text's current format must not already carry it.
constexpr uint32_t kRed = 0x0000C0;

// A coloured numerator and a bold subscript, as a teacher formats them.
void AddFormulas(CParagraph* text) {
    // Both variants are copies of the text's current format, so colour and bold are the only
    // differences the reopened file has to keep.
    CCharFormat plain = text->GetCurrentCharFormat();
    CCharFormat coloured = plain;
    coloured.colour = kRed;
    CCharFormat bold = plain;
    bold.bold = 1;
    // BeginStructureInsert is called again before each structure, so the fraction and then the
    // scripts go in at the caret in that order. A failed ASSERT here returns only from this void
    // helper, and the calling test carries on.
    CElementRow* row = text->BeginStructureInsert();
    ASSERT_NE(row, nullptr);
    auto* fraction = NewStructure<CEqFraction>(row, plain);
    fraction->Init();
    AppendText(fraction->numerator, L"1", coloured);
    AppendText(fraction->denominator, L"2", plain);
    text->InsertStructure(fraction, nullptr);
    row = text->BeginStructureInsert();
    auto* scripts = NewStructure<CEqScripts>(row, plain);
    // The scripts are filled through base and lower only, which are the two boxes CheckFormulas
    // reads back.
    scripts->Init(false, true);
    AppendText(scripts->base, L"x", plain);
    AppendText(scripts->lower, L"n", bold);
    text->InsertStructure(scripts, nullptr);
}

// The checks read the element at index 1 of each box. The text appended in AddFormulas has to sit
// there after the reload for them to hold.
void CheckFormulas(CElementRow* text, const char* where) {
    CEqFraction* fraction = nullptr;
    CEqScripts* scripts = nullptr;
    for (int i = 0; i < text->GetCount(); ++i) {
        // Each pointer is taken once, so the first fraction and the first scripts in the row are
        // checked and any later ones are ignored.
        if (!fraction) fraction = dynamic_cast<CEqFraction*>(text->GetAt(i));
        if (!scripts) scripts = dynamic_cast<CEqScripts*>(text->GetAt(i));
    }
    // `where` names the text that failed, either the word page or the text box, since both go
    // through the same checks.
    ASSERT_NE(fraction, nullptr) << where;
    ASSERT_NE(scripts, nullptr) << where;
    // The stored colour is cast so it compares as the same unsigned 32-bit type as kRed.
    EXPECT_EQ(kRed, (uint32_t)fraction->numerator->GetAt(1)->format.colour) << where;
    EXPECT_NE(kRed, (uint32_t)fraction->denominator->GetAt(1)->format.colour) << where;
    EXPECT_TRUE(scripts->lower->GetAt(1)->format.bold) << where;
    EXPECT_FALSE(scripts->base->GetAt(1)->format.bold) << where;
}

}  // namespace

// The same two formulas go both into the page's own text and into a floating text box. After one
// save and reopen both are checked, then the reopened document is saved again and compared byte
// for byte.
TEST(FormulaDocFile, FormatsInsideStructuresSurviveSaveAndReopen) {
    InstallFormulaClasses();
    CTempFolder folder;
    CBoxAnswers boxes;
    CWordDoc doc;
    CWordPage* page = doc.GetWordPage();
    page->InsertText(L"Area ", page->GetCurrentCharFormat(), L"SimSun", L"Times New Roman");
    AddFormulas(page);

    CBoardElementList* list = page->GetObjectList();
    // dynamic_cast yields null if the factory builds something other than a text box for this
    // kind, and the ASSERT stops the test there.
    auto* box = dynamic_cast<CTextBoxObject*>(CreateBoardElement(kKindTextBox, list));
    ASSERT_NE(box, nullptr);
    CTextFrame* frame = SetUpTextBox(box, 1000, 1000, 5000, 3000);
    // The caret is set first so the formulas go at the start of the box's own text.
    frame->SetCaretPos(frame->GetStartPos());
    AddFormulas(frame);
    // The box is added to the page only once it is filled. As the page's only object it is the
    // GetElement(0) read after the reload.
    list->Add(box);
    page->Relayout(1);
    // Texts keep their caret in the file; one read back has it at the start.
    frame->SetCaretPos(frame->GetStartPos());
    page->SetCaretPos(page->GetStartPos());

    const std::wstring first = folder.Path(L"Formulas.qiv");
    ASSERT_TRUE(doc.WriteFile(first.c_str()));
    CWordDoc back;
    ASSERT_TRUE(back.Open(first.c_str()));
    // The reopened word page is passed directly as the row to scan, because CheckFormulas takes
    // any CElementRow.
    CheckFormulas(back.GetWordPage(), "word page");
    auto* loadedBox = dynamic_cast<CTextBoxObject*>(back.GetWordPage()->GetObjectList()->GetElement(0));
    ASSERT_NE(loadedBox, nullptr);
    CheckFormulas(loadedBox->GetText(), "text box");

    const std::wstring second = folder.Path(L"Again.qiv");
    ASSERT_TRUE(back.WriteFile(second.c_str()));
    const std::vector<BYTE> a = ReadFileBytes(first), b = ReadFileBytes(second);
    // `at` counts the leading bytes the two files share. For example, files that agree on 120
    // bytes and then differ leave at = 120, which the message reports. Identical files leave at
    // equal to both sizes.
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    // The size is checked separately because a first file that is a prefix of the second would
    // still pass the byte check below.
    EXPECT_EQ(a.size(), b.size());
    EXPECT_EQ(a.size(), at) << "the files differ from byte " << at;
}

// One of each diagram and chemistry template in a word page, as the commands build them:
// saved, reopened and saved again to the same bytes.
TEST(FormulaDocFile, DiagramsSurviveSaveAndReopenByteForByte) {
    InstallFormulaClasses();
    CTempFolder folder;
    CBoxAnswers boxes;
    CWordDoc doc;
    CWordPage* page = doc.GetWordPage();
    // GetCount() is read on each call because every insert lengthens the page, so the caret index
    // moves with it.
    auto after = [&] { page->SetCaretPos(CTextPos(page->GetCount() - 1, page->GetPath())); };
    for (UINT id : {36803u, 36830u, 36851u, 36907u, 36932u}) {
        after();
        ASSERT_TRUE(InsertDiagramTemplate(page, id)) << id;
        // The "7" goes into the row at the caret that the template left, as though typed there, so
        // the saved diagram holds text as well as its empty boxes.
        AppendText(page->FindRow(page->GetCaretPos()), L"7", page->GetCurrentCharFormat());
    }
    // The later inserts share the caret placements made here and at 202. Between those calls the
    // caret stays wherever the previous insert left it.
    after();
    InsertFormula43000(page, 43011);
    InsertFormula43222(page, 3);
    after();
    InsertFormula42500(page, 42558);
    InsertFormula42800(page, 42801);
    InsertFormula42100(page, 42146);
    InsertFormula42400(page, 42446);
    InsertFormula42850(page, 42857);
    page->Relayout(1);
    page->SetCaretPos(page->GetStartPos());

    const std::wstring first = folder.Path(L"Diagrams.qiv");
    ASSERT_TRUE(doc.WriteFile(first.c_str()));
    CWordDoc back;
    ASSERT_TRUE(back.Open(first.c_str()));
    // Only top-level elements of the reopened page are counted. Each one whose code is one of the
    // four diagram codes adds 1, and seven must be found.
    int diagrams = 0;
    for (int i = 0; i < back.GetWordPage()->GetCount(); ++i) {
        const WORD code = back.GetWordPage()->GetAt(i)->GetCode();
        diagrams +=
            code == kCodeOneToManyMap || code == kCodeSetDiagram || code == kCodeSetMapping || code == kCodeAtomDiagram;
    }
    EXPECT_EQ(7, diagrams);
    const std::wstring second = folder.Path(L"DiagramsAgain.qiv");
    ASSERT_TRUE(back.WriteFile(second.c_str()));
    // Whole-file equality: any byte that changes on the second save fails the test.
    EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second));
}

// One template of each family in a word page: saved, reopened with the same structures and
// saved again to the same bytes.
TEST(FormulaDocFile, TemplatesOfEveryFamilySurviveSaveAndReopen) {
    InstallFormulaClasses();
    CTempFolder folder;
    CBoxAnswers boxes;
    CTestFrame host;
    CWordDoc doc;
    // The document is hosted by a test frame while it is built and saved. It is detached before
    // the reload, and the reopened document never gets a host.
    doc.SetHost(&host);
    CWordPage* page = doc.GetWordPage();
    page->InsertText(L"xy", page->GetCurrentCharFormat(), L"SimSun", L"Times New Roman");
    page->SetCaretPos(CTextPos(1, page->GetPath()));
    page->RunTextCommand([&](CParagraph* t) { InsertFormula36014(*t, true, true); });  // "y" in the base of new scripts
    page->SetCaretPos(page->GetStartPos());
    page->RunTextCommand([&](CParagraph* t) { InsertFormula38001(*t, 3); });  // an accent over "x"
    // Each entry inserts one template family at the caret. Keeping them as std::function lets one
    // loop move the caret to the end and run each through RunTextCommand.
    const std::function<void(CParagraph&)> templates[] = {
        [&](CParagraph& t) { InsertFormula40000(t, 40012); },
        [&](CParagraph& t) { InsertFormula40100(t, 40104); },
        [&](CParagraph& t) { InsertFormula40200(t, 40215); },
        [&](CParagraph& t) { InsertFormula40261(t, 40262); },
        [&](CParagraph& t) { InsertFormula40271(t, 40272); },
        [&](CParagraph& t) { InsertFormula36210(t, 36223); },
        [&](CParagraph& t) { InsertFormula36250(t, 36254); },
        [&](CParagraph& t) { InsertFormula36201(t); },
        [&](CParagraph& t) { InsertFormula36471(t, 36480); },
        [&](CParagraph& t) { InsertFormula45000(t, L"sin"); },
        [&](CParagraph& t) { InsertFormula36101(t, 3); },
        [&](CParagraph& t) { InsertFormula36501(t, true, true, 5); },
        [&](CParagraph& t) { InsertFormula36600(t, 36610); },
        [&](CParagraph& t) { InsertFormula36401(t, 36433); },
        [&](CParagraph& t) { InsertFormula36460(t, 36461); },
        [&](CParagraph& t) { InsertFormula40300(t, 40309); },
        [&](CParagraph& t) { InsertFormula40320(t, 40325); },
        [&](CParagraph& t) { InsertFormula40360(t, 40362); },
    };
    for (const auto& insert : templates) {
        // The caret goes to the page's last index before each insert, so the templates follow one
        // another in the order of the array.
        page->SetCaretPos(CTextPos(page->GetCount() - 1, page->GetPath()));
        page->RunTextCommand([&](CParagraph* t) { insert(*t); });
    }
    page->SetCaretPos(page->GetStartPos());
    // Elements whose kind letter is '?' are skipped, so only recognised elements at the top level
    // add their description. The descriptions are joined in page order.
    auto describeAll = [](CElementRow* text) {
        std::string all;
        for (int i = 0; i < text->GetCount(); ++i)
            if (formulatest::KindLetter(text->GetAt(i)->GetCode()) != '?') all += formulatest::Describe(text->GetAt(i));
        return all;
    };
    const std::string built = describeAll(page);
    EXPECT_EQ(
        "A3(x)S(y||)S([S(|#22|~)]|2|~)S(|~|1(n-1))S(135|#21|~)S(|#22|~)P(|#26|~)F([R(3|~)]|)R(|3)F(|)L([{lim}]|~|n>"
        "oo){"
        "sin}O3()W5(|)W17(Mn[S(O|~|2)]|u2206)S([B222b]|+oo|-oo)E([?()]||)O12([S([S(x|#22|~)]|2|~)])S([{Z}]|u2217|~)S([{"
        "km}]|3|~)",
        built);

    const std::wstring first = folder.Path(L"Templates.qiv");
    ASSERT_TRUE(doc.WriteFile(first.c_str()));
    doc.SetHost(nullptr);
    CWordDoc back;
    ASSERT_TRUE(back.Open(first.c_str()));
    // The reopened page has to describe exactly as the built one did, element by element, before
    // the bytes are compared.
    EXPECT_EQ(built, describeAll(back.GetWordPage()));
    const std::wstring second = folder.Path(L"TemplatesAgain.qiv");
    ASSERT_TRUE(back.WriteFile(second.c_str()));
    EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second));
}
