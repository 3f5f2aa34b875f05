// The benchmark of interactive speed: ink while the pen moves, a full repaint of the
// reference page (also with eight times its content, and after a zoom change), typing into a
// long text box, saving and opening a 100-page lesson (also saving it four times over, and
// opening one of strokes only), and
// opening a 1 MB plain-text file and a 30,000-letter word into a word document, writing
// pages as PNG pictures and as PDF,
// all through the control's real classes set up as the control sets them up, and the start
// of both programs until their first window shows. Each figure
// is measured in several runs (seven unless the first argument gives another number) and
// printed as one line "name median min max unit". A second argument runs only the figures
// of one group: ink, page, type, doc, text, export or start.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/base/FileUtil.h"
#include "control/base/ImagePixels.h"
#include "control/base/Units.h"
#include "control/document/ShowDoc.h"
#include "control/document/ShowPage.h"
#include "control/document/WordDoc.h"
#include "control/drawing/InkCanvas.h"
#include "control/drawing/InkMask.h"
#include "control/drawing/PenStroke.h"
#include "control/text/TextFrame.h"
#include "host/res/HostResourceIds.h"
#include "platform/Dc.h"
#include "tests/support/FakeDialogs.h"
#include "tests/bench/BenchProcess.h"
#include "tests/bench/ReferencePage.h"

namespace {

int g_runs = 7;
const char* g_group = nullptr;

bool Runs(const char* group) {
    return !g_group || std::strcmp(g_group, group) == 0;
}

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return (double)t.QuadPart * 1000.0 / (double)frequency.QuadPart;
}

void Print(const char* name, std::vector<double> samples, const char* unit) {
    std::sort(samples.begin(), samples.end());
    const double median = samples[samples.size() / 2];
    std::printf("%-28s %10.4f %10.4f %10.4f %s\n", name, median, samples.front(), samples.back(), unit);
    std::fflush(stdout);
}

