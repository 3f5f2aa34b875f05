// The corpus reader of tests/corpus/corpus.sh: opens Word and PowerPoint files through the
// product's own open road into fresh documents and writes what it made of each, for the
// comparison with the office suite's reading (fidelity.py beside the corpus).
//
//   tavlix_corpus_read.exe FOLDER_OR_FILE OUT_FOLDER [SECONDS]
//     opens every .doc, .rtf and .ppt file of the folder (or the one file), each in a
//     process of its own that is ended after SECONDS (20 by default), and writes per file
//     into OUT_FOLDER:
//       <name>.pagetext.txt  a word document's text in reading order (UTF-8): the text, each
//                            table (cell by cell, row by row) and text box where it stands
//       <name>.htm           the word document's HTML export
//       <name>.slides.txt    "PAGES <count>", then per page "=== page <k>" and the text of
//                            its boxes and tables
//     or a file holding "REFUSED" (and the message shown) when the product refused the
//     file; and summary.tsv: name, outcome (ok, refused, crashed, hung), milliseconds to
//     open, peak megabytes, characters read.
//     The slides' text takes the words that the metafile pictures on them draw, as the
//     office suite's PDF does; --no-picture-words leaves them out. The text without them
//     is also written to OUT_FOLDER\no-picture-words\<name>.slides.txt, for the figure
//     without picture words.
//   tavlix_corpus_read.exe --one FILE OUT_FOLDER
//     the child: opens the one file and prints "milliseconds peak-megabytes characters".
#include <windows.h>
// The flat interface only, as the control uses it.
#include <gdiplus.h>
#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

#include "control/ControlSetup.h"
#include "control/base/FileUtil.h"
#include "control/base/ImageCodec.h"
#include "control/base/LangBinding.h"
#include "control/base/Picture.h"
#include "control/base/Units.h"
#include "control/base/UserPort.h"
#include "control/document/ShowDoc.h"
#include "control/document/ShowPage.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/ComponentElement.h"
#include "control/base/MediaList.h"
#include "control/objects/PictureObject.h"
#include "control/objects/TextBoxObject.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "tests/corpus/ReadingOrder.h"
#include "tests/support/HostedControl.h"
#include "control/text/ElementCodes.h"
#include "control/text/ElementRow.h"
#include "control/text/HyperlinkElement.h"
#include "control/text/InlineElement.h"
#include "control/text/Paragraph.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"
#include "uiframework/frames/Managers.h"

namespace {

constexpr DWORD kDefaultSeconds = 20;
constexpr int kRefusedExit = 3;

// Messages are answered with OK and kept: a refused file's message goes into its output.
class CQuietPort : public CUserPort {
public:
    int ShowMessage(const CString& text, UINT type) override {
        shown += text.str();
        shown += L"\n";
        return IDOK;
    }
    int ShowProgramMessage(const CString& text, UINT type) override { return ShowMessage(text, type); }
    std::wstring shown;
};

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), nullptr, 0, nullptr, nullptr);
    std::string bytes(n, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

bool WriteText(const std::wstring& path, const std::wstring& text) {
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f) return false;
    const std::string bytes = Utf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    return std::fclose(f) == 0;
}

// --- the text of what a document holds --------------------------------------------------

void AppendObject(CBoardElement* object, std::wstring& out);

// A row's characters, paragraph ends as line ends, date fields and links as they show.
void AppendRow(CElementRow* row, int from, int to, std::wstring& out) {
    for (int i = from; i < to && i < row->GetCount(); ++i) {
        CInlineElement* e = row->GetAt(i);
        const WORD code = e->GetCode();
        if (IsBreakCode(code)) {
            out += L'\n';
        } else if (IsTextCharCode(code)) {
            out += row->GetText(i, i + 1).str();
        } else if (code == kCodeDateField) {
            out += e->GetFieldText().str();
        } else if (code == kCodeHyperlink) {
            if (auto* link = dynamic_cast<CHyperlinkElement*>(e)) out += link->GetDisplayText().str();
        }
    }
}

// A table's cells row by row, a merged cell once.
template <class Visit>
void ForEachCell(CTableElement* table, Visit visit) {
    std::vector<CTableCell*> seen;
    for (int r = 0; r < table->rowCount; ++r) {
        for (int c = 0; c < table->columnCount; ++c) {
            CTableCell* cell = table->GetCell(r, c);
            if (!cell || std::find(seen.begin(), seen.end(), cell) != seen.end()) continue;
            seen.push_back(cell);
            visit(cell);
        }
    }
}

