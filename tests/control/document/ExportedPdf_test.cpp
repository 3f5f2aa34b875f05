// The PDFs that the documents export, kept under bin/renders/document for a reader that is
// independent of the writer (tests/control/document/CMakeLists.txt): each beside a
// ".pages" file holding the number of pages the document printed.
#include <gtest/gtest.h>
#include <string>
#include "control/document/DocImportSink.h"
#include "control/document/ShowDoc.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "tests/support/TestFrame.h"

namespace {

void KeepPageCount(const wchar_t* path, int pages) {
    const std::string count = std::to_string(pages) + "\n";
    WriteFileBytes(path, std::vector<BYTE>(count.begin(), count.end()));
}

}  // namespace

TEST(ExportedPdf, WordDocumentsAndPresentationsForTheChecker) {
    CBoxAnswers boxes;
    ::CreateDirectoryW(L"renders", nullptr);
    ::CreateDirectoryW(L"renders\\document", nullptr);

    CWordDoc word;
    std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs28 ";
    for (int i = 0; i < 90; ++i) rtf += "A line of the handout\\par ";
    rtf += "}";
    CWordPage* page = word.GetWordPage();
    ASSERT_EQ(ImportRtfData(&word, rtf.data(), rtf.size(), page), 1);
    page->BuildRegions();
    page->Relayout(1);
    const int printed = page->GetPageCount();
    ASSERT_GE(printed, 2);
    ASSERT_TRUE(word.ExportPdf(L"renders\\document\\word.pdf", L"word"));
    KeepPageCount(L"renders\\document\\word.pages", printed);

    CShowDoc show;
    for (int i = 1; i < 4; ++i) show.InsertPageAfterCurrent();
    ASSERT_EQ(show.GetPageCount(), 4);
    ASSERT_TRUE(show.ExportPdf(L"renders\\document\\show.pdf", L"show"));
    KeepPageCount(L"renders\\document\\show.pages", 4);
    EXPECT_TRUE(boxes.shown.empty());
}
