// The reference page of the benchmark and of the render and file comparisons that keep it
// honest: a whiteboard page of 1920 x 1080 pixels (at 96 dpi and zoom 1) holding 10,000
// stroke points (100 pencil strokes of 100 points) and 500 objects
// (100 each of ovals and rectangles with a 2-pixel outline, text boxes with a few words,
// pictures and 2 x 2 tables). Everything is placed by a fixed sequence, so the same code
// always builds the same page. Header only: the benchmark program and the tests include it.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "control/base/Units.h"
#include "control/document/ShowDoc.h"
#include "control/document/ShowPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/drawing/PenStroke.h"
#include "control/drawing/StrokeList.h"
#include "control/objects/PictureObject.h"
#include "control/objects/TableObject.h"
#include "control/objects/TextBoxObject.h"
#include "control/base/CharFormat.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"
#include "control/text/TextFrame.h"

namespace refpage {

constexpr int kWidthPixels = 1920;
constexpr int kHeightPixels = 1080;
// The page size in millimetres that gives 1920 x 1080 pixels at 96 dpi and zoom 1.
constexpr int kWidthMm = 508;
constexpr int kHeightMm = 286;
constexpr int kTwipsPerPixel = 15;

// Which parts a page gets (all of them for the reference page).
enum Part : unsigned {
    kStrokes = 1,
    kOvals = 2,
    kRectangles = 4,
    kTextBoxes = 8,
    kPictures = 16,
    kTables = 32,
    kAll = 63,
};

// How much of each part: the reference page has 100 strokes of 100 points and 100 objects
// of each kind; the pages of the 100-page lesson a tenth of that.
struct Amounts {
    int strokes = 100;
    int pointsPerStroke = 100;
    int objectsPerKind = 100;
    SIZE pictureSize{64, 48};  // pixels of the picture files
};

// A fixed pseudo-random sequence (a linear congruential generator).
class Sequence {
public:
    explicit Sequence(uint32_t seed) : m_state(seed) {}
    // 0 .. n - 1.
    int Next(int n) {
        m_state = m_state * 1664525u + 1013904223u;
        return (int)((m_state >> 8) % (uint32_t)n);
    }

private:
    uint32_t m_state;
};

inline int Tw(int pixels) {
    return pixels * kTwipsPerPixel;
}

inline CCharFormat TextFormat() {
    CCharFormat f;
    f.face = L"Arial";
    f.size = 240;
    f.colour = 0;
    return f;
}

// Types the words at the end of the text and lays it out, as the editing tests do.
inline void TypeInto(CTextFrame* text, const wchar_t* words) {
    const CCharFormat format = TextFormat();
    text->SetCurrentCharFormat(format);
    text->GetAt(text->GetCount() - 1)->format = format;
    text->SetCaretPos(text->GetEndPos());
    text->InsertText(words, format, L"SimSun", L"Arial");
    text->SetCaretPos(text->GetStartPos());
    text->Relayout(1);
}

// A text box of the frame type and outline at (x, y) page pixels, w x h pixels, with the
// words (none when null).
inline CTextBoxObject* AddTextBox(CShowPage* page, UINT16 frameType, int x, int y, int w, int h, COLORREF fill,
                                  const wchar_t* words) {
    CBoardElementList* list = page->GetObjectList();
    auto* box = dynamic_cast<CTextBoxObject*>(CreateBoardElement(kKindTextBox, list));
    if (!box) return nullptr;
    box->frameType = frameType;
    box->lineStyle = 7;  // a solid line 2 pixels wide at zoom 1
    box->lineColour = RGB(20, 40, 120);
    box->fillStyle = 1001;
    box->fillColour = fill;
    box->SetRect(Tw(x), Tw(y), Tw(x + w), Tw(y + h));
    box->points.Add(0, 0);
    box->points.Add(Tw(w), Tw(h));
    box->EnsureText();
    box->FitTextWidth();
    if (words) TypeInto(box->GetText(), words);
    box->NormalizeFrame();
    list->Add(box);
    return box;
}

// A small 24-bit BMP file of w x h pixels in four colour bands chosen by the number.
inline bool WritePictureFile(const std::wstring& path, int w, int h, int number) {
    const int stride = ((w * 3 + 3) / 4) * 4;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = w;
    info.biHeight = h;
    info.biPlanes = 1;
    info.biBitCount = 24;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + stride * h;
    std::vector<uint8_t> pixels((size_t)stride * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &pixels[(size_t)y * stride + x * 3];
            p[0] = (uint8_t)(x * 255 / w);
            p[1] = (uint8_t)(y * 255 / h);
            p[2] = (uint8_t)((number * 53 + (x / 8 + y / 8) * 17) & 0xFF);
        }
    FILE* out = _wfopen(path.c_str(), L"wb");
    if (!out) return false;
    bool ok = std::fwrite(&file, sizeof(file), 1, out) == 1 && std::fwrite(&info, sizeof(info), 1, out) == 1 &&
              std::fwrite(pixels.data(), 1, pixels.size(), out) == pixels.size();
    return std::fclose(out) == 0 && ok;
}

// Fills the page with the parts asked for. pictureFolder is a writable folder for the
// picture files (five of them, written there when missing). The document's page size
// becomes 1920 x 1080 pixels.
inline void BuildPage(CShowPage* page, const std::wstring& pictureFolder, unsigned parts = kAll,
                      Amounts amounts = Amounts()) {
    CShowDoc* doc = static_cast<CShowDoc*>(page->GetDoc());
    doc->SetPageSize(kWidthMm, kHeightMm);
    Sequence seq(20261212);
    const int n = amounts.objectsPerKind;

    // Objects first (the list draws in order), each kind over the whole page.
    auto place = [&](int& x, int& y, int w, int h) {
        x = 10 + seq.Next(kWidthPixels - w - 20);
        y = 10 + seq.Next(kHeightPixels - h - 20);
    };
    static const COLORREF kFills[] = {RGB(255, 240, 200), RGB(210, 240, 255), RGB(230, 255, 220), RGB(255, 225, 235)};
    for (int i = 0; i < n; ++i) {
        int x, y;
        const int w = 80 + seq.Next(120), h = 50 + seq.Next(80);
        place(x, y, w, h);
        if (parts & kOvals) AddTextBox(page, kTextBoxEllipse, x, y, w, h, kFills[i % 4], nullptr);
    }
    for (int i = 0; i < n; ++i) {
        int x, y;
        const int w = 80 + seq.Next(120), h = 50 + seq.Next(80);
        place(x, y, w, h);
        if (parts & kRectangles) AddTextBox(page, kTextBoxRectangle, x, y, w, h, kFills[(i + 1) % 4], nullptr);
    }
    static const wchar_t* kWords[] = {L"Photosynthesis", L"x + y = 10", L"The water cycle", L"Page 12, exercise 3",
                                      L"Verbs in the past"};
    for (int i = 0; i < n; ++i) {
        int x, y;
        const int w = 160 + seq.Next(80), h = 40 + seq.Next(30);
        place(x, y, w, h);
        if (parts & kTextBoxes) AddTextBox(page, kTextBoxRectangle, x, y, w, h, RGB(255, 255, 255), kWords[i % 5]);
    }
    for (int i = 0; i < n; ++i) {
        int x, y;
        const int w = 60 + seq.Next(100), h = 40 + seq.Next(80);
        place(x, y, w, h);
        if (!(parts & kPictures)) continue;
        const SIZE size = amounts.pictureSize;
        const std::wstring path = pictureFolder + L"\\reference-picture-" + std::to_wstring(size.cx) + L"x" +
                                  std::to_wstring(size.cy) + L"-" + std::to_wstring(i % 5) + L".bmp";
        if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            WritePictureFile(path, size.cx, size.cy, i % 5);
        auto* picture = dynamic_cast<CPictureObject*>(CreateBoardElement(kKindPicture, page->GetObjectList()));
        if (!picture) continue;
        picture->TakeFile(path.c_str());
        picture->x = Tw(x);
        picture->y = Tw(y);
        picture->corners.RemoveAll();
        picture->corners.Add(0, 0);
        picture->corners.Add(Tw(w), Tw(h));
        picture->Normalize();
        page->GetObjectList()->Add(picture);
    }
    for (int i = 0; i < n; ++i) {
        int x, y;
        place(x, y, 200, 80);
        if (!(parts & kTables)) continue;
        auto* object = dynamic_cast<CTableObject*>(CreateBoardElement(kKindTable, page->GetObjectList()));
        if (!object || !object->CreateTable(2, 2)) {
            delete object;
            continue;
        }
        object->x = Tw(x);
        object->y = Tw(y);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                const wchar_t words[3] = {wchar_t(L'A' + r), wchar_t(L'1' + c), 0};
                TypeInto(object->GetTable()->GetCell(r, c), words);
                object->GetTable()->FitCell(r, c, 0);
            }
        object->FollowTableSize(1);
        page->GetObjectList()->Add(object);
    }

