// CQivPage: the base of every page (the board and presentation page CShowPage, the word
// page CWordPage). A page is itself a paragraph: a word document's flowing text lives in
// the page; on show pages that text stays empty and text lives in text boxes and table
// cells. The page adds a unique id, its edit state and its pen strokes, and the virtual
// interface through which the document, the frame, the view and the canvas drive it.
//
// Keys and presses go to one of three targets, tried in this order: a single selected
// table object (caret keys move in its cells), the active text (the text whose caret is
// shown), the selected objects (the same keys arrange and nudge them).
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include "control/base/EditState.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/StrokeList.h"
#include "control/text/ElementFactory.h"
#include "control/text/Paragraph.h"
#include "platform/Geometry.h"
#include "platform/String.h"

class CArchive;
class CBoardElement;
class CBoardElementList;
class CDC;
class CDocumentHost;
class CPinyinDict;
class CQivDoc;
class CQivMain;
class CTableElement;
class CWnd;
struct ObjectLineFill;

// What the Font dialog chose: face, size in twentieths of a point, bold, italic and the
// underline kind (0 none, 1 single, 2 double, 3 dotted).
struct FontChoice {
    CString face;
    int16_t size = 0;
    uint8_t bold = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
};

class CQivPage : public CParagraph {
public:
    // The page's text has the document as owner and no parent; the id is a new GUID text.
    explicit CQivPage(CQivDoc* document);
    ~CQivPage() override;

    CQivDoc* GetDoc() const;
    CQivMain* GetMainFrame() const;
    CWnd* GetView() const;
    CDocumentHost* GetHost() const;
    const CString& GetId() const { return m_id; }
    void SetId(const CString& id) { m_id = id; }

    CEditState* GetEditState() override { return &m_editState; }
    CStrokeList* GetStrokes() { return &m_strokes; }
    CDocElement* GetActiveText() { return m_editState.GetActiveObject(); }
    bool HasActiveText() { return GetActiveText() != nullptr; }
    bool CanEditText() { return HasActiveText(); }
    // With selected objects: one of them takes text formatting (a selected text box or
    // table). Without: the page is its own active text in a word document.
    virtual bool IsEditingText();

    // --- keys (Shift keeps the anchor and extends) -----------------------------------------
    void OnKeyCtrlHome(bool shift) { RouteKey(PageKey::CtrlHome, shift, 0); }
    void OnKeyCtrlEnd(bool shift) { RouteKey(PageKey::CtrlEnd, shift, 0); }
    void OnKeyHome(bool shift) { RouteKey(PageKey::Home, shift, 0); }
    void OnKeyEnd(bool shift) { RouteKey(PageKey::End, shift, 0); }
    void OnKeyLeft(bool shift) { RouteKey(PageKey::Left, shift, 0); }
    void OnKeyRight(bool shift) { RouteKey(PageKey::Right, shift, 0); }
    void OnKeyUp(bool shift) { RouteKey(PageKey::Up, shift, 0); }
    void OnKeyDown(bool shift) { RouteKey(PageKey::Down, shift, 0); }
    // Only the active text takes these (step in twips).
    void OnKeyPageUp(bool shift, int step) { RouteKey(PageKey::PageUp, shift, step); }
    void OnKeyPageDown(bool shift, int step) { RouteKey(PageKey::PageDown, shift, step); }

    // --- pointer, page twips -----------------------------------------------------------------
    // The objects first, then (word documents) the page's own text.
    CDocElement* HitTest(int x, int y, UINT32& hitCode) override;
    using CParagraph::HitTest;
    virtual CDocElement* OnLButtonDown(int x, int y, UINT32& hitCode);
    // 1 when the double click was used.
    int OnLButtonDblClk(int x, int y);
    // Board mode: the objects' double-click action first; nonzero when used.
    int OnBoardDoubleClick(int x, int y, int& extra);

    // After a change of a text: a table cell's table is laid out again and its object
    // follows the table's size; a text box places its text again.
    void RelayoutActiveOwner(CDocElement* text, int flag);
    // Word documents re-flow their text around the objects; others do nothing.
    void RelayoutIfWordDoc();

