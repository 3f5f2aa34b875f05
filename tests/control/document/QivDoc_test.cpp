// The document base: titles from paths, untitled numbers, Save and Save As, the prompts,
// units and colours.
#include "control/document/QivDoc.h"

#include <gtest/gtest.h>
#include "tests/support/FakeDialogs.h"
#include "control/base/EditState.h"
#include "control/document/ShowDoc.h"
#include "tests/support/TestFrame.h"

namespace {

// A word document as far as the base sees it.
class CTestWordDoc : public CQivDoc {
public:
    // Sets the automatic colours that the colour test resolves against. The empty path leaves the
    // document untitled, so its title comes from the untitled counter ("Document1" below).
    CTestWordDoc() {
        SetAutoColorsForTest();
        SetDocPath(CString());
    }
    bool IsWordDoc() const override { return true; }

private:
    // Foreground 0 and background 0xFFFFFF are what codes 0x80000001 and 0x80000002 resolve to in
    // the colour test.
    void SetAutoColorsForTest() {
        m_autoForeColor = 0;
        m_autoBackColor = 0xFFFFFF;
    }
};

// Save As answers through this instead of the system's dialog.
class CSaveDialogAnswer {
public:
    // Each Save As proposal is recorded. An empty answer path makes the callback return false, as
    // a cancelled dialog would; otherwise the path is handed back as the chosen file. The callback
    // captures this, so an instance must stay where it was built while the dialog may be asked.
    explicit CSaveDialogAnswer(std::wstring path) : m_path(std::move(path)) {
        m_port.savePath = [this](const CString& proposed, CString& chosen) {
            proposals.push_back(proposed);
            if (m_path.empty()) return false;
            chosen = m_path.c_str();
            return true;
        };
    }
    std::vector<CString> proposals;

private:
    CPathAnswers m_port;
    std::wstring m_path;
};

// Each case gives a path, the title it must produce and whether Save must go through Save As. The
// title is the file name less its last four characters, so "Plan.jpeg" keeps its dot. A ".qiv"
// ending in any letter case lets Save write in place, and a dot in the folder name changes
// nothing.
TEST(QivDocTest, TitleAndSaveAsFollowThePath) {
    struct Case {
        const wchar_t* path;
        const wchar_t* title;
        bool needsSaveAs;
    } cases[] = {
        {L"C:\\Work\\Lesson.QIV", L"Lesson", false}, {L"C:\\Work\\lesson.qiv", L"lesson", false},
        {L"C:\\Work\\Notes.doc", L"Notes", true},    {L"C:\\Work\\Plan.jpeg", L"Plan.", true},
        {L"D:\\a.b\\Deck.Qiv", L"Deck", false},
    };
    for (const auto& c : cases) {
        CShowDoc doc;
        doc.SetDocPath(c.path);
        EXPECT_EQ(doc.GetTitle(), CString(c.title)) << c.path;
        EXPECT_EQ(doc.NeedsSaveAs(), c.needsSaveAs) << c.path;
        EXPECT_EQ(doc.GetPathName(), CString(c.path));
    }
}

TEST(QivDocTest, UntitledDocumentsAreNumberedAcrossKinds) {
    // The shared counter is reset so the numbers start at 1. Each NextUntitledDocumentNumber call
    // before a construction sets the number that document takes. Word and show documents draw from
    // the same count, which gives Document1, Document2 and then Presentation3.
    SetUntitledDocumentNumber(0);
    NextUntitledDocumentNumber();
    CTestWordDoc first;
    NextUntitledDocumentNumber();
    CTestWordDoc second;
    NextUntitledDocumentNumber();
    CShowDoc third;
    EXPECT_EQ(first.GetTitle(), CString(L"Document1"));
    EXPECT_EQ(second.GetTitle(), CString(L"Document2"));
    EXPECT_EQ(third.GetTitle(), CString(L"Presentation3"));
    // An untitled document has no file to write to, so Save must ask for a path.
    EXPECT_TRUE(third.NeedsSaveAs());
    // A document opened from a file does not count.
    CShowDoc opened;
    opened.SetDocPath(L"C:\\x\\y.qiv");
    // Building this document and giving it a path leaves the count at 3; only the
    // NextUntitledDocumentNumber calls advanced it.
    EXPECT_EQ(GetUntitledDocumentNumber(), 3);
}

TEST(QivDocTest, SaveWritesInPlaceOrAsksForAPath) {
    CTempFolder folder;
    CBoxAnswers boxes;
    std::wstring lesson = folder.Path(L"Lesson.QIV");
    {
        // A ".qiv" path: straight to the file, no dialog.
        CSaveDialogAnswer dialog(L"");
        // The dialog would answer with an empty path, so if Save had asked, it would have
        // cancelled and returned false.
        CShowDoc doc;
        doc.SetDocPath(lesson.c_str());
        doc.SetModifiedFlag();
        EXPECT_TRUE(doc.Save());
        EXPECT_TRUE(dialog.proposals.empty());
        EXPECT_FALSE(doc.IsModified());
        // 758 bytes is the size of a new one-page presentation, the same count the file tests
        // check byte for byte.
        EXPECT_EQ(ReadFileBytes(lesson).size(), 758u);
    }
    {
        // Another extension: Save As proposes the title; the chosen ".qiv" path becomes the
        // document's.
        std::wstring chosen = folder.Path(L"Notes.qiv");
        CSaveDialogAnswer dialog(chosen);
        CShowDoc doc;
        doc.SetDocPath(folder.Path(L"Notes.doc").c_str());
        doc.SetModifiedFlag();
        EXPECT_TRUE(doc.Save());
        ASSERT_EQ(dialog.proposals.size(), 1u);
        // The proposal is the document's title ("Notes" from "Notes.doc"), not the full path.
        EXPECT_EQ(dialog.proposals[0], CString(L"Notes"));
        EXPECT_EQ(doc.GetPathName(), CString(chosen.c_str()));
        EXPECT_FALSE(doc.NeedsSaveAs());
        EXPECT_FALSE(doc.IsModified());
        EXPECT_FALSE(ReadFileBytes(chosen).empty());
    }
    {
        // Cancelled: nothing changes.
        CSaveDialogAnswer dialog(L"");
        CShowDoc doc;
        CString title = doc.GetTitle();
        doc.SetModifiedFlag();
        // Built without a path, the document is untitled, so Save goes to the dialog, which
        // cancels.
        EXPECT_FALSE(doc.Save());
        EXPECT_EQ(dialog.proposals.size(), 1u);
        EXPECT_EQ(doc.GetTitle(), title);
        EXPECT_TRUE(doc.GetPathName().IsEmpty());
        EXPECT_TRUE(doc.IsModified());
    }
    // None of the three saves showed a message box, not even the cancelled one.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(QivDocTest, FailedSaveKeepsTheOldFileThePathAndTheChanges) {
    CTempFolder folder;
    CBoxAnswers boxes;
    std::wstring kept = folder.Path(L"Kept.qiv");
    CShowDoc original;
    ASSERT_TRUE(original.WriteFile(kept.c_str()));
    const std::vector<BYTE> oldBytes = ReadFileBytes(kept);

    struct Case {
        const char* name;
        std::wstring target;
    } cases[] = {
        {"a folder that is gone", folder.Path(L"gone\\Deck.qiv")},
        {"a folder nothing can be written to", L"Z:\\proc\\Deck.qiv"},
        {"a file where the folder should be", kept + L"\\Deck.qiv"},
        {"a folder where the file should be", folder.Get()},
    };
    // Each target is one the write cannot create. Save As must fail and show one box that says
    // "not saved" and names the target. The document's path, title and changes, and the old file,
    // must all stay as they were.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSaveDialogAnswer dialog(c.target);
        CShowDoc doc;
        doc.SetDocPath(kept.c_str());
        doc.GetShowPage(0)->colour1 = 0x123456;
        doc.SetModifiedFlag();
        boxes.shown.clear();
        EXPECT_FALSE(doc.SaveAs());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_NE(boxes.shown[0].Find(L"not saved"), -1) << (LPCWSTR)boxes.shown[0];
        EXPECT_NE(boxes.shown[0].Find(c.target.c_str()), -1) << "the message names the file it could not write";
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.GetPathName(), CString(kept.c_str()));
        EXPECT_EQ(doc.GetTitle(), CString(L"Kept"));
        EXPECT_EQ(ReadFileBytes(kept), oldBytes);
    }
    // No temporary or partial file is left beside the kept one after the four failures.
    EXPECT_EQ(folder.Files(), std::vector<std::wstring>{L"Kept.qiv"});

    // A read-only file is not replaced either.
    SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_READONLY);
    // On a ".qiv" path, Save writes in place without a dialog, so here the write meets the
    // read-only file.
    CShowDoc doc;
    doc.SetDocPath(kept.c_str());
    doc.InsertPageAfterCurrent();
    boxes.shown.clear();
    EXPECT_FALSE(doc.Save());
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadFileBytes(kept), oldBytes);
    // Restores the attribute, because Windows will not delete a read-only file.
    SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Only Yes saves and only No discards: a box closed any other way (Escape answers IDCANCEL
// even where the box has no Cancel button, and a box that could not be shown answers 0)
// keeps the document, in both forms of the prompt.
TEST(QivDocTest, PromptsAskOnlyForModifiedDocuments) {
    CTempFolder folder;
    std::wstring path = folder.Path(L"Deck.qiv");
    // result is what the prompt returns: true lets the caller go on (unchanged, No, or a saved
    // Yes) and false stops it. saved is whether the file exists afterwards.
    struct Case {
        const char* name;
        bool modified;
        int answer;
        bool result;
        bool saved;
    } cases[] = {
        {"unchanged", false, 0, true, false}, {"cancel", true, IDCANCEL, false, false},
        {"no box", true, 0, false, false},    {"no", true, IDNO, true, false},
        {"yes", true, IDYES, true, true},
    };
    for (bool cancellable : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (cancellable ? " (Yes/No/Cancel)" : " (Yes/No)"));
            // Removes the file left by an earlier Yes case, so the existence check below reflects
            // only this run.
            DeleteFileW(path.c_str());
            CBoxAnswers boxes;
            // Every box answers with this case's button code. c is captured by reference and lives
            // for the whole loop body.
            boxes.answer = [&](const CString&, UINT) { return c.answer; };
            CShowDoc doc;
            doc.SetDocPath(path.c_str());
            doc.SetModifiedFlag(c.modified);
            EXPECT_EQ(cancellable ? doc.PromptSave() : doc.PromptSaveYesNo(), c.result);
            ASSERT_EQ(boxes.shown.size(), c.modified ? 1u : 0u);
            if (c.modified) {
                EXPECT_EQ(boxes.shown[0], CString(L"File <Deck> is modified, Save the file?"));
                EXPECT_EQ(boxes.types[0] & MB_TYPEMASK, UINT(cancellable ? MB_YESNOCANCEL : MB_YESNO));
            }
            EXPECT_EQ(!ReadFileBytes(path).empty(), c.saved);
            // After No, the prompt returns true but the document stays modified.
            EXPECT_EQ(doc.IsModified() != FALSE, c.modified && !c.saved) << "only a save clears the flag";
        }
    }
}