void AppendTable(CTableElement* table, std::wstring& out) {
    ForEachCell(table, [&](CTableCell* cell) {
        AppendRow(cell, 0, cell->GetCount(), out);
        out += L'\n';
    });
}

void AppendObject(CBoardElement* object, std::wstring& out) {
    if (CTableElement* table = object->GetTable()) {
        out += L'\n';
        AppendTable(table, out);
    } else if (CParagraph* text = object->GetBoxText()) {
        out += L'\n';
        AppendRow(text, 0, text->GetCount(), out);
        out += L'\n';
    } else if (object->IsGroup()) {
        CBoardElementList& children = static_cast<CComponentElement*>(object)->children;
        for (int i = 0; i < children.GetCount(); ++i) AppendObject(children.GetElement(i), out);
    }
}

// The word page's text in reading order: an object comes before the first element it
// stands above (or level with and left of); objects below the text follow it.
std::wstring WordPageText(CWordPage* page) {
    CBoardElementList* objects = page->GetObjectList();
    std::vector<bool> done(objects->GetCount(), false);
    std::wstring out;
    int next = page->NextObjectByPosition(done);
    int from = 0;
    for (int i = 0; i < page->GetCount() && next >= 0; ++i) {
        CInlineElement* e = page->GetAt(i);
        while (next >= 0) {
            CRect b;
            objects->GetElement(next)->GetBoundRect(b);
            if (!(b.top < e->y || (b.top == e->y && b.left < e->x))) break;
            AppendRow(page, from, i, out);
            from = i;
            AppendObject(objects->GetElement(next), out);
            done[next] = true;
            next = page->NextObjectByPosition(done);
        }
    }
    AppendRow(page, from, page->GetCount(), out);
    for (; next >= 0; next = page->NextObjectByPosition(done)) {
        AppendObject(objects->GetElement(next), out);
        done[next] = true;
    }
    return out;
}

// The pictures of a word page: in the text (and its tables' cells), and floating.
void CountPictures(CWordPage* page, int& inlinePictures, int& floatingPictures) {
    auto count = [&](CElementRow* row) {
        for (int i = 0; i < row->GetCount(); ++i) inlinePictures += row->GetAt(i)->GetCode() == kCodePicture;
    };
    count(page);
    CBoardElementList* objects = page->GetObjectList();
    for (int i = 0; i < objects->GetCount(); ++i) {
        CBoardElement* object = objects->GetElement(i);
        floatingPictures += object->IsPicture();
        if (CTableElement* table = object->GetTable()) ForEachCell(table, count);
    }
}

// --- a slide's text in reading order (ReadingOrder.h) ------------------------------------

using corpus::Blocks;
using corpus::TextBlock;
using corpus::TextLine;

// --- the words drawn inside pictures ---------------------------------------------------
//
// A metafile picture draws its words as text records, and the office suite's PDF reading
// of a presentation keeps them as text where they are drawn. So the slides' text takes
// them too (unless the reader is told --no-picture-words): from the picture as the
// document keeps it, for a picture that it decodes and so draws, each text record where
// the picture draws it: records on one line joined, lines stacked close under each other
// a block, each block at its place on the page in reading order among the slide's other
// blocks. Words inside bitmaps are no text. A word document's text never takes them: the
// suite's reading of it leaves them out.

bool g_pictureWords = true;         // the reader's option
bool g_takingPictureWords = false;  // while the slides' text is made with them

// Text drawn by a picture: its characters and the rectangle they take, in the units of
// the rectangle the picture is played into (page twips from its top-left corner). Text
// drawn at an angle keeps the rectangle around it and stays a line of its own.
struct DrawnText {
    std::wstring text;
    double left = 0, top = 0, right = 0, bottom = 0;
    bool level = true;
    double Height() const { return bottom - top; }
};