    // --- the page interface ---------------------------------------------------------------
    CBoardElementList* GetObjectList() override { return nullptr; }
    void Load(CArchive& ar, int mode) override { CParagraph::Load(ar, mode); }
    void Store(CArchive& ar, int mode) override { CParagraph::Store(ar, mode); }
    // Before a save: the formats the page uses into the document's format list, and the
    // media it uses marked in the document's media list.
    virtual void CollectFormats(int mode) { RegisterFormats(mode); }
    void CollectMedia(int mode) override { CParagraph::CollectMedia(mode); }
    using CParagraph::Draw;
    // The overlay pass on the canvas; x and y are the page origin in pixels.
    virtual void Draw(CDC* pDC, double zoom, int x, int y) { DrawWithCaret(pDC, zoom, x, y); }
    void Relayout(int flag) override {}
    // The word page recomputes where its text may flow around the objects.
    virtual void BuildRegions() {}
    // The page rectangle in twips.
    virtual void GetPageRect(CRect& rect) { rect.SetRect(0, 0, 1, 1); }

    virtual void PushUndo() {}
    // The undo step of a typed key, before the key changes only the stretch of the active
    // text around its selection: a page may keep less for it than for other commands, as
    // long as an undo brings back the same.
    virtual void PushTypingUndo() { PushUndo(); }
    virtual bool CanUndo() { return false; }
    virtual void Undo() {}
    virtual bool CanRedo() { return false; }
    virtual void Redo() {}
    virtual void ClearUndo() {}

    // --- the clipboard (PageClipboard.cpp); one body serves both page kinds ---------------
    // What is copied follows the selection: objects as a block of the private format with
    // a metafile picture (and RTF for a whole table), text selected in a text box, a table
    // cell or a word page's text as the private text format, Unicode text and RTF, a range
    // of table cells as the table's own block with RTF and a metafile. Paste takes the
    // first format on the clipboard that the page offers to read; each paste is one undo
    // step. A clipboard that cannot be opened, or data that cannot be read, changes nothing.
    virtual bool CanCut();
    virtual void Cut();
    virtual bool CanCopy();
    virtual void Copy();
    virtual bool CanPaste();
    virtual void Paste();
    // The size a block copied from this page records and a block pasted here is compared
    // and kept within: the page rectangle; a word page answers its used size.
    virtual CSize GetClipboardExtent();
    // The delete key, one body for both page kinds: the selected objects leave the page, a single
    // selected object may instead delete in its active text or lose its selected content (a
    // table's cells), and with nothing selected a word page deletes forward in its text. One
    // undo step; refused while the mouse is held or an object waits to be placed.
    virtual bool CanDelete();
    // 1 when something was deleted.
    virtual int Delete();
    virtual bool CanBackspace() { return false; }
    virtual void Backspace() {}
    virtual bool CanSelectAll() { return false; }
    virtual void SelectAll() {}
    virtual bool CanFind() { return false; }
    virtual bool CanReplace() { return false; }
    // Places the state at the caret of the active text, not yet started.
    virtual void InitFindState(CFindState& state) {}
    // The find and replace dialogs' steps: 1 when the next match of the state's text was
    // found and selected; every match replaced by the state's replacement text.
    virtual int FindNextInPage(CFindState& state) { return 0; }
    virtual void ReplaceAllInPage(CFindState& state) {}

    // --- arrangement of the selected objects (the keys reach these) -----------------------------
    bool HasSingleSelection();
    bool HasMultipleSelection();
    bool CanBringForward();
    bool CanSendBackward();
    bool CanBringToFront();
    void BringForward();
    void SendBackward();
    void BringToTop();
    void SendToBottom();
    void AlignLeft();
    void AlignRight();
    void AlignTop();
    void AlignBottom();
    // dx, dy in screen pixels; kept inside the page (downwards only in show documents).
    void MoveSelection(int dx, int dy);
    void AlignHCenter();
    void AlignVCenter();
    // A selected object is a group.
    bool SelectionHasComponent();
    // More than one selected object is a text box.
    bool SelectionHasTextBoxes();
    // Nothing selected: false; several: true; one: a whole table, a text box not being
    // typed in, or any other object.
    bool CanDuplicate();
    // The first selected object's properties dialog; in a word document a picture set in
    // line with the text becomes a picture of the page's text.
    void EditObjectProperties();
    // Rubber band (twips): the objects whose bounds lie wholly inside become the selection.
    void SelectInRect(const CRect& rect);
    // The selected objects become the children of one new selected group.
    void GroupSelection(bool withUndo);
    // The selected groups give their children back to the page; those become the selection.
    void UngroupSelection();
    // Text boxes take the size of the one selected last.
    void MakeSameWidth();
    void MakeSameHeight();
    void MakeSameSize();
    void Duplicate();
    // A picture element into the active text at its caret, as one undo step.
    void InsertPictureElement(PictureDescription description);