TEST(QivDocTest, UnitsFollowTheCurrentPagesZoom) {
    CShowDoc doc;
    // At 96 dpi, one pixel is 1440 / 96 = 15 twips at zoom 1.
    ASSERT_EQ(doc.GetScreenResolution(), 96) << "the test prefix runs at 96 dpi";
    doc.GetEditState()->zoom = 2.0;
    // Pixels are divided by the zoom before scaling: 48 / 2 * 15 = 360, and back again 360 * 2 /
    // 15 = 48.
    EXPECT_EQ(doc.PixelsToTwips(48), 360);
    EXPECT_EQ(doc.TwipsToPixels(360), 48);
    doc.GetEditState()->zoom = 0.73;
    EXPECT_EQ(doc.PixelsToTwips(1), 20);   // 1 / 0.73 * 15 = 20.5, truncated
    EXPECT_EQ(doc.TwipsToPixels(100), 4);  // 100 * 0.73 / 15 = 4.87, truncated
    CPoint p;
    // Each coordinate is converted the same way, truncating toward zero: -1 / 0.73 * 15 = -20.5
    // gives -20, and 2 / 0.73 * 15 = 41.1 gives 41.
    doc.PixelsToTwipsPair(p, -1, 2);
    EXPECT_EQ(p, CPoint(-20, 41));
}

