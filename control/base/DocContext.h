// CDocContext: what the model's elements ask of the document they belong to, and nothing
// more. Elements, texts, objects and shapes hold one of these, never the document class
// itself; the control's document (CQivDoc) implements it.
//
// The colour codes resolve against the document's automatic colours; the tables are the
// document's own (embedded media, character formats); the record and file versions are those
// of the file being read, or of a new document; the page calls act on the current page and do
// nothing (or answer null) while there is none.
#pragma once
#include <windows.h>
#include <cstdint>
#include "control/base/Units.h"
#include "platform/Geometry.h"
#include "platform/String.h"

class CBoardElementList;
class CCharFormatList;
class CDocumentHost;
class CEditState;
class CMediaList;
class CWnd;

class CDocContext {
public:
    virtual ~CDocContext() = default;

    // --- colours ------------------------------------------------------------------------
    // 0x80000001 and 0x80000002 become the automatic colours; the result has 24 bits.
    virtual COLORREF ResolveColor(DWORD colour) const = 0;
    // 0x80000004 becomes the base colour at half its lightness; else ResolveColor.
    virtual COLORREF ResolveColorEx(DWORD colour, COLORREF base) const = 0;
    // ResolveColor with red and blue exchanged (0xRRGGBB, for HTML).
    virtual COLORREF ResolveColorHex(DWORD colour) const = 0;

    // --- tables and versions ------------------------------------------------------------
    virtual CMediaList* GetMediaList() = 0;
    virtual CCharFormatList* GetCharFormatList() = 0;
    // The version byte of the file being read (4 for a new document).
    virtual uint8_t GetFileVersion() const = 0;
    // The form the records of the file take (3 or 4).
    virtual int GetRecordVersion() const = 0;

    // --- kind and showing -------------------------------------------------------------------
    virtual bool IsWordDoc() const { return false; }
    virtual bool IsShowDoc() const { return false; }
    virtual bool IsScreenDoc() const { return false; }
    virtual bool IsCalcDoc() const { return false; }
    // True while the document is shown on the full-screen board. The board mode is the
    // process's, shared by every control and document in it.
    virtual bool IsBoardMode() const { return ::IsBoardMode() != 0; }

    // --- the windows that show the document -----------------------------------------------
    // Null while the document is not shown.
    virtual CDocumentHost* GetHost() const = 0;
    virtual CWnd* GetCanvas() = 0;

    // --- the current page ---------------------------------------------------------------
    virtual CEditState* GetEditState() = 0;
    virtual CBoardElementList* GetObjectList() = 0;
    // Takes an undo snapshot of the current page.
    virtual void PushPageUndo() = 0;
    // The current page's rectangle in twips; false without a current page.
    virtual bool GetPageRect(CRect& rect) = 0;

    // --- the document's property dialogs (the word document shows them) ------------------
    virtual bool EditDrawingProperties(const CString& title, uint8_t& layout) { return false; }
    virtual bool EditTableProperties(const CString& title, uint8_t& layout, CString& comment) { return false; }
};