// One text record's characters (none for glyph indexes, which name no characters).
std::wstring RecordChars(const ENHMETARECORD* record, const EMRTEXT& text, bool wide) {
    if (text.fOptions & ETO_GLYPH_INDEX) return {};
    const size_t bytes = (size_t)text.nChars * (wide ? 2 : 1);
    if (text.offString >= record->nSize || bytes > record->nSize - text.offString) return {};
    const char* chars = reinterpret_cast<const char*>(record) + text.offString;
    if (wide) return std::wstring(reinterpret_cast<const wchar_t*>(chars), text.nChars);
    const int n = ::MultiByteToWideChar(CP_ACP, 0, chars, (int)text.nChars, nullptr, 0);
    std::wstring converted(n, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, chars, (int)text.nChars, converted.data(), n);
    return converted;
}

// The advance of the record's characters in logical units: the sum of its spacing array
// when it has one, else the extent of its characters in the selected font.
double RecordAdvance(HDC dc, const ENHMETARECORD* record, const EMRTEXT& text, const std::wstring& chars) {
    const size_t step = (text.fOptions & ETO_PDY) ? 2 : 1;
    const size_t bytes = (size_t)text.nChars * step * sizeof(INT);
    if (text.offDx && text.offDx < record->nSize && bytes <= record->nSize - text.offDx) {
        const auto* dx = reinterpret_cast<const INT*>(reinterpret_cast<const char*>(record) + text.offDx);
        double sum = 0;
        for (size_t i = 0; i < text.nChars; ++i) sum += dx[i * step];
        return sum;
    }
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, chars.data(), (int)chars.size(), &extent);
    return extent.cx;
}

