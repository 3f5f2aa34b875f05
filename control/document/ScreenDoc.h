// CScreenDoc: the whiteboard: a presentation whose pages have the size of the desktop, with
// two ways of adding a page after the current one: a blank page and a page whose
// background is a picture file (screen captures, inserted images). A saved whiteboard is a
// kind-2 file like a presentation and opens again as one.
#pragma once
#include "control/document/ShowDoc.h"

class CScreenDoc : public CShowDoc {
    DECLARE_DYNAMIC(CScreenDoc)
public:
    // Title "WhiteBoard" (string 20147), the desktop's size in millimetres, one page.
    CScreenDoc();

    bool IsScreenDoc() const override { return true; }

    // A page after the current one (or the first page) whose background follows the
    // current page's, except that a picture background is never repeated.
    void AppendBlankPage();
    // A page whose background is the picture file, embedded in the document. False (and
    // nothing added) when the file cannot be embedded.
    bool AppendImagePage(const CString& path);

protected:
    void CopyBackgroundForReplacement(CShowPage& page, const CShowPage& old) const override;

private:
    // A new page to follow the current one, named for its place, with the page it follows
    // and the index it will have; with no pages or none current, the first page (named as
    // such) at index 0 and no page before it.
    CShowPage* NewPageAfterCurrent(CShowPage*& previous, int& index);
    // Puts the new page into the list at the index, marks the document changed and makes
    // the page current, the page list scrolled to it.
    void ShowAddedPage(CShowPage* page, int index);
};