// A DIB section of the screen's size to draw into, of the canvas's own kind: the canvas
// paints a page into a 32-bit top-down DIB section and copies that to the window.
class Canvas : public CInkCanvas {
public:
    Canvas() {
        BITMAPINFO info = TopDownInfo(refpage::kWidthPixels, refpage::kHeightPixels);
        m_dc.CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        m_bitmap = ::CreateDIBSection(m_dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_previous = ::SelectObject(m_dc.GetSafeHdc(), m_bitmap);
        Clear();
    }
    ~Canvas() override {
        ::SelectObject(m_dc.GetSafeHdc(), m_previous);
        ::DeleteObject(m_bitmap);
    }
    CDC* dc() { return &m_dc; }
    void Clear() { m_dc.FillSolidRect(0, 0, refpage::kWidthPixels, refpage::kHeightPixels, RGB(255, 255, 255)); }
    void GetPageRect(CRect& rect) override { rect.SetRect(0, 0, refpage::kWidthPixels, refpage::kHeightPixels); }
    CPoint GetScrollPosition() override { return CPoint(0, 0); }

private:
    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// --- ink ------------------------------------------------------------------------------------

constexpr int kStrokePoints = 1000;
// The start and the end of a stroke: its first and its last points of this many.
constexpr int kStrokeEnds = 50;

// Handwriting across the screen: a line of loops moving to the right.
CPoint PenAt(int i) {
    const double t = i * 0.12;
    const int x = 80 + (int)std::lround(i * 1.7 + 22.0 * std::cos(t));
    const int y = 540 + (int)std::lround(60.0 * std::sin(t) + 90.0 * std::sin(i / 170.0));
    return CPoint(x, y);
}

// A straight line from the top-left corner of the screen to the bottom-right one.
CPoint DiagonalAt(int i) {
    return CPoint((int)((long long)i * (refpage::kWidthPixels - 1) / kStrokePoints),
                  (int)((long long)i * (refpage::kHeightPixels - 1) / kStrokePoints));
}

// Milliseconds per point of a stroke of the kind drawn along the path while the pen moves:
// the mean of its first and of its last kStrokeEnds points, printed as <name>.start and
// <name>.end.
void BenchStroke(Canvas& canvas, int kind, CPoint (*path)(int), const char* name) {
    std::vector<double> start, end;
    for (int run = 0; run < g_runs; ++run) {
        canvas.Clear();
        auto stroke = CreatePenStroke(kind, 4, RGB(200, 30, 30), 1, 1, 0, CString());
        CPoint last = path(0);
        stroke->AddPoint(CPointItem(refpage::Tw(last.x), refpage::Tw(last.y), 0));
        stroke->BeginDraw(canvas.dc(), 1.0, last.x, last.y, &canvas);
        std::vector<double> times;
        for (int i = 1; times.size() < (size_t)kStrokePoints; ++i) {
            const CPoint at = path(i);
            if (at == last) continue;
            const double t0 = Now();
            stroke->AddPoint(CPointItem(refpage::Tw(at.x), refpage::Tw(at.y), i * 8));
            stroke->DrawSegment(canvas.dc(), at.x, at.y);
            ::GdiFlush();
            times.push_back(Now() - t0);
            last = at;
        }
        stroke->EndDraw(canvas.dc());
        double a = 0, b = 0;
        for (int i = 0; i < kStrokeEnds; ++i) {
            a += times[i];
            b += times[times.size() - 1 - i];
        }
        start.push_back(a / kStrokeEnds);
        end.push_back(b / kStrokeEnds);
    }
    Print((std::string(name) + ".start").c_str(), start, "ms");
    Print((std::string(name) + ".end").c_str(), end, "ms");
}

void BenchInk(Canvas& canvas) {
    for (int kind = 1; kind <= 12; ++kind) BenchStroke(canvas, kind, PenAt, ("ink.k" + std::to_string(kind)).c_str());
    // The straight pens drawn corner to corner: the line they redraw grows to the whole screen.
    BenchStroke(canvas, PenStraightLine, DiagonalAt, "ink.k5.diag");
    BenchStroke(canvas, PenStraightDotLine, DiagonalAt, "ink.k6.diag");
}

// --- page repaint ---------------------------------------------------------------------------

// A full repaint of the page as the canvas paints it: background, content, marks, in a
// frame where strokes seen anew may stand in by their scaled masks.
void Repaint(CShowPage* page, CDC* dc, double zoom = 1.0) {
    CInkMask::FirstFrameScope firstFrame;
    page->DrawBackground(dc, CRect(0, 0, refpage::kWidthPixels, refpage::kHeightPixels), 0, 0, 1);
    page->DrawContent(dc, zoom, 0, 0, 0, 1);
    page->Draw(dc, zoom, 0, 0);
    ::GdiFlush();
}

std::vector<double> TimeRepaints(Canvas& canvas, unsigned parts, const std::wstring& folder,
                                 refpage::Amounts amounts = refpage::Amounts()) {
    CShowDoc doc;
    CShowPage* page = doc.GetCurrentShowPage();
    refpage::BuildPage(page, folder, parts, amounts);
    Repaint(page, canvas.dc());  // the first paint decodes what it must once
    std::vector<double> samples;
    for (int run = 0; run < g_runs; ++run) {
        const double t0 = Now();
        Repaint(page, canvas.dc());
        samples.push_back(Now() - t0);
    }
    page->GetObjectList()->DeleteAll();
    return samples;
}

// The paints of the reference page right after a zoom change, a new zoom each run: the
// slower of the first two, since what is kept for the next paints may be made in either.
std::vector<double> TimeZoomRepaints(Canvas& canvas, const std::wstring& folder) {
    CShowDoc doc;
    CShowPage* page = doc.GetCurrentShowPage();
    refpage::BuildPage(page, folder);
    Repaint(page, canvas.dc());
    Repaint(page, canvas.dc());
    std::vector<double> samples;
    for (int run = 0; run < g_runs; ++run) {
        const double zoom = 1.0 - 0.03 * (run + 1);
        double slowest = 0;
        for (int paint = 0; paint < 2; ++paint) {
            canvas.Clear();
            const double t0 = Now();
            Repaint(page, canvas.dc(), zoom);
            slowest = std::max(slowest, Now() - t0);
        }
        samples.push_back(slowest);
    }
    page->GetObjectList()->DeleteAll();
    return samples;
}

void BenchRepaint(Canvas& canvas, const std::wstring& folder) {
    Print("page.repaint", TimeRepaints(canvas, refpage::kAll, folder), "ms");
    Print("page.repaint.no_pictures", TimeRepaints(canvas, refpage::kAll & ~refpage::kPictures, folder), "ms");
    const struct {
        const char* name;
        unsigned part;
    } parts[] = {
        {"page.part.strokes", refpage::kStrokes},       {"page.part.ovals", refpage::kOvals},
        {"page.part.rectangles", refpage::kRectangles}, {"page.part.textboxes", refpage::kTextBoxes},
        {"page.part.pictures", refpage::kPictures},     {"page.part.tables", refpage::kTables},
    };
    for (const auto& p : parts) Print(p.name, TimeRepaints(canvas, p.part, folder), "ms");
    // The reference page's content eight times over.
    refpage::Amounts eight;
    eight.strokes *= 8;
    eight.objectsPerKind *= 8;
    Print("page.repaint.x8", TimeRepaints(canvas, refpage::kAll, folder, eight), "ms");
    Print("page.repaint.zoom", TimeZoomRepaints(canvas, folder), "ms");
}

// --- typing ---------------------------------------------------------------------------------

// Milliseconds per key typed in the middle of a text box of `length` characters.
void BenchTyping(int length, const char* name) {
    constexpr int kKeys = 20;
    CShowDoc doc;
    CShowPage* page = doc.GetCurrentShowPage();
    refpage::AddLongTextBox(page, length);
    std::vector<double> samples;
    for (int run = 0; run < g_runs; ++run) {
        const double t0 = Now();
        refpage::TypeKeys(page, kKeys);
        samples.push_back((Now() - t0) / kKeys);
    }
    Print(name, samples, "ms");
    page->GetEditState()->SetActiveObject(nullptr);
    page->GetObjectList()->DeleteAll();
}

// --- saving and opening -----------------------------------------------------------------------

constexpr int kLessonPages = 100;

// The committed private memory of the process, from a walk over its address space.
SIZE_T PrivateBytes() {
    SIZE_T total = 0;
    MEMORY_BASIC_INFORMATION info;
    const BYTE* at = nullptr;
    while (::VirtualQuery(at, &info, sizeof(info)) == sizeof(info)) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
        const BYTE* next = (const BYTE*)info.BaseAddress + info.RegionSize;
        if (next <= at) break;
        at = next;
    }
    return total;
}

// Milliseconds of each of `runs` saves of the document to the path.
std::vector<double> TimeSaves(CShowDoc& doc, const std::wstring& path, int runs) {
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run) {
        const double t0 = Now();
        if (!doc.WriteFile(path.c_str())) {
            std::fprintf(stderr, "the lesson could not be written\n");
            std::exit(1);
        }
        samples.push_back(Now() - t0);
    }
    return samples;
}