// A text record where the picture draws it, in the state the records before it left: its
// reference point (or the current position) on the device, its advance along the line and
// the font's height across it (lengths on the device, through the mapping), turned by the
// font's escapement and placed by the text alignment.
void PlaceRecord(HDC dc, const ENHMETARECORD* record, const EMRTEXT& text, bool wide, std::vector<DrawnText>& out) {
    std::wstring chars = RecordChars(record, text, wide);
    if (std::all_of(chars.begin(), chars.end(), [](wchar_t c) { return std::iswspace(c) != 0; })) return;
    const UINT align = ::GetTextAlign(dc);
    POINT reference{text.ptlReference.x, text.ptlReference.y};
    if (align & TA_UPDATECP) ::GetCurrentPositionEx(dc, &reference);
    TEXTMETRICW metrics{};
    if (!::GetTextMetricsW(dc, &metrics) || metrics.tmHeight <= 0) return;
    LOGFONTW font{};
    ::GetObjectW(::GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
    const LONG advance = (LONG)std::lround(std::fabs(RecordAdvance(dc, record, text, chars)));
    POINT p[3] = {reference, {reference.x + advance, reference.y}, {reference.x, reference.y + metrics.tmHeight}};
    ::LPtoDP(dc, p, 3);
    const double width = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
    const double height = std::hypot(p[2].x - p[0].x, p[2].y - p[0].y);
    const double ascent = height * metrics.tmAscent / metrics.tmHeight;
    // Along the line from the reference point, then down across it.
    double along = 0, across = 0;
    if ((align & TA_CENTER) == TA_CENTER)
        along = -width / 2;
    else if (align & TA_RIGHT)
        along = -width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        across = -ascent;
    else if (align & TA_BOTTOM)
        across = -height;
    // The escapement turns the line counter-clockwise on the page (y runs down).
    const int tenths = ((font.lfEscapement % 3600) + 3600) % 3600;
    const double angle = tenths * 3.14159265358979 / 1800, c = std::cos(angle), s = std::sin(angle);
    DrawnText drawn;
    drawn.text = std::move(chars);
    drawn.level = tenths == 0;
    bool first = true;
    for (const double a : {along, along + width})
        for (const double b : {across, across + height}) {
            const double x = p[0].x + a * c + b * s, y = p[0].y - a * s + b * c;
            drawn.left = first ? x : std::min(drawn.left, x);
            drawn.right = first ? x : std::max(drawn.right, x);
            drawn.top = first ? y : std::min(drawn.top, y);
            drawn.bottom = first ? y : std::max(drawn.bottom, y);
            first = false;
        }
    out.push_back(std::move(drawn));
}

// Plays every record into the reader's device context, so that the context holds the
// metafile's mapping, font and alignment at each text record, and places the text records.
int CALLBACK PlayAndPlaceText(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int objects, LPARAM param) {
    auto& out = *reinterpret_cast<std::vector<DrawnText>*>(param);
    switch (record->iType) {
    case EMR_EXTTEXTOUTW:
    case EMR_EXTTEXTOUTA:
        if (record->nSize >= sizeof(EMREXTTEXTOUTW))
            PlaceRecord(dc, record, reinterpret_cast<const EMREXTTEXTOUTW*>(record)->emrtext,
                        record->iType == EMR_EXTTEXTOUTW, out);
        break;
    case EMR_POLYTEXTOUTW:
    case EMR_POLYTEXTOUTA: {
        const auto* poly = reinterpret_cast<const EMRPOLYTEXTOUTW*>(record);
        const size_t first = offsetof(EMRPOLYTEXTOUTW, aemrtext);
        for (LONG i = 0; record->nSize >= first && i >= 0 && (size_t)i < (record->nSize - first) / sizeof(EMRTEXT) &&
                         i < poly->cStrings;
             ++i)
            PlaceRecord(dc, record, poly->aemrtext[i], record->iType == EMR_POLYTEXTOUTW, out);
        break;
    }
    default: break;
    }
    ::PlayEnhMetaFileRecord(dc, table, record, objects);
    return 1;
}

// The text records of a metafile picture (EMF, or WMF with or without its placeable
// header) played, as the product plays it, into a rectangle of the given size at the
// origin; none for any other picture.
std::vector<DrawnText> PictureTextRecords(const std::wstring& path, int width, int height) {
    std::vector<DrawnText> records;
    HENHMETAFILE metafile = OpenMetafile(path.c_str());
    if (!metafile) return records;
    HDC dc = ::CreateCompatibleDC(nullptr);
    const RECT all{0, 0, width, height};
    if (dc) ::EnumEnhMetaFile(dc, metafile, PlayAndPlaceText, &records, &all);
    if (dc) ::DeleteDC(dc);
    ::DeleteEnhMetaFile(metafile);
    return records;
}

// The records joined into lines, as a reader of the page joins them: from the left, a
// level record joins the line it overlaps by half the lower one's height when its start
// comes after the line's end by less than its height (and before it by less than a
// quarter of it: text drawn over itself stays apart), with a space between them unless
// they touch.
std::vector<DrawnText> JoinLines(std::vector<DrawnText> records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const DrawnText& a, const DrawnText& b) { return a.left < b.left; });
    std::vector<DrawnText> lines;
    for (DrawnText& r : records) {
        const double height = r.Height();
        auto joins = [&](const DrawnText& line) {
            const double overlap = std::min(line.bottom, r.bottom) - std::max(line.top, r.top);
            const double gap = r.left - line.right;
            return line.level && r.level && overlap >= std::min(line.Height(), height) / 2 && gap < height &&
                   gap > -height / 4;
        };
        auto line = std::find_if(lines.rbegin(), lines.rend(), joins);
        if (line == lines.rend()) {
            lines.push_back(std::move(r));
            continue;
        }
        if (r.left - line->right > height / 10 && !std::iswspace(line->text.back()) && !std::iswspace(r.text.front()))
            line->text += L' ';
        line->text += r.text;
        line->left = std::min(line->left, r.left);
        line->right = std::max(line->right, r.right);
        line->top = std::min(line->top, r.top);
        line->bottom = std::max(line->bottom, r.bottom);
    }
    return lines;
}

// The lines stacked into blocks, as a reader of the page takes a column of lines: from
// the top, a level line joins the block whose last line it overlaps across and starts
// below within half its height, at a like height (a column of a sheet, a legend);
// others stand alone.
std::vector<std::vector<DrawnText>> StackLines(std::vector<DrawnText> lines) {
    std::stable_sort(lines.begin(), lines.end(), [](const DrawnText& a, const DrawnText& b) { return a.top < b.top; });
    std::vector<std::vector<DrawnText>> blocks;
    for (DrawnText& line : lines) {
        auto stacks = [&](const std::vector<DrawnText>& block) {
            const DrawnText& last = block.back();
            const double gap = line.top - last.bottom, h = line.Height(), lh = last.Height();
            return line.level && last.level && line.left < last.right && last.left < line.right && gap > -h / 2 &&
                   gap < h / 2 && h < lh * 1.4 && lh < h * 1.4;
        };
        auto block = std::find_if(blocks.rbegin(), blocks.rend(), stacks);
        if (block == blocks.rend())
            blocks.push_back({std::move(line)});
        else
            block->push_back(std::move(line));
    }
    return blocks;
}