    // --- line, fill and shape details of the selection or of the context-menu target --------
    // The target forms act on the object the last right click hit and clear it first.
    bool TextHasLineColor();
    void ApplyTextLineColor(DWORD colour);
    // True without a colour when the text takes the command.
    bool GetSelectionLineColor(DWORD& colour);
    // The control's current line colour into the text or the selected objects.
    void ApplyLineColor();
    bool GetTargetLineColor(DWORD& colour);
    void ApplyLineColorToTarget();
    // Line colour and fill record of the first object that takes a fill.
    bool GetSelectionFill(ObjectLineFill& style);
    void ApplyFill();
    bool GetTargetFill(UINT16& fillStyle, DWORD& fillColour);
    void ApplyFillToTarget();
    bool CanFillSelection();
    void ApplyShadowColor(DWORD colour);
    // The shell's colour dialog from the first selected object's shadow colour, then the
    // chosen colour into the selection.
    void ChooseShadowColor();
    bool TextHasLineStyle();
    void ApplyTextLineStyle(int style);
    bool CanSetLineStyle();
    int GetSelectionLineStyle();
    void ApplyLineStyle(int style);
    bool TargetTakesLineStyle();
    int GetTargetLineStyle();
    void ApplyLineStyleToTarget(int style);
    // The arrow-head command (51112-51131) of the first object whose pair has one; 0 when
    // none. The flags tell whether the ends of the last object looked at take arrows.
    UINT GetSelectionLineEnds(bool& startTakes, bool& endTakes);
    void ApplyLineEnds(UINT command);
    UINT GetTargetLineEnds(bool& startTakes, bool& endTakes);
    void ApplyLineEndsToTarget(UINT command);
    bool SelectedShapeHasLabels();
    void SetShapeLabels(const CString labels[4]);
    bool TargetHasLabels();
    void SetTargetLabels(const CString labels[4]);
    // The shell's labels dialog, then the labels into the shape.
    void ChooseShapeLabels();
    void ChooseTargetLabels();
    // The context-menu target when it is a picture still on the page, else null; the target
    // stays.
    CBoardElement* GetPictureTarget();
    // Clears the target; true when it was a picture.
    bool TakePictureTarget();
    // The target picture's transparent flag inverted as one undo step; the target is cleared
    // either way. False without a picture target.
    bool TogglePictureTransparency();
    // On the vertex of the target that the last right click hit.
    void InsertTargetVertex();
    void RemoveTargetVertex();
    void ToggleTargetVertexSmooth();
    bool SelectionHasTextBox();
    UINT16 GetSelectionTextFrame();
    void SetTextFrame(UINT16 type);
    // The control's transparent-picture flag into every selected picture.
    void ApplyPictureTransparency();

