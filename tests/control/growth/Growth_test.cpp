// Growth of what a teacher waits for as the lesson grows: saving and opening a lesson,
// repainting a page and typing a key into a text box are each measured on one and on four
// times the content, in this process and interleaved, and the best of a few repetitions of
// each size is compared. A cost linear in the content grows about 4 times, a quadratic one
// 16 times; more than kMaxGrowth fails. No time is compared with a fixed figure. An operation
// long enough for the thread's processor time is measured by it: on a busy machine the wall
// clock of a long run takes in whatever else ran meanwhile, more in one run than another.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/document/ShowDoc.h"
#include "control/document/ShowPage.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/text/TextFrame.h"
#include "tests/bench/ReferencePage.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/exchange/OldWordFile.h"
#include "tests/control/objects/PageWiring.h"
#include "tests/support/TestFrame.h"
#include "tests/support/ThreadTime.h"

namespace {

constexpr double kMaxGrowth = 8.0;

double NowMs() {
    LARGE_INTEGER frequency, t;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&t);
    return (double)t.QuadPart * 1000.0 / (double)frequency.QuadPart;
}

// The system counts a thread's processor time in ticks of 10 to 16 ms: from this much at the
// smaller size on, it measures the growth better than the wall clock does.
constexpr double kProcessorTimeFloorMs = 50.0;

// The wall-clock and the processor time of one run, in ms.
struct Times {
    double wall = 1e300;
    double processor = 1e300;
};

Times TimeMs(const std::function<void()>& operation) {
    const double t0 = NowMs(), p0 = ThreadSeconds();
    operation();
    return {NowMs() - t0, (ThreadSeconds() - p0) * 1000.0};
}

void KeepBest(Times& best, const Times& run) {
    best.wall = std::min(best.wall, run.wall);
    best.processor = std::min(best.processor, run.processor);
}

// The best times of `repetitions` runs of each operation, the two sizes taking turns, and
// how many times the larger one costs: by processor time when the smaller size runs long
// enough to be measured by it, else by the wall clock, which a short run seldom shares with
// another process.
struct Growth {
    Times one;
    Times four;
    bool ByProcessorTime() const { return one.processor >= kProcessorTimeFloorMs; }
    double Ratio() const { return ByProcessorTime() ? four.processor / one.processor : four.wall / one.wall; }
};

// Operations measured by the wall clock are short: they run up to five times as often, while
// they take less than this in all, so that on a busy machine one run of each size likely goes
// without another process taking the processor meanwhile.
constexpr double kShortRunsMs = 300.0;

Growth Measure(int repetitions, const std::function<void()>& one, const std::function<void()>& four) {
    Growth g;
    double spent = 0;
    for (int i = 0; i < repetitions || (!g.ByProcessorTime() && i < 5 * repetitions && spent < kShortRunsMs); ++i) {
        const Times a = TimeMs(one), b = TimeMs(four);
        KeepBest(g.one, a);
        KeepBest(g.four, b);
        spent += a.wall + b.wall;
    }
    return g;
}

// The times are printed either way, for whoever reads the test's output.
void ExpectGrowthBelowLimit(const Growth& g) {
    char text[192];
    std::snprintf(text, sizeof text, "%.2f ms at 1x, %.2f ms at 4x (processor time %.0f ms, %.0f ms): %.1f times by %s",
                  g.one.wall, g.four.wall, g.one.processor, g.four.processor, g.Ratio(),
                  g.ByProcessorTime() ? "processor time" : "the wall clock");
    std::printf("%s\n", text);
    EXPECT_LT(g.Ratio(), kMaxGrowth) << text;
}

class GrowthTest : public ::testing::Test {
protected:
    void SetUp() override { SetUpControl(&m_dialogs); }
    // The objects are deleted while the object classes are still set up.
    void TearDown() override {
        m_docs.DeleteObjects();
        SetUpControlWithoutDialogs();
    }
    CShowDoc& NewDoc() { return m_docs.New(); }
    // A lesson of that many pages of the benchmark's lesson pages (about 55 KB of records
    // a page), written to the file.
    CShowDoc& WriteLesson(int pages, const std::wstring& path) {
        CShowDoc& doc = NewDoc();
        refpage::BuildLesson(doc, folder.Get(), pages, refpage::kAll, refpage::LessonAmounts());
        EXPECT_TRUE(doc.WriteFile(path.c_str()));
        return doc;
    }

    CTempFolder folder;
    CBoxAnswers boxes;
    CTestShowDocs m_docs;
    CFakeDialogs m_dialogs;  // no dialog opens
};

constexpr int kLessonPages = 40;

