// The side-by-side picture export of tests/bench/peer_export.sh, in two uses:
//
//   tavlix_peer_export.exe make STROKES PAGES FOLDER
//     builds a lesson of PAGES pages of STROKES pencil strokes a page with the benchmark's
//     lesson builder and writes it as FOLDER\lesson.qiv, and the same strokes as the XML of
//     a Xournal++ document, FOLDER\lesson.xml (the script packs it into a .xopp file);
//   tavlix_peer_export.exe LESSON FOLDER
//     opens the lesson and writes every page as a PNG picture at zoom 1 into the folder
//     (page001.png, ...), as a whole process from start to exit.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "control/document/ShowDoc.h"
#include "control/document/ShowPage.h"
#include "control/drawing/PenStroke.h"
#include "control/drawing/StrokeList.h"
#include "tests/bench/BenchProcess.h"
#include "tests/bench/ReferencePage.h"

namespace {

// Page twips (15 a pixel at 96 dpi) to the points (1/72 inch) of a Xournal++ page.
double Points(int twips) {
    return twips / 20.0;
}

// The strokes of every page as a Xournal++ document: a white page of the lesson's size, one
// layer, a pen stroke of the same width (pixels at 96 dpi to points), colour and points.
bool WritePeerXml(CShowDoc& doc, const std::wstring& path) {
    FILE* out = _wfopen(path.c_str(), L"wb");
    if (!out) return false;
    std::fprintf(out,
                 "<?xml version=\"1.0\" standalone=\"no\"?>\n<xournal creator=\"tavlix-bench\" fileversion=\"4\">\n");
    std::fprintf(out, "<title>Xournal++ document</title>\n");
    const double width = refpage::kWidthPixels * 0.75, height = refpage::kHeightPixels * 0.75;
    for (int i = 0; i < doc.GetPageCount(); ++i) {
        std::fprintf(out, "<page width=\"%.2f\" height=\"%.2f\">\n", width, height);
        std::fprintf(out, "<background type=\"solid\" color=\"#ffffffff\" style=\"plain\"/>\n<layer>\n");
        CStrokeList* strokes = doc.GetShowPage(i)->GetStrokes();
        for (int s = 0; s < strokes->GetCount(); ++s) {
            const CPenStroke* stroke = strokes->GetAt(s);
            const COLORREF c = stroke->GetColor();
            std::fprintf(out, "<stroke tool=\"pen\" color=\"#%02x%02x%02xff\" width=\"%.2f\">", GetRValue(c),
                         GetGValue(c), GetBValue(c), stroke->GetWidth() * 0.75);
            const CPointList& points = stroke->GetPoints();
            for (int p = 0; p < points.GetCount(); ++p) {
                POINT point;
                points.GetPoint(point, p);
                std::fprintf(out, p ? " %.2f %.2f" : "%.2f %.2f", Points(point.x), Points(point.y));
            }
            std::fprintf(out, "</stroke>\n");
        }
        std::fprintf(out, "</layer>\n</page>\n");
    }
    std::fprintf(out, "</xournal>\n");
    return std::fclose(out) == 0;
}

int Make(int strokes, int pages, const std::wstring& folder) {
    CShowDoc doc;
    refpage::Amounts amounts;
    amounts.strokes = strokes;
    refpage::BuildLesson(doc, folder, pages, refpage::kStrokes, amounts);
    if (!doc.WriteFile((folder + L"\\lesson.qiv").c_str())) {
        std::fprintf(stderr, "the lesson could not be written\n");
        return 1;
    }
    if (!WritePeerXml(doc, folder + L"\\lesson.xml")) {
        std::fprintf(stderr, "the peer's document could not be written\n");
        return 1;
    }
    return 0;
}

int Export(const std::wstring& lesson, const std::wstring& folder) {
    CShowDoc doc;
    if (!doc.Open(lesson.c_str())) {
        std::fprintf(stderr, "the lesson could not be opened\n");
        return 1;
    }
    for (int i = 0; i < doc.GetPageCount(); ++i) {
        wchar_t name[32];
        std::swprintf(name, 32, L"\\page%03d.png", i + 1);
        if (!doc.GetShowPage(i)->SavePicture((folder + name).c_str())) {
            std::fprintf(stderr, "page %d could not be written as a picture\n", i + 1);
            return 1;
        }
    }
    return 0;
}

std::wstring Wide(const char* text) {
    const int n = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1) ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
    return wide;
}

}  // namespace

int main(int argc, char** argv) {
    const bool make = argc == 5 && std::strcmp(argv[1], "make") == 0;
    if (!make && argc != 3) {
        std::fprintf(stderr, "usage: tavlix_peer_export make STROKES PAGES FOLDER | LESSON FOLDER\n");
        return 2;
    }
    const CBenchProcess process;
    if (!process.IsReady()) return 1;
    return make ? Make(std::atoi(argv[2]), std::atoi(argv[3]), Wide(argv[4])) : Export(Wide(argv[1]), Wide(argv[2]));
}
