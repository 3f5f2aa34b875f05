// The exports of word documents: RTF under any name the user picks (".doc" by default)
// and HTML with a folder of pictures. The page writes the body of both: its text in order
// with the floating objects placed between the paragraphs by their position on the pages.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "control/base/Colours.h"
#include "control/base/FileUtil.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/base/Units.h"
#include "control/document/DocExport.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/drawing/BoardElement.h"
#include "control/document/HtmlTextWriter.h"
#include "control/exchange/PdfExport.h"
#include "control/text/InlineElement.h"
#include "control/text/RtfTables.h"
#include "control/text/TableElement.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/File.h"
#include "platform/Wnd.h"

namespace {

// Objects stand this far above the origin their RTF positions count from.
constexpr int kShapeOriginInset = 400;
// The HTML text table is this many pixels wider than the text.
constexpr int kHtmlTableExtra = 10;
constexpr int kPrintMode = 0;

void WriteArchiveText(CArchive& ar, const CString& text) {
    if (!text.IsEmpty()) ar.Write(text.GetString(), (UINT)(text.GetLength() * sizeof(wchar_t)));
}

}  // namespace

// --- the order of objects ---------------------------------------------------------------------

int CWordPage::NextObjectByPosition(const std::vector<bool>& exported) {
    int best = -1;
    CRect bestRect;
    for (int i = 0; i < m_objects.GetCount(); ++i) {
        if (exported[i]) continue;
        CRect r;
        m_objects.GetElement(i)->GetBoundRect(r);
        if (best < 0 || r.top < bestRect.top || (r.top == bestRect.top && r.left < bestRect.left)) {
            best = i;
            bestRect = r;
        }
    }
    return best;
}

bool CWordPage::ObjectOrigin(CBoardElement* object, CPoint& origin) {
    CRect b, paper, text;
    object->GetBoundRect(b);
    int page = PageAtPoint(paper, b.left, b.top);
    const bool onPage = page >= 0;
    // An object beside the pages or in a gap between two counts from the nearest page.
    if (!onPage) GetPagePaperRect(paper, PageIndexAtY(b.top));
    GetPageTextRect(text, 0);
    // Across, from the text's left edge (the pages stand one below the other, so it is the
    // same on every page): where the readers place a floating picture's left offset, so a
    // written lesson opens with its objects where they stood.
    origin = CPoint(text.left, paper.top + text.top - kShapeOriginInset);
    return onPage;
}

// --- RTF -------------------------------------------------------------------------------------

void CWordPage::CollectExportTables(CRtfFontTable& fonts, CRtfColorTable& colours) {
    CollectRtfFonts(&fonts);
    CollectRtfColors(&colours);
    for (int i = 0; i < m_objects.GetCount(); ++i) {
        if (CTableElement* table = m_objects.GetElement(i)->GetTable()) {
            table->CollectRtfFonts(&fonts);
            table->CollectRtfColors(&colours);
        }
    }
}

void CWordPage::WriteRtfBody(FILE* file, CRtfFontTable* fonts, CRtfColorTable* colours) {
    std::vector<bool> exported(m_objects.GetCount(), false);
    auto writeObject = [&](int index) {
        CBoardElement* object = m_objects.GetElement(index);
        CPoint origin;
        ObjectOrigin(object, origin);
        object->ExportRtfShape(file, origin.x, origin.y, 0, 0);
        exported[index] = true;
    };
    auto standsAbove = [](const CRect& b, const CInlineElement* e) {
        return b.top < e->y || (b.top == e->y && b.left < e->x);
    };
    int from = 0;
    int next = NextObjectByPosition(exported);
    for (int i = 0; i < GetCount() && next >= 0; ++i) {
        CInlineElement* e = GetAt(i);
        CRect b;
        m_objects.GetElement(next)->GetBoundRect(b);
        if (!standsAbove(b, e)) continue;
        // The text before the element, then every object standing on the same page (shapes
        // carry their place on the page). A table has no place of its own in RTF: a reader
        // puts it where it is written, so it waits for the text it stands above.
        WriteRtfRange(file, from, i, fonts, colours);
        from = i;
        CRect paper;
        if (PageAtPoint(paper, e->x, e->y) < 0) GetPagePaperRect(paper, PageIndexAtY(e->y));
        while (next >= 0) {
            CBoardElement* object = m_objects.GetElement(next);
            object->GetBoundRect(b);
            if (!paper.PtInRect(CPoint(b.left, b.top)) || (object->IsTable() && !standsAbove(b, e))) break;
            writeObject(next);
            next = NextObjectByPosition(exported);
        }
    }
    // The end mark writes no paragraph of its own: a reader would add it as one more
    // empty paragraph on every round trip. Text after the last break stays the last
    // paragraph without it.
    WriteRtfRange(file, from, GetCount() - 1, fonts, colours);
    for (next = NextObjectByPosition(exported); next >= 0; next = NextObjectByPosition(exported)) writeObject(next);
}

