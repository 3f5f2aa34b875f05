// CQivDoc: the base of every document the control keeps (presentation, whiteboard, word
// document, the calculator's document). It adds to the framework's document the link to
// the frame that shows it, the pixel/twip conversion at the current zoom, the automatic
// colours, the tables every document file carries (colours, embedded media, character
// formats), the page size, the fields of the file header, the title rules, Save, Save As
// and the two save-changes prompts.
//
// Saving never destroys the previous file, and a failed save says so, leaves the document
// modified and keeps its path and title (CDocument::OnSaveDocument).
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include "control/base/Colours.h"
#include "control/base/DocContext.h"
#include "control/base/DocPalette.h"
#include "control/base/Picture.h"  // the media list holds pictures by value
#include "control/base/MediaList.h"
#include "control/base/RecordMode.h"
#include "control/base/UserPort.h"
#include "control/document/QivFile.h"
#include "control/text/CharFormatList.h"
#include "platform/Document.h"
#include "platform/Geometry.h"
#include "platform/String.h"

class CArchive;
class CDocumentHost;
class CEditState;
class CQivMain;
class CQivPage;
class CWnd;

// The control's count of untitled documents: 0 when the control starts; the new-document
// and new-presentation commands raise it by one just before they construct the document,
// and untitled titles are formatted with it. Documents opened from files leave it alone.
int GetUntitledDocumentNumber();
void SetUntitledDocumentNumber(int number);
// Adds one and answers the new number.
int NextUntitledDocumentNumber();

// The user port's save dialog with the proposed name; false when cancelled or no path was
// given. It starts in SaveDialogFolder().
bool AskSavePath(const SaveDialogKind& kind, const CString& proposedName, CString& chosenPath);

// Where a save dialog starts: the folder of the file chosen last in a save or open dialog of
// this run, else the user's documents folder, never the program's own folder (which a
// school installation cannot write to). Nothing of it is stored.
CString SaveDialogFolder();
// Forgets the folder chosen last (a new run's state).
void ForgetDialogFolder();

// The user port's open dialog with a filter of label/pattern pairs and the title; false when
// cancelled or no path was given.
bool AskOpenFilePath(std::initializer_list<const wchar_t*> filterParts, const wchar_t* title, CString& chosenPath);

// The documents' message boxes, through the user port: no owner window, the caption of the
// message-caption string (which the language modules leave empty).
int DocumentMessageBox(const CString& text, UINT type);

class CQivDoc : public CDocument, public CDocContext {
    DECLARE_DYNAMIC(CQivDoc)
public:
    CQivDoc();
    // The derived document has deleted its pages by now.
    ~CQivDoc() override;

    // --- virtual operations of every document ---------------------------------------------
    virtual CQivPage* GetPage(int index) { return nullptr; }
    virtual CQivPage* GetCurrentPage() { return nullptr; }
    bool IsWordDoc() const override { return false; }
    bool IsShowDoc() const override { return false; }
    bool IsScreenDoc() const override { return false; }
    bool IsCalcDoc() const override { return false; }
    virtual int GetPageCount() { return 0; }
    // The word document shows its dialogs; the base shows nothing and answers false.
    bool EditDrawingProperties(const CString& title, uint8_t& layout) override { return false; }
    bool EditTableProperties(const CString& title, uint8_t& layout, CString& comment) override { return false; }
    // The body of the document file after the header, in record mode 1.
    virtual void StoreBody(CArchive& ar, int mode) {}
    // The start of every body: the media in use, the format list and the palette.
    void StoreBodyLists(CArchive& ar, int mode);
    // Reads what StoreBody wrote; a damaged body throws the archive's exception.
    virtual void ReadBody(CArchive& ar) {}
    virtual bool IsBlank() { return true; }
    // The exports, each to the path the user chose (name: the chosen file name without its
    // extension). True when the file was written; a file that cannot be created is
    // reported by the export itself. A document kind without the export answers false.
    virtual bool ExportDoc(const CString& path) { return false; }
    virtual bool ExportPdf(const CString& path, const CString& name) { return false; }
    virtual bool ExportHtml(const CString& path, const CString& name) { return false; }

    // The document behind an element's context: every context is a document.
    static CQivDoc* Of(CDocContext* context) { return static_cast<CQivDoc*>(context); }
    static const CQivDoc* Of(const CDocContext* context) { return static_cast<const CQivDoc*>(context); }

    // Only stores the flag.
    void SetModifiedFlag(BOOL modified = TRUE) override;

    // --- frame, view and editing state --------------------------------------------------
    void SetMainFrame(CQivMain* frame) { m_pMainFrame = frame; }
    CQivMain* GetMainFrame() const { return m_pMainFrame; }
    // The windows the document calls on; null while it is not shown.
    void SetHost(CDocumentHost* host) { m_pHost = host; }
    CDocumentHost* GetHost() const override { return m_pHost; }
    CWnd* GetView();
    CWnd* GetCanvas() override;
    // The current page's edit state and object list; null without a current page.
    CEditState* GetEditState() override;
    CBoardElementList* GetObjectList() override;
    void PushPageUndo() override;
    bool GetPageRect(CRect& rect) override;