    // Strokes on top: handwriting-like waves across the page in the pencil, the pen teachers
    // write with most.
    static const COLORREF kInk[] = {RGB(200, 20, 20), RGB(20, 40, 200), RGB(0, 120, 40), RGB(30, 30, 30)};
    for (int s = 0; s < amounts.strokes; ++s) {
        int x0, y0;
        place(x0, y0, 300, 60);
        if (!(parts & kStrokes)) continue;
        auto stroke = CreatePenStroke(PenPencil, 2 + s % 4, kInk[s % 4], 1, 1, 0, CString());
        int px = x0, py = y0 + 30;
        for (int i = 0; i < amounts.pointsPerStroke; ++i) {
            px += 1 + seq.Next(5);
            py += seq.Next(9) - 4;
            if (py < y0) py = y0;
            if (py > y0 + 60) py = y0 + 60;
            stroke->AddPoint(CPointItem(Tw(px), Tw(py), i * 10));
        }
        page->GetStrokes()->Add(std::move(stroke));
    }
}

// A lesson of that many pages of the parts and amounts, each page built as BuildPage builds
// one (the 100-page lesson of the benchmark: a tenth of the reference page's content a page).
inline void BuildLesson(CShowDoc& doc, const std::wstring& pictureFolder, int pages, unsigned parts = kAll,
                        Amounts amounts = Amounts()) {
    for (int i = 0; i < pages; ++i) {
        CShowPage* page = i == 0 ? doc.GetCurrentShowPage() : new CShowPage(&doc, doc.MakePageName());
        if (i > 0) doc.AddPage(page);
        BuildPage(page, pictureFolder, parts, amounts);
    }
}

