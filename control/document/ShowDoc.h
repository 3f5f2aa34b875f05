// CShowDoc: a presentation: an ordered list of show pages of 180 by 135 millimetres, one of
// which is current. It always has at least one page and a current page once construction,
// an open or an import has finished.
//
// Opening a ".qiv" file never trusts it and never leaves a half-read document: the file is
// read once into a scratch document; only when that succeeded is it read into this one.
// A file that fails is reported and the document stays exactly as it was.
#pragma once
#include <functional>
#include <windows.h>
#include <vector>
#include "control/document/QivDoc.h"
#include "control/document/ShowPage.h"

class CShowDoc : public CQivDoc {
    DECLARE_DYNAMIC(CShowDoc)
public:
    // One page named "Page 1" (string 20123), current; the untitled presentation title.
    CShowDoc();
    ~CShowDoc() override;

    CQivPage* GetPage(int index) override;
    CQivPage* GetCurrentPage() override { return m_pCurrent; }
    CShowPage* GetShowPage(int index) const;
    CShowPage* GetCurrentShowPage() const { return m_pCurrent; }
    bool IsShowDoc() const override { return true; }
    int GetPageCount() override { return (int)m_pages.size(); }
    void StoreBody(CArchive& ar, int mode) override;
    void ReadBody(CArchive& ar) override;
    // No page with a picture background, an object or a stroke.
    bool IsBlank() override;

    // --- page list --------------------------------------------------------------------------
    void AddPage(CShowPage* page);
    // Before the index (0 .. count).
    void InsertPageAt(int index, CShowPage* page);
    // Takes the page out without deleting it; nothing when it is not in the list.
    void RemovePage(CShowPage* page);
    int IndexOfPage(const CShowPage* page) const;
    // Deletes every page; no current page afterwards.
    void DeleteAllPages();
    // One new "Page 1", current.
    void ResetPages();
    // The first "Page %d" (string 20124) no page carries, trying count + 1 first.
    CString MakePageName() const;
    bool PageNameExists(const CString& name) const;

    // --- moving pages (the side pane's drag) --------------------------------------------------
    // Moves the page at from so that it stands at index to afterwards; the document is
    // modified and the move is one undo step of the document. Moves are undone before the
    // pages' own steps, and forgotten once a page takes a step of its own or pages are
    // inserted or removed.
    void MovePage(int from, int to);
    bool CanUndoPageMove() const { return !m_moveUndo.empty(); }
    bool CanRedoPageMove() const { return !m_moveRedo.empty(); }
    // The moved page goes back (or again) and becomes current.
    void UndoPageMove();
    void RedoPageMove();
    void ForgetPageMoves();
    void ForgetPageMoveRedo() { m_moveRedo.clear(); }

    // --- current page and navigation ----------------------------------------------------------
    void SetCurrentPage(CShowPage* page);
    void GoToPage(int index);
    int GetCurrentPageIndex() const { return IndexOfPage(m_pCurrent); }
    bool HasNextPage() const;
    void GoToFirstPage();
    void GoToPreviousPage();
    void GoToNextPage();
    void GoToLastPage();

    // --- editing the page list ------------------------------------------------------------------
    bool HasPageList() const;
    // A new page after the current one with the current page's background.
    void InsertPageAfterCurrent();
    bool CanDeletePage() const;
    // Asks before deleting a page that is not blank; the only page is replaced, never
    // removed.
    void DeleteCurrentPage();

    // --- exports (one picture a page) ---------------------------------------------------------
    bool ExportPdf(const CString& path, const CString& name) override;
    bool ExportHtml(const CString& path, const CString& name) override;

    // --- opening --------------------------------------------------------------------------------
    // ".qiv" and ".ppt" by the last four characters of the path; true when opened. A file
    // that cannot be opened is reported and changes nothing.
    bool Open(const CString& path);
    // Replaces the pages by the slides of a PowerPoint 97-2003 file (each page current as
    // it is appended, then the first); 0, with no page left, when the file gave none.
    // noSlides, when given, says whether the file holds a presentation without slides.
    int ImportPpt(const CString& path, bool* noSlides = nullptr);

protected:
    // The whole-page deletion of DeleteCurrentPage for the only page: the background a
    // fresh page takes from it.
    virtual void CopyBackgroundForReplacement(CShowPage& page, const CShowPage& old) const;
    // The common end of page changes: zoom step, caret, canvas, side pane.
    void ShowCurrentAfterChange(double zoom);

    std::vector<CShowPage*> m_pages;
    CShowPage* m_pCurrent = nullptr;

    struct PageMove {
        CShowPage* page;
        int from;
        int to;
    };
    std::vector<PageMove> m_moveUndo;
    std::vector<PageMove> m_moveRedo;

private:
    bool OpenQiv(const CString& path);
    // Runs the read with the pages and loaded content set aside: they come back as they
    // were when it returns false, and are deleted when it returns true. One page at least
    // is left either way.
    bool ReadHoldingContent(const std::function<bool()>& read);
};