void BenchDocument(const std::wstring& folder) {
    const std::wstring path = folder + L"\\lesson.qiv";
    {
        CShowDoc doc;
        refpage::BuildLesson(doc, folder, kLessonPages, refpage::kAll, refpage::LessonAmounts());
        Print("doc.save", TimeSaves(doc, path, g_runs), "ms");
        for (int i = 0; i < doc.GetPageCount(); ++i) doc.GetShowPage(i)->GetObjectList()->DeleteAll();
    }
    // Every opened lesson stays open until the end, so that each one takes new memory.
    std::vector<double> samples, megabytes;
    std::vector<std::unique_ptr<CShowDoc>> opened;
    for (int run = 0; run < g_runs; ++run) {
        const SIZE_T before = PrivateBytes();
        opened.push_back(std::make_unique<CShowDoc>());
        CShowDoc* doc = opened.back().get();
        const double t0 = Now();
        if (!doc->Open(path.c_str())) {
            std::fprintf(stderr, "the lesson could not be opened\n");
            std::exit(1);
        }
        samples.push_back(Now() - t0);
        megabytes.push_back((double)((long long)PrivateBytes() - (long long)before) / (1024.0 * 1024.0) / kLessonPages);
    }
    for (auto& doc : opened)
        for (int i = 0; i < doc->GetPageCount(); ++i) doc->GetShowPage(i)->GetObjectList()->DeleteAll();
    Print("doc.open", samples, "ms");
    Print("doc.mb_per_page", megabytes, "MB");
}

// Saving the 100-page lesson four times over (about 22 MB), last of its group since the
// pages it builds and deletes leave the heap for what follows otherwise than before.
void BenchLargeSave(const std::wstring& folder) {
    const std::wstring path = folder + L"\\lesson-x4.qiv";
    CShowDoc doc;
    refpage::BuildLesson(doc, folder, 4 * kLessonPages, refpage::kAll, refpage::LessonAmounts());
    Print("doc.save.x4", TimeSaves(doc, path, std::min(g_runs, 3)), "ms");
    for (int i = 0; i < doc.GetPageCount(); ++i) doc.GetShowPage(i)->GetObjectList()->DeleteAll();
}