    // --- the Table menu on the one selected table object -----------------------------------
    // The table of the single selected object when it is a table object, else null.
    CTableElement* GetSelectedTable();
    bool IsTableSelected() { return GetSelectedTable() != nullptr; }
    // Rows and columns go in and out at a single current cell; a table keeps at least one
    // row and one column and never reaches its last spare row (column).
    bool CanInsertTableRow();
    bool CanInsertTableColumn();
    bool CanDeleteTableRow();
    bool CanDeleteTableColumn();
    bool CanMergeCells();
    bool CanSplitCell();
    // Each change is one undo step; the object follows the table's new size.
    void InsertTableRow();
    void InsertTableColumn();
    void DeleteTableRow();
    void DeleteTableColumn();
    void MergeCells();
    // The Split Cell dialog chooses; a cancelled dialog leaves no undo step behind.
    void SplitCell();
    // --- new objects ---------------------------------------------------------------------------
    // Sets the object's rectangle from its natural size in pixels by the default placement
    // rule of the document's kind.
    void PlaceNewObject(int width, int height, CBoardElement* object);
    // Where every new object joins the page: as one undo step unless the caller took it
    // already, alone selected, with no text active and nothing pending, on top of its layer,
    // the word page laid out again and the document modified. A stroke character joins as
    // its strokes (grouped when there are several). The page owns the object from now on;
    // answers it, or null when it was split or there is no object list.
    CBoardElement* JoinNewObject(CBoardElement* object, bool withUndo);
    // The placed object that arrived complete joins the page, and the canvas shows it.
    void AddNewObject(CBoardElement* object);
    // A picture from the file (re-encoded when large), its own size unless a width or
    // height is given (pixels). False, and nothing added, when no picture could be made.
    bool InsertPicture(CString path, int width, int height);
    // A Flash film from the file, 400 x 300 pixels.
    bool InsertFlash(CString path);
    // A file of the Favorites or Local browsers: a film when it is flagged as one, else a
    // picture; then the main frame takes the focus back.
    bool InsertFileItem(CString path, bool flash);
    // The same object made for the next drag on the canvas (BeginObjectEdit); false, and
    // nothing pending, when it cannot be made.
    bool BeginInsertFileItem(CString path, bool flash);
    // A picture object holding the file (re-encoded when large), not yet placed; null when
    // the file gives no picture object.
    CBoardElement* MakePictureElement(CString path);
    // The stroke dialog's animation, 300 x 300 pixels; a cancelled dialog changes nothing.
    bool InsertStrokeAnimation();
    // A stroke character for the next drag: the given character, or the one chosen in the
    // strokes dialog for 0 or a character outside the stroke dictionary.
    void BeginInsertStrokeCharacter(wchar_t character);
    // A glyph of the drawing gallery for the next drag (the character's outline in the
    // face), a stamp of the text in the face for the next click, and a stamped bar for the
    // next click.
    void BeginInsertTextGlyph(CString face, wchar_t character);
    void BeginInsertStampGlyph(CString face, CString text);
    void BeginInsertStampRectangle();
    // The next drag on the canvas creates the object (owned by the tracker till then).
    void BeginObjectEdit(CBoardElement* object);
    // An empty table object whose rows and columns the next drag sets.
    void BeginInsertTable();
    // The word page's text area and the bottom of the line at its caret (twips); others
    // answer the page rectangle and 0.
    virtual void GetTextArea(CRect& rect);
    virtual int GetCaretLineBottom();

    // --- character and paragraph formatting ----------------------------------------------------
    // The target: with one selected object its text box's selection while it is being typed
    // in (else all of its text) or its table's selected cells; with several, all of the text
    // of every text box and table among them; with none, the page's own text in a word
    // document. Objects that take no text formatting are skipped. Each command is one undo
    // step and marks the document modified even when nothing took the change.
    void ApplyCharAttribute(CFormatChange change);
    void ApplyFontChange(FontChoice choice);
    void SetBold(uint8_t bold);
    void SetItalic(uint8_t italic);
    void SetUnderline(uint8_t kind);
    void SetTextColor(uint32_t colour);
    // Steps 1-5 (a quarter line to one and a half lines).
    void SetLineSpacing(uint8_t step);
    // 1 left, 2 right, 3 centre, 4 justified.
    void SetAlignment(uint8_t alignment);
    // 16 top, 32 centre, 64 bottom: into selected text boxes and tables' cells, and into the
    // edit state for text boxes made later.
    void SetVerticalAlign(uint8_t value);
    bool CanSetVerticalAlign();

    // --- paragraph indents of the active text (twips) ------------------------------------------
    // The text area the caret's paragraph lies in (the first selected object's current cell
    // or text rectangle, else the word page's text area) and the indents of the edit state's
    // paragraph format. False when no text area can be told.
    bool GetCaretParagraphIndents(CRect& area, int32_t& firstIndent, int32_t& leftIndent, int32_t& rightIndent);
    // One step of 420 twips each. Increases stop 210 twips short of the area's width less
    // the opposite indent, decreases at 0.
    // The first-line indent at the start of a paragraph, else the left indent.
    void ChangeIndentByTab(bool increase);
    void ChangeHeaderIndent(bool increase);
    void ChangeParagraphIndent(bool increase);
    // The first-line and the left indent together, each stopped on its own.
    void ChangeLeftIndent(bool increase);
    void ChangeRightIndent(bool increase);
    // One undo step; the owner of the active text follows and the ruler is repainted.
    void SetParagraphIndents(int32_t firstIndent, int32_t leftIndent, int32_t rightIndent);