// A picture's words, each block of its lines at its place on the page: the line's
// rectangle in the picture (played into the picture's size) mirrored and turned as the
// picture is (a board frame's narrow inset is left out).
void CollectPictureBlocks(CBoardElement* object, CPoint offset, std::vector<TextBlock>& blocks) {
    auto* picture = dynamic_cast<CPictureObject*>(object);
    CMediaList* media = picture ? picture->GetDocument()->GetMediaList() : nullptr;
    if (!media || !picture->GetPicture() || picture->cx <= 0 || picture->cy <= 0) return;
    bool mirrorX = false, mirrorY = false;
    if (picture->corners.GetCount() == 2) {
        const CPoint a = picture->corners.GetPoint(0), b = picture->corners.GetPoint(1);
        mirrorX = !(a.x < b.x);
        mirrorY = !(a.y < b.y);
    }
    auto onPage = [&](const DrawnText& line) {
        CRect place;
        const double xs[2] = {line.left, line.right}, ys[2] = {line.top, line.bottom};
        for (int corner = 0; corner < 4; ++corner) {
            const double lx = xs[corner & 1], ly = ys[corner >> 1];
            CPoint p;
            picture->LocalToPage(p, (int)std::lround(mirrorX ? picture->cx - lx : lx),
                                 (int)std::lround(mirrorY ? picture->cy - ly : ly));
            p.Offset(offset.x + picture->x, offset.y + picture->y);
            const CRect point(p, CSize(1, 1));
            if (corner)
                place |= point;
            else
                place = point;
        }
        return place;
    };
    const std::wstring path = media->GetFilePath(picture->id).str();
    for (const auto& stack : StackLines(JoinLines(PictureTextRecords(path, picture->cx, picture->cy)))) {
        TextBlock block;
        for (const DrawnText& line : stack) block.lines.push_back(TextLine{onPage(line), line.text + L'\n'});
        corpus::PlaceBlock(block);
        blocks.push_back(std::move(block));
    }
}

// A text box's lines at their places: the characters of a line share its top.
void CollectBoxLines(CBoardElement* object, CParagraph* text, CPoint offset, TextBlock& block) {
    CPoint origin;
    if (auto* box = dynamic_cast<CTextBoxObject*>(object)) {
        origin = box->textOrigin;
    } else {
        CRect rect;
        if (object->GetBoxTextRect(rect)) origin = rect.TopLeft();
    }
    origin.Offset(offset.x + object->x, offset.y + object->y);
    for (int from = 0; from < text->GetCount();) {
        const int top = text->GetAt(from)->lineTop;
        int to = from;
        CRect place;
        bool placed = false;
        for (; to < text->GetCount() && text->GetAt(to)->lineTop == top; ++to) {
            CInlineElement* e = text->GetAt(to);
            if (IsBreakCode(e->GetCode())) continue;
            CRect r(e->x, top, e->x + std::max<int>(e->width, 1), top + std::max<int>(e->lineHeight, 1));
            if (placed)
                place |= r;
            else
                place = r;
            placed = true;
        }
        TextLine line;
        AppendRow(text, from, to, line.text);
        from = to;
        if (!placed) continue;
        place.OffsetRect(origin);
        line.place = place;
        block.lines.push_back(std::move(line));
    }
}

// The text objects of a list (groups opened), each with its place on the page.
void CollectBlocks(CBoardElementList* objects, CPoint offset, std::vector<TextBlock>& blocks) {
    for (int i = 0; objects && i < objects->GetCount(); ++i) {
        CBoardElement* object = objects->GetElement(i);
        CRect bounds;
        object->GetBoundRect(bounds);
        bounds.OffsetRect(offset);
        TextBlock block;
        if (object->IsGroup() && !object->GetTable() && !object->GetBoxText()) {
            CollectBlocks(&static_cast<CComponentElement*>(object)->children,
                          CPoint(offset.x + object->x, offset.y + object->y), blocks);
            continue;
        }
        if (object->IsPicture() && g_takingPictureWords) {
            CollectPictureBlocks(object, offset, blocks);
            continue;
        }
        if (CParagraph* text = object->GetBoxText(); text && !object->GetTable()) {
            CollectBoxLines(object, text, offset, block);
        } else {
            TextLine line{bounds, {}};
            AppendObject(object, line.text);
            block.lines.push_back(std::move(line));
            block.laidOut = false;
        }
        // Blocks without a word (empty cells and boxes) take no place in the order.
        if (std::none_of(block.lines.begin(), block.lines.end(), corpus::ShowsText)) continue;
        corpus::PlaceBlock(block);
        blocks.push_back(std::move(block));
    }
}