// A plain-text file of the bytes, opened into a new word document in each run: the time and
// the memory the open document holds per megabyte of text.
void BenchTextOpen(const std::wstring& folder, const std::string& bytes, const char* name) {
    const std::wstring path = folder + L"\\plain.txt";
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
    ::CloseHandle(file);
    std::vector<double> samples, megabytes;
    for (int run = 0; run < std::min(g_runs, 3); ++run) {
        const SIZE_T before = PrivateBytes();
        auto doc = std::make_unique<CWordDoc>();
        const double t0 = Now();
        if (!doc->Open(path.c_str())) {
            std::fprintf(stderr, "the text could not be opened\n");
            std::exit(1);
        }
        samples.push_back(Now() - t0);
        megabytes.push_back((double)((long long)PrivateBytes() - (long long)before) / (1024.0 * 1024.0) /
                            ((double)bytes.size() / (1024.0 * 1024.0)));
    }
    ::DeleteFileW(path.c_str());
    Print((std::string(name) + ".open").c_str(), samples, "ms");
    Print((std::string(name) + ".mb_per_mb").c_str(), megabytes, "MB");
}

void BenchText(const std::wstring& folder) {
    // A message (the page limit reached) is printed, never waited for.
    CBoxAnswers boxes;
    boxes.answer = [](const CString& text, UINT) {
        std::fprintf(stderr, "message: %ls\n", text.GetString());
        return IDOK;
    };
    // Ordinary text: words of 2 to 9 letters, lines of about 70 characters.
    std::string text;
    unsigned seed = 7;
    while (text.size() < 1024 * 1024) {
        seed = seed * 1103515245u + 12345u;
        const int letters = 2 + (int)((seed >> 16) % 8);
        for (int i = 0; i < letters; ++i) text += (char)('a' + (seed >> (i + 3)) % 26);
        text += (seed >> 12) % 12 == 0 ? "\r\n" : " ";
    }
    BenchTextOpen(folder, std::string(30000, 'w'), "text.word30000");
    BenchTextOpen(folder, text.substr(0, text.size() / 10), "text.100kb");
    BenchTextOpen(folder, text, "text.1mb");
}

// Opening a lesson of kLessonPages pages of 100 pencil strokes of 100 points each.
void BenchStrokeLesson(const std::wstring& folder) {
    const std::wstring path = folder + L"\\strokes100.qiv";
    {
        CShowDoc doc;
        refpage::BuildLesson(doc, folder, kLessonPages, refpage::kStrokes);
        if (!doc.WriteFile(path.c_str())) {
            std::fprintf(stderr, "the stroke lesson could not be written\n");
            std::exit(1);
        }
    }
    std::vector<double> samples;
    for (int run = 0; run < g_runs; ++run) {
        CShowDoc doc;
        const double t0 = Now();
        if (!doc.Open(path.c_str())) {
            std::fprintf(stderr, "the stroke lesson could not be opened\n");
            std::exit(1);
        }
        samples.push_back(Now() - t0);
    }
    Print("strokes100.open", samples, "ms");
}

// --- export ---------------------------------------------------------------------------------

// Milliseconds a page while a lesson of pages of `strokes` pencil strokes (of the reference
// page's kind) is written as one PNG picture a page, and as a PDF.
void BenchExport(const std::wstring& folder, int strokes) {
    constexpr int kPages = 10;
    CShowDoc doc;
    refpage::Amounts amounts;
    amounts.strokes = strokes;
    refpage::BuildLesson(doc, folder, kPages, refpage::kStrokes, amounts);
    const std::string name = "export.strokes" + std::to_string(strokes);
    std::vector<double> png, pdf;
    for (int run = 0; run < std::min(g_runs, 3); ++run) {
        const double t0 = Now();
        for (int i = 0; i < kPages; ++i) {
            const std::wstring path = folder + L"\\page" + std::to_wstring(i) + L".png";
            if (!doc.GetShowPage(i)->SavePicture(path.c_str())) {
                std::fprintf(stderr, "a page could not be written as a picture\n");
                std::exit(1);
            }
        }
        png.push_back((Now() - t0) / kPages);
        const double t1 = Now();
        if (!doc.ExportPdf((folder + L"\\lesson.pdf").c_str(), L"lesson")) {
            std::fprintf(stderr, "the lesson could not be exported as PDF\n");
            std::exit(1);
        }
        pdf.push_back((Now() - t1) / kPages);
    }
    Print((name + ".png").c_str(), png, "ms");
    Print((name + ".pdf").c_str(), pdf, "ms");
}

// --- start ----------------------------------------------------------------------------------

// A visible window of the process: with `title`, the one of that title (top-level, or a
// child of a top-level window); without, a top-level one whose title starts with `prefix`.
struct StartWindow {
    DWORD pid;
    const wchar_t* title;
    const wchar_t* prefix;
    HWND found;
};

