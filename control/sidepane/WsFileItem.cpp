/*
 * Decides which files the grids list, from the upper-cased last four characters of the path. It
 * also builds each entry's caption and thumbnail. A thumbnail comes from a single picture load, or
 * for a Flash movie from a snapshot written to a temporary JPEG. The list owns its entries.
 */
#include "control/sidepane/WsFileItem.h"

#include "control/base/Colours.h"
#include "control/base/FileUtil.h"
#include "control/base/Picture.h"
#include "control/base/Units.h"
#include "control/objects/FlashHostWnd.h"

namespace {

CString LastFour(const CString& path) {
    // A path shorter than four characters yields an empty tail that matches no type; "a.jpg"
    // yields ".JPG", while "a.jpeg" yields "JPEG" and is not listed.
    CString tail = path.GetLength() >= 4 ? path.Right(4) : CString();
    tail.MakeUpper();
    return tail;
}

}  // namespace

bool IsBrowsableFile(const CString& path, bool flashAvailable) {
    static const wchar_t* const kTypes[] = {L".BMP", L".GIF", L".JPG", L".PNG", L".PCX", L".TGA",
                                            L".TIF", L".EMF", L".WMF", L".DIB", L".ICO"};
    const CString tail = LastFour(path);
    for (const wchar_t* type : kTypes)
        if (tail == type) return true;
    return flashAvailable && tail == L".SWF";
}

CWsFileItem::CWsFileItem(const CString& path) : m_path(path) {
    // The Flash flag follows the suffix alone, whether or not the player is available.
    m_bFlash = LastFour(path) == L".SWF" ? 1 : 0;
}

CWsFileItem::~CWsFileItem() = default;

CString CWsFileItem::GetCaption() const {
    if (m_bFlash) {
        CString name = m_path;
        const int slash = name.ReverseFind(L'\\');
        if (slash >= 0) name = name.Mid(slash + 1);
        // For example, "C:\f\intro.swf" gives "intro".
        return name.GetLength() >= 4 ? name.Left(name.GetLength() - 4) : CString();
    }
    CString caption;
    // For example "640 x 480", which stays "1 x 1" until a load has measured the picture.
    caption.Format(L"%d x %d", m_nWidth, m_nHeight);
    return caption;
}

bool CWsFileItem::DrawFileIntoThumbnail(const CString& file, bool measure) {
    CPicture picture;
    if (!picture.Load(file)) return false;
    const CSize size = picture.GetSize();
    if (measure) {
        m_nWidth = size.cx;
        m_nHeight = size.cy;
    }
    CPoint origin(0, 0);
    CSize fitted;
    FitRect(size.cx, size.cy, kThumbWidth, kThumbHeight, origin, fitted);
    picture.Draw(m_pThumbnail.get(), origin.x, origin.y, fitted.cx, fitted.cy);
    picture.Release();
    return true;
}

void CWsFileItem::BuildThumbnail(CDC* pDC, int screenX, int screenY) {
    FreeThumbnail();
    // The thumbnail starts filled silver, and that is what remains when no picture is drawn into
    // it.
    m_pThumbnail = std::make_unique<CMemDC>(pDC, kThumbWidth, kThumbHeight, kColourSilver);
    if (!m_bFlash) {
        DrawFileIntoThumbnail(m_path, true);
        return;
    }
    // A Flash movie's snapshot passes through a temporary JPEG under a new name, deleted
    // whether or not it was written.
    const CString guid = NewGuidString();
    // Without a name there is no snapshot, and the thumbnail stays silver.
    if (guid.IsEmpty()) return;
    CString jpeg;
    jpeg.Format(L"%s\\%s.jpg", (LPCWSTR)GetTempDir(), (LPCWSTR)guid);
    m_lastSnapshot = jpeg;
    CFlashHostWnd host;
    if (host.MakeThumbnail(m_path, jpeg, screenX, screenY, kThumbWidth, kThumbHeight, 0))
        DrawFileIntoThumbnail(jpeg, false);
    // The temporary file is deleted even when the snapshot failed.
    DeleteFileForced(jpeg);
}

CWsFileItem* CWsFileItemList::Add(const CString& path) {
    m_items.push_back(std::make_unique<CWsFileItem>(path));
    return m_items.back().get();
}

void CWsFileItemList::RemoveAll() {
    while (!m_items.empty()) m_items.pop_back();
}
