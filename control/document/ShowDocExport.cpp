// The exports of presentations and the whiteboard: every page becomes one picture at zoom
// 1.0; the PDF holds one image page per page, the HTML page shows the pictures one below
// the other from a folder named after it.
#include "control/base/Colours.h"
#include "control/document/ShowDoc.h"

#include <algorithm>
#include <memory>
#include <vector>
#include "control/base/FileUtil.h"
#include "control/base/ImageFile.h"
#include "control/base/LangBinding.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/base/Units.h"
#include "control/document/DocExport.h"
#include "control/document/HtmlTextWriter.h"
#include "control/exchange/PdfExport.h"
#include "control/res/StringIds.h"
#include "platform/Archive.h"
#include "platform/File.h"

namespace {

// The picture a page is drawn into, compatible with the screen, made again only for
// another size.
class CPagePicture : public CMemDC {
public:
    CPagePicture(CDC* screen, int width, int height)
        : CMemDC(screen, width, height, kColourNearWhite), m_width(width), m_height(height) {}
    bool Fits(int width, int height) const { return width == m_width && height == m_height; }
    // Selects the bitmap again after it was read, and fills it.
    void Clear() {
        if (m_pBitmap && m_pBitmap->m_hObject && !m_hPrevBitmap)
            m_hPrevBitmap = ::SelectObject(m_hDC, m_pBitmap->m_hObject);
        FillSolidRect(0, 0, m_width, m_height, kColourNearWhite);
    }

private:
    int m_width;
    int m_height;
};

// What writing pages as pictures draws into and reads back, kept from one page to the
// next on the thread: fresh memory of a page's size costs thousands of page faults a page.
// Kept until the process ends.
struct PagePictureScratch {
    std::unique_ptr<CPagePicture> picture;
    CImageFile pixels;
};

PagePictureScratch& PictureScratch() {
    thread_local PagePictureScratch* scratch = new PagePictureScratch;
    return *scratch;
}

}  // namespace

CString ExportFolderOf(const CString& path) {
    int slash = path.ReverseFind(L'\\');
    return slash < 0 ? CString() : path.Left(slash);
}

bool ResetExportFolder(const CString& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(folder + L"\\*", &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileForced(folder + L"\\" + found.cFileName);
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    return ::CreateDirectoryW(folder, nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

bool ReportExportCannotWrite(const CString& path) {
    CString text;
    text.Format(LoadLangString(IDS_FILE_ALREADY_OPEN), path.GetString());
    DocumentMessageBox(text, MB_OK);
    return false;
}

bool CShowPage::SavePicture(const wchar_t* path) {
    CRect page;
    GetPageRect(page);
    const int width = std::max(1, PagePixelWidth());
    const int height = page.right > 0 ? std::max(1, (int)((long long)width * page.bottom / page.right)) : 1;
    PagePictureScratch& scratch = PictureScratch();
    if (scratch.picture && scratch.picture->Fits(width, height))
        scratch.picture->Clear();
    else {
        scratch.picture.reset();
        HDC screen = ::GetDC(nullptr);
        scratch.picture = std::make_unique<CPagePicture>(CDC::FromHandle(screen), width, height);
        ::ReleaseDC(nullptr, screen);
    }
    CPagePicture& picture = *scratch.picture;
    // Each page starts from the context's state as made, whatever the last one left in it.
    const int state = ::SaveDC(picture);
    DrawBackground(&picture, CRect(0, 0, width, height), 0, 0, 1);
    DrawContent(&picture, 1.0, 0, 0, 0, 1);
    if (state) ::RestoreDC(picture, state);
    picture.DeselectBitmap();
    return picture.GetBitmap() && scratch.pixels.FromBitmap(picture.GetBitmap()) && scratch.pixels.SaveAs(path);
}

bool CShowDoc::ExportPdf(const CString& path, const CString& name) {
    int widthMm = 0, heightMm = 0;
    GetPageSize(widthMm, heightMm);
    std::vector<CString> pictures;
    bool written = true;
    {
        CPdfExport pdf(path);
        if (!pdf.IsOpen()) return false;  // reported by the writer
        for (int i = 0; i < GetPageCount() && written; ++i) {
            CString picture;
            picture.Format(L"%s%s%d.jpg", GetTempDir().GetString(), name.GetString(), i + 1);
            pictures.push_back(picture);
            written = GetShowPage(i)->SavePicture(picture) && pdf.AddJpegPage(widthMm, heightMm, picture, i + 1);
        }
        // The pictures must exist until the writer has copied them.
        written = pdf.Close() && written;
    }
    for (const CString& picture : pictures) DeleteFileForced(picture);
    return written || ReportExportCannotWrite(path);
}

bool CShowDoc::ExportHtml(const CString& path, const CString& name) {
    const CString folderName = name + L".files";
    const CString folder = ExportFolderOf(path).IsEmpty() ? folderName : ExportFolderOf(path) + L"\\" + folderName;
    if (!ResetExportFolder(folder)) return ReportExportCannotWrite(folder);
    CString html = L"<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=unicode\">\r\n";
    html += L"<title>" + CHtmlTextWriter::EscapeText(GetTitle(), true) + L"</title>\r\n</head>\r\n<body>\r\n";
    for (int i = 0; i < GetPageCount(); ++i) {
        CString file;
        file.Format(L"%s%08d.jpg", name.GetString(), i + 1);
        if (!GetShowPage(i)->SavePicture(folder + L"\\" + file)) return ReportExportCannotWrite(folder + L"\\" + file);
        html +=
            L"<p><img src=\"" + CHtmlTextWriter::EscapeText(L"./" + folderName + L"/" + file, true) + L"\"></p>\r\n";
    }
    html += L"</body>\r\n</html>\r\n";
    // UTF-16 with its byte order mark.
    std::vector<uint8_t> bytes{0xFF, 0xFE};
    const auto* units = reinterpret_cast<const uint8_t*>(html.GetString());
    bytes.insert(bytes.end(), units, units + html.GetLength() * sizeof(wchar_t));
    return WriteWholeFile(path, bytes) || ReportExportCannotWrite(path);
}