TEST(QivDocTest, ColourCodesResolveToTheAutomaticColours) {
    CTestWordDoc doc;
    struct Case {
        DWORD colour;
        COLORREF resolved;
        COLORREF hex;
    } cases[] = {
        {0x80000001, 0x000000, 0x000000},
        {0x80000002, 0xFFFFFF, 0xFFFFFF},
        {0x12345678, 0x345678, 0x785634},
        {0x000000FF, 0x0000FF, 0xFF0000},
    };
    // ResolveColor keeps the low 24 bits of an ordinary value (0x12345678 gives 0x345678).
    // ResolveColorHex also swaps the first and third bytes (0x345678 gives 0x785634, and 0xFF
    // gives 0xFF0000). Codes 0x80000001 and 0x80000002 give the automatic colours set in the
    // constructor.
    for (const auto& c : cases) {
        EXPECT_EQ(doc.ResolveColor(c.colour), c.resolved) << std::hex << c.colour;
        EXPECT_EQ(doc.ResolveColorHex(c.colour), c.hex) << std::hex << c.colour;
    }
    // Half the lightness of a base colour for shadows.
    // Through the 0-240 lightness scale, whose grey comes back with red one higher.
    COLORREF shadow = doc.ResolveColorEx(0x80000004, RGB(255, 255, 255));
    // White has lightness 240. Half of that is 120, which comes back as RGB(128, 127, 127) rather
    // than an even grey.
    EXPECT_EQ(shadow, RGB(128, 127, 127));
    EXPECT_NEAR(GetRValue(shadow), 128, 1);
    // Pure red has lightness 120; halved to 60, it gives RGB(127, 0, 0).
    EXPECT_EQ(doc.ResolveColorEx(0x80000004, RGB(255, 0, 0)), RGB(127, 0, 0));
    // With code 0x80000001 the base colour plays no part, and the automatic foreground, 0, comes
    // back.
    EXPECT_EQ(doc.ResolveColorEx(0x80000001, RGB(255, 255, 255)), 0u);
}

}  // namespace