bool CWordDoc::ExportDoc(const CString& path) {
    if (!m_pPage) return false;
    // Text mode: every line feed goes out as CR LF.
    FILE* file = _wfopen(path, L"wt");
    if (!file) return ReportExportCannotWrite(path);
    fputs("{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052\n", file);
    CRtfFontTable fonts;
    CRtfColorTable colours;
    m_pPage->CollectExportTables(fonts, colours);
    fonts.Write(file);
    colours.Write(file);
    int width = 0, height = 0;
    GetPageSize(width, height);
    fprintf(file, "\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt%d\\margb%d\\gutter0", MmToTwips(width),
            MmToTwips(height), MmToTwips(m_marginLeft), MmToTwips(m_marginRight), MmToTwips(m_marginTop),
            MmToTwips(m_marginBottom));
    m_pPage->WriteRtfBody(file, &fonts, &colours);
    fputs("}\n", file);
    const bool written = !ferror(file);
    if (fclose(file) != 0 || !written) return ReportExportCannotWrite(path);
    return true;
}

// --- HTML ------------------------------------------------------------------------------------

void CWordPage::WriteHtmlBody(CArchive& ar, const CString& folder, const CString& baseName, int& pictureCounter) {
    std::vector<bool> exported(m_objects.GetCount(), false);
    CWindowDC desktop(CWnd::GetDesktopWindow());
    CRect text;
    GetPageTextRect(text, 0);
    const CRect px = RectTwipsToPixels(&desktop, 1.0, text.left, text.top, text.right, text.bottom);
    CString open;
    open.Format(L"<TABLE border=0 width=%dpx>\n", (int)(px.right - px.left) + kHtmlTableExtra);
    WriteArchiveText(ar, open);
    CHtmlTextWriter writer(GetDocument(), this, &ar, &desktop, baseName, folder);
    CParaFormat format = writer.ParaFormatAt(0);
    int first = 1;
    int index = 0;
    int next = NextObjectByPosition(exported);
    while (index < GetCount()) {
        CInlineElement* e = GetAt(index);
        CRect b;
        if (next >= 0) m_objects.GetElement(next)->GetBoundRect(b);
        const int before = index;
        if (next >= 0 && (b.top < e->y || (b.top == e->y && b.left < e->x))) {
            WriteArchiveText(ar, L"</TABLE>\n");
            if (writer.WriteTable(index, pictureCounter, first, m_objects.GetElement(next), text.left, text.right,
                                  px.left, px.right)) {
                format = writer.ParaFormatAt(index);
                first = 1;
            }
            WriteArchiveText(ar, open);
            exported[next] = true;
            next = NextObjectByPosition(exported);
            continue;
        }
        if (writer.WriteParagraph(format, index, pictureCounter, first)) {
            format = writer.ParaFormatAt(index);
            first = 1;
        } else {
            first = 0;
        }
        if (index <= before) ++index;  // a writer that made no progress must not hold the loop
    }
    WriteArchiveText(ar, L"</TABLE>");
    CHtmlExportContext context(&desktop, &ar, baseName, folder);
    for (next = NextObjectByPosition(exported); next >= 0; next = NextObjectByPosition(exported)) {
        m_objects.GetElement(next)->ExportHtml(&context, pictureCounter);
        exported[next] = true;
    }
}