    // --- text at the active text's caret --------------------------------------------------------
    // Replaces the selection; the edit state's formats follow the text's current ones.
    void InsertTypedText(const wchar_t* text, CString cjkFace, CString latinFace, CCharFormat format);
    // One character in the format's own faces.
    void InsertSymbolChar(wchar_t character, CCharFormat format);
    // A symbol-font glyph or a CJK symbol (set in "SimSun") in the text's current format;
    // the edit state's formats stay as they are.
    void InsertSymbolGlyph(wchar_t character);
    void InsertCjkSymbol(wchar_t character);
    // --- commands on the active text (PageFormula.cpp) ---------------------------------------
    // The frame of every formula, annotation and date command: an undo snapshot of the page,
    // the operation on the active text, its owner laid out again (a table follows its cell,
    // a text box places its text), the document marked modified and the caret updated.
    // Nothing without an active text.
    void RunTextCommand(const std::function<void(CParagraph*)>& operation);
    // A date field of the language module's date style (1-9) at the caret, which shows the
    // date of the day it is displayed.
    void InsertDateField(int style);
    // The reading annotation commands on the active text (each one undo step). Add reads the
    // dictionary given (null: nothing to annotate) and runs only while the selection holds
    // a Chinese character, or the element at the caret is a CJK character.
    void AddPinyin(const CPinyinDict* dictionary);
    void RemovePinyin();
    void ShowPinyin();
    void HidePinyin();
    // Their enable rules: an active text; Add also a caret row of full size. With a
    // selection the text's own predicates; without one the element at the caret: a Chinese
    // character for Add, an annotated character for Remove, one with its character hidden
    // for Show and shown for Hide.
    bool CanAddPinyin();
    bool CanRemovePinyin();
    bool CanShowPinyin();
    bool CanHidePinyin();
    // The innermost structure of the element code around the caret: the element at the
    // caret when it has the code, else, climbing, the structure owning each formula row
    // that holds the climb; null when the climb reaches body text, with a selection or
    // without an active text. The climb never leaves the formula for the text around it.
    CInlineElement* FindEnclosingStructure(WORD code);
    // The same climb starting from the row holding the caret element.
    CInlineElement* FindStructureAroundCaret(WORD code);

    // The active text as a paragraph; null without one.
    CParagraph* GetActiveParagraph();
    // The formula commands (control/formula/FormulaCommands.h): where the command can run at
    // the caret, one undo step through RunTextCommand (an orbital box glyph is typed as a
    // symbol glyph). The palettes and the layout dialogs are the frame's and do nothing here.
    void RunFormulaCommand(UINT id);
    // Whether the command can run at the caret. Menus and palettes also offer the chemistry
    // templates and the new diagrams where they cannot (IsFormulaCommandOffered).
    bool CanRunFormulaCommand(UINT id);

    // Where the caret stands, for the palettes and the formula tool window; each is false
    // without an active text.
    bool CanInsertAtCaret();
    bool CanInsertElementAtCaret();
    bool CanStartElementAtCaret();
    bool IsCaretInFence();
    bool IsCaretInOverDecoration();
    bool IsCaretInUnderDecoration();
    bool IsCaretInAccent();
    bool IsCaretOnGlyph();
    bool IsCaretOffMarks();
    // Adding script slots: true with a selection; without one the caret element is not a
    // mark or placeholder and, when it already is a structure of the family, lacks the slot.
    bool CanAddPreSuperscript();
    bool CanAddPreSubscript();
    bool CanAddPreScripts();
    bool CanAddSuperscript();
    bool CanAddSubscript();
    bool CanAddScripts();
    bool CanAddUpperLimit();
    bool CanAddLowerLimit();
    bool CanAddLimits();
    // Removing script slots: false with a selection; the caret element is a structure of
    // the family holding the slot (both slots for the pairs).
    bool CanRemovePreSuperscript();
    bool CanRemovePreSubscript();
    bool CanRemovePreScripts();
    bool CanRemoveSuperscript();
    bool CanRemoveSubscript();
    bool CanRemoveScripts();
    bool CanRemoveUpperLimit();
    bool CanRemoveLowerLimit();
    bool CanRemoveLimits();
    // Any of the nine above.
    bool CanAddScriptBox();
    bool CanRemoveScriptBox();
    // The grid structures around the caret can grow or shrink (false with a selection).
    bool CanAddMatrixRow();
    bool CanDeleteMatrixRow();
    bool CanDeleteMatrixColumn();
    bool CanAddColumnCalcRule();
    bool CanRemoveColumnCalcRule();
    bool CanAddBraceGroupRow();
    // A block of the private text format, read with the record mode.
    void PasteTextBlock(HGLOBAL memory, int mode);
    // Plain text in runs: one undo step when the first call asks for one, each run in its
    // own format; the text is laid out and its owner follows once at the end, so that the
    // runs of one long line do not lay it out again one after another.
    void BeginTextPaste(bool withUndo);
    void InsertFormattedText(const wchar_t* text, CString cjkFace, CString latinFace, CCharFormat format);
    void EndTextPaste();

