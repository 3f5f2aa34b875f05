// A seeded mutation run over the lesson document (the committed fixture with its table,
// text boxes, picture and stroke): each damaged copy is opened over an edited
// presentation through the real open path. It either opens, and is then drawn, saved and
// reopened, or it is refused with one message and the presentation open before it keeps
// every byte it had. A crash or a hang fails the run.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "control/ControlSetup.h"
#include "control/document/ShowDoc.h"
#include "control/document/ShowPage.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/objects/PageWiring.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/Mutation.h"
#include "tests/support/TestFrame.h"

namespace {

class DamagedDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override { SetUpControl(&m_dialogs); }
    void TearDown() override {
        RemoveBoardObjectClasses();
        m_saved.Restore();
    }

    // Draws the first pages as a view at half size does: background, objects, strokes.
    static void DrawPages(CShowDoc& doc) {
        DrawCanvas canvas(340, 255);
        for (int i = 0; i < doc.GetPageCount() && i < 4; ++i) {
            CShowPage* page = doc.GetShowPage(i);
            if (!page) continue;
            page->DrawBackground(canvas.dc(), CRect(0, 0, 340, 255), 0, 0, 1);
            page->DrawContent(canvas.dc(), 0.5, 0, 0, 0, 1);
        }
    }

    // The lesson opened and edited (a page added), and the bytes it saves as.
    std::vector<BYTE> OpenEdited(CShowDoc& doc, const std::wstring& lesson) {
        EXPECT_TRUE(doc.Open(lesson.c_str()));
        doc.InsertPageAfterCurrent();
        const std::wstring path = m_files.Path(L"edited.qiv");
        EXPECT_TRUE(doc.WriteFile(path.c_str()));
        return ReadFileBytes(path);
    }

    CTestFrame frame;
    CBoxAnswers boxes;
    CTempFolder m_files;

private:
    SavedDialogs m_saved;
    CFakeDialogs m_dialogs;
};

}  // namespace

TEST_F(DamagedDocumentsTest, SeededDamageOpensOrIsRefusedAndNeverHarmsTheOpenDocument) {
    const std::wstring lesson = std::wstring(L"Z:") + TAVLIX_TEST_DATA_DIR L"/Lesson.qiv";
    const std::vector<BYTE> fixture = ReadFileBytes(lesson);
    ASSERT_GT(fixture.size(), 1000u);
    CShowDoc doc;
    doc.SetHost(&frame);
    std::vector<BYTE> edited = OpenEdited(doc, lesson);
    ASSERT_FALSE(edited.empty());

    std::mt19937 random(51);
    int opened = 0, refused = 0;
    const std::wstring damaged = m_files.Path(L"damaged.qiv");
    for (int round = 0; round < 400; ++round) {
        // The header and the first records hold the sizes and counts.
        WriteFileBytes(damaged, Mutate(fixture, random, 512));
        boxes.shown.clear();
        if (!doc.Open(damaged.c_str())) {
            ++refused;
            EXPECT_EQ(boxes.shown.size(), 1u) << "round " << round;
            const std::wstring check = m_files.Path(L"check.qiv");
            ASSERT_TRUE(doc.WriteFile(check.c_str())) << "round " << round;
            ASSERT_EQ(ReadFileBytes(check), edited) << "round " << round << ": the open document changed";
            continue;
        }
        ++opened;
        EXPECT_TRUE(boxes.shown.empty()) << "round " << round;
        DrawPages(doc);
        const std::wstring saved = m_files.Path(L"saved.qiv");
        ASSERT_TRUE(doc.WriteFile(saved.c_str())) << "round " << round;
        {
            CTestFrame otherFrame;
            CShowDoc back;
            back.SetHost(&otherFrame);
            EXPECT_TRUE(back.Open(saved.c_str())) << "round " << round << ": what was saved opens again";
            DrawPages(back);
        }
        edited = OpenEdited(doc, lesson);
    }
    EXPECT_GT(opened, 10);
    EXPECT_GT(refused, 10);
}