// The slides' text: each page's blocks in reading order.
std::wstring SlidesText(CShowDoc& doc) {
    std::wstring out = L"PAGES " + std::to_wstring(doc.GetPageCount()) + L"\n";
    for (int p = 0; p < doc.GetPageCount(); ++p) {
        out += L"=== page " + std::to_wstring(p + 1) + L"\n";
        std::vector<TextBlock> blocks;
        CollectBlocks(doc.GetShowPage(p)->GetObjectList(), CPoint(0, 0), blocks);
        Blocks all;
        for (const TextBlock& block : blocks) all.push_back(&block);
        for (const TextBlock* block : corpus::ReadingOrder(all)) {
            out += L'\n';
            for (const TextLine& line : block->lines) out += line.text;
            out += L'\n';
        }
        out += L'\n';
    }
    return out;
}

// The slides' text with or without the words drawn in pictures (without them for the
// second figure of the summary, written into a folder of its own beside the texts).
std::wstring SlidesTextWith(CShowDoc& doc, bool pictureWords) {
    g_takingPictureWords = pictureWords;
    std::wstring text = SlidesText(doc);
    g_takingPictureWords = false;
    return text;
}

std::wstring WithoutPictureWordsFolder(const std::wstring& outFolder) {
    const std::wstring folder = outFolder + L"\\no-picture-words";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// With TAVLIX_CORPUS_PNG set, each page as the user sees it, at 96 dots per inch:
// <name>.page<k>.png beside the text, to compare with the suite's PDF pages, and
// <name>.boxes.txt: per page each text block and its lines with their places (twips), in
// stacking order.
std::wstring Place(const CRect& r) {
    return std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " + std::to_wstring(r.right) + L" " +
           std::to_wstring(r.bottom);
}

void RenderSlides(CShowDoc& doc, const std::wstring& base) {
    HDC screen = ::GetDC(nullptr);
    std::wstring boxes;
    for (int p = 0; p < doc.GetPageCount(); ++p) {
        CShowPage* page = doc.GetShowPage(p);
        boxes += L"=== page " + std::to_wstring(p + 1) + L"\n";
        std::vector<TextBlock> blocks;
        CollectBlocks(page->GetObjectList(), CPoint(0, 0), blocks);
        for (const TextBlock& block : blocks) {
            boxes += L"BLOCK " + Place(block.place) + L"\n";
            for (const TextLine& line : block.lines) {
                std::wstring text = line.text;
                std::replace(text.begin(), text.end(), L'\n', L' ');
                std::replace(text.begin(), text.end(), L'\t', L' ');
                boxes += L"LINE " + Place(line.place) + L"\t" + text + L"\n";
            }
        }
        CRect r;
        page->GetPageRect(r);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        const int width = std::max(1, (int)TwipsToPixels(&dc, 1.0, r.right));
        const int height = std::max(1, (int)TwipsToPixels(&dc, 1.0, r.bottom));
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
        HGDIOBJ previous = ::SelectObject(dc.GetSafeHdc(), bitmap);
        RECT all{0, 0, width, height};
        ::FillRect(dc.GetSafeHdc(), &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        page->DrawBackground(&dc, CRect(0, 0, width, height), 0, 0, 1);
        page->DrawContent(&dc, 1.0, 0, 0, 0, 1);
        ::SelectObject(dc.GetSafeHdc(), previous);
        const std::wstring path = base + L".page" + std::to_wstring(p + 1) + L".png";
        CPictureWriter::SaveBitmap(CBitmap::FromHandle(bitmap), path.c_str());
        ::DeleteObject(bitmap);
    }
    ::ReleaseDC(nullptr, screen);
    WriteText(base + L".boxes.txt", boxes);
}

// --- one file ---------------------------------------------------------------------------

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = (wchar_t)std::towlower(c);
    return text;
}

std::wstring NameOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring Extension(const std::wstring& path) {
    const std::wstring name = NameOf(path);
    const size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring() : Lower(name.substr(dot));
}

double PeakMegabytes() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return std::max(counters.PeakWorkingSetSize, counters.PeakPagefileUsage) / (1024.0 * 1024.0);
}

void Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

int ReadOne(const std::wstring& path, const std::wstring& outFolder) {
    if (!BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir())) {
        std::fprintf(stderr, "the English language module must be beside the program\n");
        return 2;
    }
    UseModuleResources();
    CQuietPort port;
    SetUpControl(&port);
    SetBoardModeFlag(0);
    // The host program's workspace makes the shell manager before any frame: the frames'
    // side pane lists folders and files through it.
    if (!kvoShellManager) kvoShellManager = new CKvoPShellManager;
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR gdiplus = 0;
    Gdiplus::GdiplusStartup(&gdiplus, &input, nullptr);
    HWND host = ::CreateWindowExW(0, L"STATIC", L"host", WS_POPUP, 0, 0, 1024, 768, nullptr, nullptr, nullptr, nullptr);
    auto* ctrl = new CHostedCtrl;
    if (!host || !ctrl->Make(host, 1024, 768)) {
        std::fprintf(stderr, "the control window could not be made\n");
        return 2;
    }
    // Shown, as a host shows it: the opened document is painted as the user would see it.
    ::ShowWindow(host, SW_SHOW);
    ctrl->SetEditMode();
    Pump();

    const std::wstring name = NameOf(path), ext = Extension(path);
    const std::wstring base = outFolder + L"\\" + name;
    const bool show = ext == L".ppt";
    const std::wstring textPath = base + (show ? L".slides.txt" : L".pagetext.txt");
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    // The product's File Open: the control picks the ring, makes the frame and opens the
    // document in it.
    ctrl->openPaths = {CString(path.c_str())};
    CQivMain* before = ctrl->GetCurrentFrame();
    bool opened = ctrl->FileOpen() != FALSE;
    Pump();
    ::QueryPerformanceCounter(&end);
    CQivMain* frame = ctrl->GetCurrentFrame();
    CQivDoc* document = opened && frame && frame != before ? frame->GetDocument() : nullptr;
    opened = document != nullptr;
    std::wstring text, withoutPictureWords;
    if (auto* word = dynamic_cast<CWordDoc*>(document)) {
        text = WordPageText(word->GetWordPage());
        word->ExportHtml((base + L".htm").c_str(), name.c_str());
    } else if (auto* slides = dynamic_cast<CShowDoc*>(document)) {
        text = SlidesTextWith(*slides, g_pictureWords);
        withoutPictureWords = SlidesTextWith(*slides, false);
        if (_wgetenv(L"TAVLIX_CORPUS_PNG")) {
            // The blocks listed with the pictures' lines among them, as the text takes them.
            g_takingPictureWords = g_pictureWords;
            RenderSlides(*slides, base);
            g_takingPictureWords = false;
        }
    }
    const double ms = 1000.0 * (end.QuadPart - start.QuadPart) / frequency.QuadPart;
    if (!opened) text = withoutPictureWords = L"REFUSED\n" + port.shown;
    if (opened && !port.shown.empty()) std::fprintf(stderr, "MESSAGE %s", Utf8(port.shown).c_str());
    WriteText(textPath, text);
    if (show) WriteText(WithoutPictureWordsFolder(outFolder) + L"\\" + name + L".slides.txt", withoutPictureWords);
    int inlinePictures = 0, floatingPictures = 0;
    if (auto* word = dynamic_cast<CWordDoc*>(document))
        CountPictures(word->GetWordPage(), inlinePictures, floatingPictures);
    std::printf("%.0f %.1f %zu %d %d\n", ms, PeakMegabytes(), opened ? text.size() : 0, inlinePictures,
                floatingPictures);
    std::fflush(stdout);
    // The process ends here: its windows and documents go with it.
    std::fflush(stderr);
    std::_Exit(opened ? 0 : kRefusedExit);
}

// --- the folder: one child process a file ----------------------------------------------

struct Outcome {
    std::wstring name, status;
    std::string figures;  // "milliseconds peak-megabytes characters" from the child
};