BOOL CALLBACK VisitStartWindow(HWND hwnd, LPARAM lp) {
    auto* w = reinterpret_cast<StartWindow*>(lp);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(hwnd, &owner);
    if (owner != w->pid) return TRUE;
    wchar_t text[128] = {};
    ::GetWindowTextW(hwnd, text, 128);
    if (w->title) {
        HWND panel = wcscmp(text, w->title) == 0 ? hwnd : ::FindWindowExW(hwnd, nullptr, nullptr, w->title);
        if (panel && ::IsWindowVisible(panel)) w->found = panel;
    } else if (::IsWindowVisible(hwnd) && wcsncmp(text, w->prefix, wcslen(w->prefix)) == 0) {
        w->found = hwnd;
    }
    return !w->found;
}

// Milliseconds from starting the program beside the benchmark until its window shows (10 s
// at most). The program is then ended as a teacher ends it, by the command `close` sent
// to that window, and ended by force only when it is still running 5 s later: under Wine
// the next program started after one that was ended by force while it had an icon in the
// notification area waits about 2 s before its first window.
double TimeStart(const wchar_t* exe, const wchar_t* title, const wchar_t* prefix, UINT close) {
    std::wstring command = L"\"" + std::wstring((const wchar_t*)GetProgramDir()) + L"\\" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const double t0 = Now();
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, GetProgramDir(), &si, &pi)) {
        std::fprintf(stderr, "%ls could not be started\n", exe);
        return -1;
    }
    StartWindow w{pi.dwProcessId, title, prefix, nullptr};
    double took = -1;
    while (Now() - t0 < 10000) {
        ::EnumWindows(VisitStartWindow, reinterpret_cast<LPARAM>(&w));
        if (w.found) {
            took = Now() - t0;
            break;
        }
        if (::WaitForSingleObject(pi.hProcess, 5) == WAIT_OBJECT_0) break;
    }
    if (took < 0) std::fprintf(stderr, "%ls showed no window\n", exe);
    if (w.found) {
        if (close == WM_CLOSE)
            ::PostMessageW(w.found, WM_CLOSE, 0, 0);
        else
            ::PostMessageW(w.found, WM_COMMAND, close, 0);
    }
    if (!w.found || ::WaitForSingleObject(pi.hProcess, 5000) != WAIT_OBJECT_0) {
        if (w.found) std::fprintf(stderr, "%ls did not end when asked\n", exe);
        ::TerminateProcess(pi.hProcess, 0);
        ::WaitForSingleObject(pi.hProcess, 5000);
    }
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return took;
}

// The start of both programs as a teacher starts them: the board program until its tool
// panel shows, the windowed editor until its frame shows with its document's title.
void BenchStart() {
    const struct {
        const char* name;
        const wchar_t* exe;
        const wchar_t* title;
        const wchar_t* prefix;
        UINT close;  // WM_CLOSE, or a command sent to the window found
    } programs[] = {
        {"start.board", L"Tavlix51B.exe", L"Tavlix-Panel", nullptr, ID_HOST_EXIT},
        {"start.editor", L"Tavlix51E.exe", nullptr, L"Tavlix V5.1 -- ", WM_CLOSE},
    };
    for (const auto& p : programs) {
        std::vector<double> samples;
        for (int run = 0; run < g_runs; ++run) {
            const double took = TimeStart(p.exe, p.title, p.prefix, p.close);
            if (took >= 0) samples.push_back(took);
        }
        if (!samples.empty()) Print(p.name, samples, "ms");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) g_runs = std::max(1, std::atoi(argv[1]));
    if (argc > 2) g_group = argv[2];
    const CBenchProcess process;
    if (!process.IsReady()) return 1;

    const CString temp = GetTempDir();
    const std::wstring folder =
        std::wstring((const wchar_t*)temp) + L"tavlix-bench-" + std::to_wstring(GetCurrentProcessId());
    ::CreateDirectoryW(folder.c_str(), nullptr);

    std::printf("%-28s %10s %10s %10s %s\n", "name", "median", "min", "max", "unit");
    {
        Canvas canvas;
        if (Runs("ink")) BenchInk(canvas);
        if (Runs("page")) BenchRepaint(canvas, folder);
    }
    if (Runs("type")) {
        BenchTyping(1000, "type.1000");
        BenchTyping(10000, "type.10000");
    }
    if (Runs("doc")) {
        BenchDocument(folder);
        BenchStrokeLesson(folder);
        BenchLargeSave(folder);
    }
    if (Runs("text")) BenchText(folder);
    if (Runs("export")) {
        BenchExport(folder, 20);
        BenchExport(folder, 100);
    }
    if (Runs("start")) BenchStart();

    WIN32_FIND_DATAW found;
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                ::DeleteFileW((folder + L"\\" + found.cFileName).c_str());
        } while (::FindNextFileW(find, &found));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(folder.c_str());
    return 0;
}