    // --- units at the current page's zoom (1.0 without a page), truncated toward zero ----
    int PixelsToTwips(int pixels);
    int TwipsToPixels(int twips);
    void PixelsToTwipsPair(CPoint& out, int x, int y);
    void TwipsToPixelsPair(CPoint& out, int x, int y);
    void PixelsToTwipsRect(CRect& out, int left, int top, int right, int bottom);
    void TwipsToPixelsRect(CRect& out, int left, int top, int right, int bottom);
    // Horizontal logical pixels per inch of the desktop, measured at the first conversion
    // and kept.
    int GetScreenResolution();

    // --- colours ------------------------------------------------------------------------
    COLORREF GetAutoForeColor() const { return (COLORREF)m_autoForeColor; }
    COLORREF GetAutoBackColor() const { return (COLORREF)m_autoBackColor; }
    // 0x80000001 and 0x80000002 become the automatic colours; the result has 24 bits.
    COLORREF ResolveColor(DWORD colour) const override;
    // 0x80000004 becomes the base colour at half its lightness; else ResolveColor.
    COLORREF ResolveColorEx(DWORD colour, COLORREF base) const override;
    // ResolveColor with red and blue exchanged (0xRRGGBB, for HTML).
    COLORREF ResolveColorHex(DWORD colour) const override;
    static COLORREF GetSelectionColor() { return kColourRed; }
    static COLORREF GetHandleColor() { return 0xFFCF0F; }
    static COLORREF GetHandleColor2() { return 0x808040; }
    static COLORREF GetGrayColor() { return kColourGrey; }

    // --- tables and header fields ------------------------------------------------------
    CMediaList* GetMediaList() override { return &m_mediaList; }
    CCharFormatList* GetCharFormatList() override { return &m_charFormats; }
    CDocPalette* GetPalette() { return &m_palette; }
    void GetPageSize(int& width, int& height) const;
    void SetPageSize(int width, int height);
    // The version byte: 4 for a new document and after every save; after a load, the
    // file's (3 or 4). Record readers ask it while a file is read.
    uint8_t GetFileVersion() const override { return m_header.version; }
    // The form the records of the file take: 3 for version 3, the only one with older
    // forms; 4 for every other version byte (a version-5 file reads as version 4).
    int GetRecordVersion() const override {
        return m_header.version == kQivOldVersion ? kQivOldVersion : kQivCurrentVersion;
    }
    int16_t GetDocumentId() const { return m_header.documentId; }
    const QivHeader& GetHeader() const { return m_header; }

    // --- title, path, saving ------------------------------------------------------------
    // An empty path makes an untitled title by kind; otherwise the title is the file name
    // without its last four characters, and the document needs Save As unless the path
    // ends with ".qiv" (any case).
    void SetDocPath(const CString& path);
    bool NeedsSaveAs() const { return m_needsSaveAs; }
    // True when the document was written; false when Save As was cancelled or the file
    // could not be written (reported).
    bool Save();
    bool SaveAs();
    // Writes the whole file (header and body) in place of the file at the path. True when
    // written: the modified flag is cleared and the version byte becomes 4. A failure is
    // reported and leaves the previous file and the document's state as they were.
    bool WriteFile(const CString& path);
    // A file that could not be written or read is reported through the user port in the
    // language module's words, with the system's reason where there is one.
    void ReportSaveLoadException(LPCWSTR path, CException* e, BOOL saving) override;
    // True when the document may go: it was not modified, Yes saved it or the user chose
    // No. Cancel, any other answer and a save that did not happen keep it.
    bool PromptSave();
    // The same with Yes and No only, for exits and slot reuse. Yes saves, and when the file
    // cannot be written (reported), Save As offers another place until the document is
    // written or the user cancels the dialog. Only an explicit No discards the changes: a
    // box closed otherwise (Escape) or a save that did not happen answers false, and the
    // caller keeps the document.
    bool PromptSaveYesNo();

    // The header with the document's fields; version 4 and reserved byte 0 are written
    // whatever the fields hold (WriteFile sets them once the file is written).
    void WriteHeader(CArchive& ar, int16_t kind);
    // Reads the header into the document's fields (magic, version, reserved byte, id,
    // reserve); the kind is answered.
    int16_t ReadHeader(CArchive& ar);

    // Storing: header and body. Loading: header and body.
    void Serialize(CArchive& ar) override;

protected:
    // Reads a whole document file of the kind given (header and body) from its bytes into
    // this document; a file of another kind or with a damaged body is answered as such.
    QivOpenError LoadFromBytes(std::vector<BYTE>& bytes, int16_t kind);
    // Exchanges what a file load sets (header fields, palette, media, formats, page size,
    // automatic colours) with the other document; the pages are the derived class's.
    void SwapLoadedContent(CQivDoc& other);

    // Set by the derived constructors and by a load.
    int32_t m_autoForeColor = 0;
    int32_t m_autoBackColor = 0xFFFFFF;
    int32_t m_pageWidth = 0;  // millimetres
    int32_t m_pageHeight = 0;

private:
    CQivMain* m_pMainFrame = nullptr;
    CDocumentHost* m_pHost = nullptr;
    int m_screenResolution = 0;
    CDocPalette m_palette;
    CMediaList m_mediaList;
    CCharFormatList m_charFormats;
    QivHeader m_header;
    bool m_needsSaveAs = true;
    // The last Save or Save As chose a path but could not write the file there.
    bool m_writeFailed = false;
};

// The parent of the window's parent (a view reaches its frame through the splitter).
CWnd* GetGrandParentWnd(CWnd* wnd);