    // The cell border dialog records its own undo step when it changes lines; changed
    // lines mark the document modified.
    void EditTableBorders();

protected:
    // The steps of Copy and Paste; each copy step puts its format on the open clipboard
    // (false when it had nothing to put), each paste step opens the clipboard itself.
    bool CopyToClipboard();
    bool CopyBlock();
    bool CopyMetafile();
    bool CopyUnit();
    bool CopyTextFormat();
    bool CopyTextRtf();
    bool CopyObjectRtf();
    bool CopyCellsRtf();
    void PasteBlock();
    void PasteUnit();
    void PasteTextFormat();
    void PasteRtf();
    void PasteUnicodeText();
    void PasteAnsiText();
    void PasteMetafile();
    void PasteBitmap();
    // Inserts plain text at the active text's caret in runs, as one undo step.
    void PastePlainText(const wchar_t* text, size_t length);
    // The pasted picture file as a picture object at its natural size and default place.
    void PastePictureFile(const CString& path);
    // The window the clipboard is opened for: the document's view; null without one.
    HWND GetClipboardWindow() const;

    void RouteKey(PageKey key, bool shift, int step);
    // The single selected object when it is a table object, else null.
    CBoardElement* GetSingleSelectedTable();
    // A table object takes the size its table was laid out to; true when it changed.
    bool FollowTableSize(CBoardElement* table, int flag);
    // The same without re-flowing a word page's text.
    bool TakeTableSize(CBoardElement* table, int flag);
    // The page kinds' parts of Delete: the page's own text with no object selected (a word
    // page's), the text re-flowed around the objects that stay, and the text that takes the
    // caret once objects have gone.
    virtual bool CanDeleteInOwnText() { return false; }
    virtual void DeleteInOwnText() {}
    virtual void ReflowAroundObjects() {}
    virtual CDocElement* TextAfterObjectsGo() { return nullptr; }
    // The end of every arrangement: word pages re-flow, the document is modified, the
    // canvas redrawn.
    void FinishObjectChange(bool relayout);
    void RedrawCanvas();
    // The context-menu target, cleared.
    CBoardElement* TakeTarget();
    void ApplyLineEndsTo(CBoardElement* object, UINT command);
    void SetLabelsOf(CBoardElement* object, const CString labels[4]);
    void EditTargetVertex(int edit);
    void InsertPictureAtCaret(const PictureDescription& description);
    // The selected table's current cell alone is selected.
    bool HasSingleTableCell(CTableElement* table);
    // After a table change: the object takes the table's size (the caption laid out again
    // at a new width when asked), the text flows again, the document is modified, the
    // canvas redrawn.
    void FinishTableChange(bool rebuildCaption);
    // The formatting walk shared by the character and paragraph commands.
    struct TextFormatSteps;
    void ApplyTextFormat(const TextFormatSteps& steps);
    void InsertSymbolElement(wchar_t character, WORD code, bool cjk);
    void FinishTextInsertion(CParagraph* text);
    // Which indents an indent command moves.
    enum IndentTarget { kIndentFirst = 1, kIndentLeft = 2, kIndentRight = 4 };
    void ChangeIndents(int targets, bool increase);

    CString m_id;
    CEditState m_editState;
    // Where the text of the paste in progress began (BeginTextPaste to EndTextPaste).
    CTextPos m_pasteStart;
    CStrokeList m_strokes;
};