Outcome RunChild(const std::wstring& self, const std::wstring& path, const std::wstring& outFolder, DWORD seconds) {
    Outcome outcome{NameOf(path), L"crashed", "- - - - -"};
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return outcome;
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    std::wstring command = L"\"" + self + L"\" --one \"" + path + L"\" \"" + outFolder + L"\"";
    if (!g_pictureWords) command += L" --no-picture-words";
    PROCESS_INFORMATION process = {};
    const BOOL started =
        ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    ::CloseHandle(writeEnd);
    if (!started) {
        ::CloseHandle(readEnd);
        return outcome;
    }
    // The child writes one short line at its end; the pipe's buffer holds it, so the wait
    // comes first.
    if (::WaitForSingleObject(process.hProcess, seconds * 1000) == WAIT_TIMEOUT) {
        ::TerminateProcess(process.hProcess, 1);
        ::WaitForSingleObject(process.hProcess, 5000);
        outcome.status = L"hung";
        WriteText(outFolder + L"\\" + outcome.name + (Extension(path) == L".ppt" ? L".slides.txt" : L".pagetext.txt"),
                  L"");
        if (Extension(path) == L".ppt")
            WriteText(WithoutPictureWordsFolder(outFolder) + L"\\" + outcome.name + L".slides.txt", L"");
    } else {
        DWORD code = 1;
        ::GetExitCodeProcess(process.hProcess, &code);
        char buffer[256] = {};
        DWORD got = 0;
        ::ReadFile(readEnd, buffer, sizeof buffer - 1, &got, nullptr);
        std::string line(buffer, got);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (code == 0 || code == kRefusedExit) {
            outcome.status = code == 0 ? L"ok" : L"refused";
            outcome.figures = line;
        }
    }
    ::CloseHandle(readEnd);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return outcome;
}

int ReadFolder(const std::wstring& input, const std::wstring& outFolder, DWORD seconds) {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    ::CreateDirectoryW(outFolder.c_str(), nullptr);
    std::vector<std::wstring> paths;
    const DWORD attributes = ::GetFileAttributesW(input.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        paths.push_back(input);
    } else {
        WIN32_FIND_DATAW data;
        HANDLE find = ::FindFirstFileW((input + L"\\*").c_str(), &data);
        if (find == INVALID_HANDLE_VALUE) {
            std::fprintf(stderr, "no files in the folder\n");
            return 2;
        }
        do {
            const std::wstring ext = Extension(data.cFileName);
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                (ext == L".doc" || ext == L".rtf" || ext == L".ppt"))
                paths.push_back(input + L"\\" + data.cFileName);
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    std::sort(paths.begin(), paths.end(),
              [](const std::wstring& a, const std::wstring& b) { return Lower(a) < Lower(b); });
    FILE* summary = _wfopen((outFolder + L"\\summary.tsv").c_str(), L"wb");
    if (summary) std::fprintf(summary, "name\toutcome\tms\tpeak_mb\tchars\tinline_pictures\tfloating_pictures\n");
    int bad = 0;
    for (const std::wstring& path : paths) {
        const Outcome outcome = RunChild(self, path, outFolder, seconds);
        std::string figures = outcome.figures;
        std::replace(figures.begin(), figures.end(), ' ', '\t');
        const std::string line = Utf8(outcome.name) + "\t" + Utf8(outcome.status) + "\t" + figures + "\n";
        if (summary) {
            std::fputs(line.c_str(), summary);
            std::fflush(summary);
        }
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
        if (outcome.status == L"crashed" || outcome.status == L"hung") ++bad;
    }
    if (summary) std::fclose(summary);
    return bad ? 1 : 0;
}

}  // namespace

int main() {
    // The wide command line, so that names in any script come through.
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    // The option may stand anywhere; the rest keep their places.
    for (int i = 1; argv && i < argc; ++i)
        if (std::wstring(argv[i]) == L"--no-picture-words") {
            g_pictureWords = false;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    if (argv && argc == 4 && std::wstring(argv[1]) == L"--one") return ReadOne(argv[2], argv[3]);
    if (!argv || (argc != 3 && argc != 4)) {
        std::fprintf(stderr,
                     "usage: tavlix_corpus_read [--no-picture-words] FOLDER_OR_FILE OUT_FOLDER [SECONDS] | --one FILE "
                     "OUT_FOLDER\n");
        return 2;
    }
    const DWORD seconds = argc == 4 ? (DWORD)std::max(1, _wtoi(argv[3])) : kDefaultSeconds;
    return ReadFolder(argv[1], argv[2], seconds);
}