TEST_F(GrowthTest, SavingALessonGrowsWithItsSize) {
    const std::wstring onePath = folder.Path(L"one.qiv"), fourPath = folder.Path(L"four.qiv");
    CShowDoc& one = WriteLesson(kLessonPages, onePath);
    CShowDoc& four = WriteLesson(4 * kLessonPages, fourPath);
    const Growth g = Measure(
        3, [&] { ASSERT_TRUE(one.WriteFile(onePath.c_str())); },
        [&] { ASSERT_TRUE(four.WriteFile(fourPath.c_str())); });
    ExpectGrowthBelowLimit(g);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GrowthTest, OpeningALessonGrowsWithItsSize) {
    const std::wstring onePath = folder.Path(L"one.qiv"), fourPath = folder.Path(L"four.qiv");
    WriteLesson(kLessonPages, onePath);
    WriteLesson(4 * kLessonPages, fourPath);
    const Growth g = Measure(
        3,
        [&] {
            CShowDoc& doc = NewDoc();
            ASSERT_TRUE(doc.Open(onePath.c_str()));
            ASSERT_EQ(doc.GetPageCount(), kLessonPages);
        },
        [&] {
            CShowDoc& doc = NewDoc();
            ASSERT_TRUE(doc.Open(fourPath.c_str()));
            ASSERT_EQ(doc.GetPageCount(), 4 * kLessonPages);
        });
    ExpectGrowthBelowLimit(g);
    EXPECT_TRUE(boxes.shown.empty());
}

// A full repaint of a page as the canvas paints it, with a quarter of the reference page's
// content and with all of it.
TEST_F(GrowthTest, RepaintingAPageGrowsWithItsContent) {
    refpage::Amounts quarter;
    quarter.strokes /= 4;
    quarter.objectsPerKind /= 4;
    CShowPage* one = NewDoc().GetCurrentShowPage();
    CShowPage* four = NewDoc().GetCurrentShowPage();
    refpage::BuildPage(one, folder.Get(), refpage::kAll, quarter);
    refpage::BuildPage(four, folder.Get());
    DrawCanvas canvas(refpage::kWidthPixels, refpage::kHeightPixels);
    auto repaint = [&](CShowPage* page) {
        page->DrawBackground(canvas.dc(), CRect(0, 0, refpage::kWidthPixels, refpage::kHeightPixels), 0, 0, 1);
        page->DrawContent(canvas.dc(), 1.0, 0, 0, 0, 1);
        page->Draw(canvas.dc(), 1.0, 0, 0);
        ::GdiFlush();
    };
    // The first paints make what the next ones keep.
    repaint(one);
    repaint(four);
    const Growth g = Measure(
        5, [&] { repaint(one); }, [&] { repaint(four); });
    ExpectGrowthBelowLimit(g);
}

// Keys typed in the middle of a text box of 2,000 and of 8,000 characters, each key a step
// the page can undo.
TEST_F(GrowthTest, TypingIntoATextBoxGrowsWithItsText) {
    CShowPage* one = NewDoc().GetCurrentShowPage();
    CShowPage* four = NewDoc().GetCurrentShowPage();
    refpage::AddLongTextBox(one, 2000);
    refpage::AddLongTextBox(four, 8000);
    auto type = [&](CShowPage* page) { refpage::TypeKeys(page, 10); };
    const Growth g = Measure(
        5, [&] { type(one); }, [&] { type(four); });
    ExpectGrowthBelowLimit(g);
}

// A long Word file opened into a word document as File Open opens it: the import, the text
// laid out around the tables, the objects fitted. A Word 6 file of eight long paragraphs of
// that many sentences each, with a table of two by two cells after every fourth (its one
// page of paragraph properties holds a few dozen paragraphs, so the text grows by their
// length).
std::string LongWordFile(int sentences) {
    using namespace exchange_test;
    Word6 w;
    const std::string in = Sprm(24, {1});
    for (int i = 0; i < 8; ++i) {
        for (int k = 0; k < sentences; ++k) w.text += "A sentence of the long lesson, " + std::to_string(k) + ". ";
        w.text += "\r";
        w.paragraphs.push_back({(uint32_t)w.text.size(), ""});
        if (i % 4 != 3) continue;
        for (const char* row : {"1", "2"}) {
            for (const char* column : {"A", "B"}) {
                w.text += std::string(column) + row + "\x07";
                w.paragraphs.push_back({(uint32_t)w.text.size(), in});
            }
            w.text += "\x07";
            w.paragraphs.push_back({(uint32_t)w.text.size(), OldRowEnd({0, 2000, 4000})});
        }
    }
    w.runs = {{(uint32_t)w.text.size(), ""}};
    return w.Build();
}

TEST_F(GrowthTest, OpeningAWordFileGrowsWithItsLength) {
    const std::wstring onePath = folder.Path(L"one.doc"), fourPath = folder.Path(L"four.doc");
    for (const auto& [path, sentences] : {std::pair{onePath, 300}, std::pair{fourPath, 1200}}) {
        const std::string bytes = exchange_test::Document(LongWordFile(sentences));
        WriteFileBytes(path, std::vector<BYTE>(bytes.begin(), bytes.end()));
    }
    auto open = [&](const std::wstring& path, int tables) {
        CWordDoc doc;
        ASSERT_TRUE(doc.Open(path.c_str()));
        EXPECT_EQ(doc.GetWordPage()->GetObjectList()->GetCount(), tables);
    };
    const Growth g = Measure(
        3, [&] { open(onePath, 2); }, [&] { open(fourPath, 2); });
    ExpectGrowthBelowLimit(g);
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
