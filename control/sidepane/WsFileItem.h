// CWsFileItem: one file of the Favorites and Local grids: its path, whether it is a Flash
// movie, the picture's size for the caption and a 52 x 39 thumbnail kept in memory while
// the entry lives (nothing is cached on disk).
//
// The file is read only when the entry is first painted: the thumbnail and the picture's
// size come from that one load, so listing a folder opens none of its files. A picture
// that cannot be read keeps the size 1 x 1 and a plain silver thumbnail; nothing is
// reported.
#pragma once
#include <memory>
#include <vector>
#include "control/base/MemDC.h"
#include "platform/String.h"

class CWsFileItem {
public:
    explicit CWsFileItem(const CString& path);
    virtual ~CWsFileItem();

    static constexpr int kThumbWidth = 52;
    static constexpr int kThumbHeight = 39;

    // (Re)builds the thumbnail compatible with the DC; a Flash movie would be played at the
    // screen point for its snapshot.
    void BuildThumbnail(CDC* pDC, int screenX, int screenY);
    CMemDC* GetThumbnail() const { return m_pThumbnail.get(); }
    void FreeThumbnail() { m_pThumbnail.reset(); }

    const CString& GetPath() const { return m_path; }
    bool IsFlash() const { return m_bFlash != 0; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // A Flash movie's file name without its folder and its last four characters; a
    // picture's "width x height".
    CString GetCaption() const;
    // The path of the last temporary snapshot file a Flash thumbnail used (deleted by then).
    const CString& GetLastSnapshotPath() const { return m_lastSnapshot; }

private:
    // Draws the picture file fitted into the thumbnail; false when it cannot be loaded.
    bool DrawFileIntoThumbnail(const CString& file, bool measure);

    CString m_path;
    int m_bFlash = 0;
    int m_nWidth = 1;
    int m_nHeight = 1;
    std::unique_ptr<CMemDC> m_pThumbnail;
    CString m_lastSnapshot;
};

// The entries of one grid in enumeration order, owned.
class CWsFileItemList {
public:
    CWsFileItemList() = default;
    ~CWsFileItemList() { RemoveAll(); }
    CWsFileItemList(const CWsFileItemList&) = delete;
    CWsFileItemList& operator=(const CWsFileItemList&) = delete;

    CWsFileItem* Add(const CString& path);
    // Deletes the entries, the last first.
    void RemoveAll();
    int GetCount() const { return (int)m_items.size(); }
    CWsFileItem* GetAt(int index) const { return index >= 0 && index < GetCount() ? m_items[index].get() : nullptr; }

private:
    std::vector<std::unique_ptr<CWsFileItem>> m_items;
};

// Whether the last four characters of the path name a type the grids list (".SWF" only
// while the Flash player is available).
bool IsBrowsableFile(const CString& path, bool flashAvailable);