bool CWordDoc::ExportHtml(const CString& path, const CString& name) {
    if (!m_pPage) return false;
    const int dot = path.ReverseFind(L'.');
    const int slash = path.ReverseFind(L'\\');
    if (dot < 0 || slash < 0 || dot < slash) return ReportExportCannotWrite(path);
    const CString base = path.Left(dot);
    const CString baseName = base.Mid(slash + 1);
    const CString folder = base + L".files";
    // The same picture folder as a presentation's export: pictures of an earlier export
    // of the same name go, so the folder holds only what this page refers to.
    if (!ResetExportFolder(folder)) return ReportExportCannotWrite(folder);
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) return ReportExportCannotWrite(path);
    try {
        CArchive ar(&file, CArchive::store, 4096);
        const BYTE mark[2] = {0xFF, 0xFE};
        ar.Write(mark, 2);
        WriteArchiveText(ar, L"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n");
        WriteArchiveText(ar, L"<HTML>\n<HEAD>\n<META  name=\"GENERATOR\" content=\"Orvantica 4.0\">\n");
        WriteArchiveText(ar, L"<META http-equiv=\"Content-Type\" content=\"text/html; charset=unicode\" >\n");
        WriteArchiveText(ar, L"<TITLE>" + CHtmlTextWriter::EscapeText(name, true) + L"</TITLE>");
        WriteArchiveText(ar, L"</HEAD>\n<BODY>\n");
        int counter = 0;
        m_pPage->WriteHtmlBody(ar, ExportFolderOf(path), baseName, counter);
        WriteArchiveText(ar, L"</BODY>\n</HTML>\n");
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return ReportExportCannotWrite(path);
    }
    return true;
}

// --- PDF -------------------------------------------------------------------------------------

bool CWordDoc::SavePrintedPage(int n, const CString& path) {
    CRect paper;
    m_pPage->GetPagePaperRect(paper, n);
    CWindowDC desktop(CWnd::GetDesktopWindow());
    const CRect px = RectTwipsToPixels(&desktop, 1.0, paper.left, paper.top, paper.right, paper.bottom);
    const int width = std::max(1, (int)(px.right - px.left));
    const int height = std::max(1, (int)(px.bottom - px.top));
    CMemDC picture(&desktop, width, height, kColourNearWhite);
    m_pPage->DrawContent(&picture, 1.0, -px.left, -px.top, kPrintMode, paper, 0);
    DrawHeaderAndPageNumber(&picture, n, 1.0, -px.left, -px.top);
    picture.DeselectBitmap();
    return picture.GetBitmap() && CPictureWriter::SaveBitmap(picture.GetBitmap(), path);
}

bool CWordDoc::ExportPdf(const CString& path, const CString& name) {
    if (!m_pPage) return false;
    // The page pictures go into a folder of their own, so that no other file of the
    // temporary folder is overwritten and two exports never meet.
    CString folder;
    if (!MakeTempPath(folder) || !::CreateDirectoryW(folder, nullptr)) return ReportExportCannotWrite(path);
    int widthMm = 0, heightMm = 0;
    GetPageSize(widthMm, heightMm);
    std::vector<CString> pictures;
    bool written = true;
    {
        CPdfExport pdf(path);
        if (pdf.IsOpen()) {
            for (int i = 0; i < m_pPage->GetPageCount() && written; ++i) {
                CString picture;
                picture.Format(L"%s\\%s%03d.jpg", folder.GetString(), name.GetString(), i + 1);
                pictures.push_back(picture);
                written = SavePrintedPage(i, picture) && pdf.AddJpegPage(widthMm, heightMm, picture, i + 1);
            }
            // The pictures must exist until the writer has copied them.
            written = pdf.Close() && written;
        } else {
            written = false;  // reported by the writer
        }
    }
    for (const CString& picture : pictures) DeleteFileForced(picture);
    ::RemoveDirectoryW(folder);
    return written;
}