inline Amounts LessonAmounts() {
    Amounts a;
    a.strokes = 10;
    a.objectsPerKind = 10;
    return a;
}

// Sentences in paragraphs of about 300 characters, `length` characters in all: the text of
// a long text box.
inline std::wstring LongText(int length) {
    static const wchar_t kSentence[] = L"Plants take in light, water and air and make sugar and oxygen. ";
    std::wstring text;
    int sinceBreak = 0;
    while ((int)text.size() < length) {
        if (sinceBreak >= 300) {
            text += L'\r';
            sinceBreak = 0;
            continue;
        }
        text += kSentence[text.size() % (sizeof(kSentence) / sizeof(kSentence[0]) - 1)];
        ++sinceBreak;
    }
    return text;
}

// A text box of `length` characters of LongText on the page (the document's page size
// becomes the reference page's), selected and active with the caret in the middle of its
// text, as a teacher types into it. Its text.
inline CTextFrame* AddLongTextBox(CShowPage* page, int length) {
    page->GetDoc()->SetPageSize(kWidthMm, kHeightMm);
    CTextBoxObject* box = AddTextBox(page, kTextBoxRectangle, 100, 100, 900, 400, RGB(255, 255, 255), nullptr);
    CTextFrame* text = box->GetText();
    TypeInto(text, LongText(length).c_str());
    box->NormalizeFrame();
    box->selected = 1;
    page->GetEditState()->SetActiveObject(text);
    const CTextPos middle(text->GetCount() / 2, text->GetStartPos().path);
    text->SetSelection(middle, middle);
    return text;
}

// Types that many keys at the caret of the page's active text, a space after every four
// letters.
inline void TypeKeys(CShowPage* page, int keys) {
    const CCharFormat format = TextFormat();
    for (int k = 0; k < keys; ++k) page->InsertTypedText(k % 5 == 4 ? L" " : L"e", L"SimSun", L"Arial", format);
}

}  // namespace refpage
