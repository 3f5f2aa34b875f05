// CQivMain: the frame of one open document inside the control. The control keeps its
// frames in rings, shows the current one over its client area and sends it commands.
//
// The frame is a borderless tool popup that the control re-parents into its own window; it
// is never a child window, so the wheel the control passes on cannot come back up to it.
// Only the current frame runs the refresh timer. The commands that create, open, close,
// switch or leave documents go on to the control, which owns the frames. A frame deletes
// itself when its window is destroyed, and with it the document attached to it.
//
// The frame is its document's host: a word document is shown by a word view, a presentation
// or the whiteboard by a show view, whose canvas draws the current page and takes the pen;
// the document reaches them through the frame.
#pragma once
#include <span>

#include "control/base/DocumentHost.h"
#include "control/document/PageCommands.h"
#include "control/formula/FormulaCommands.h"
#include "control/widgets/DrawExtBars.h"
#include "control/widgets/SidePaneHost.h"
#include "control/sidepane/WsSplitterWnd.h"
#include "control/symbols/DrawExtSymbolBar.h"
#include "uiframework/frames/FrameWnd.h"

class CDrawExtPenColorButton;
class CDrawExtPenWidthButton;
class CQivDoc;
class CQivPage;
class CPinyinDict;
class CQivCat;
class CQivView;
class CShowCat;
class CTavlix50Ctrl;

class CQivMain : public CKvoPFrameWnd,
                 public CDocumentHost,
                 public CSidePaneHost,
                 public CFormulaPaletteHost,
                 public CPageCommandHost {
    DECLARE_DYNAMIC(CQivMain)
public:
    static constexpr UINT_PTR kRefreshTimer = 1000;
    static constexpr UINT kRefreshPeriod = 200;  // milliseconds

    CQivMain();
    ~CQivMain() override;

    // The document the frame shows. SetDocument lends it (the caller keeps it);
    // AttachDocument hands it over: the frame deletes it.
    CQivDoc* GetDocument() const override { return m_pDocument; }
    void SetDocument(CQivDoc* document) { m_pDocument = document; }
    void AttachDocument(CQivDoc* document);

    CTavlix50Ctrl* GetControl() const { return m_pControl; }
    void SetControl(CTavlix50Ctrl* control) { m_pControl = control; }
    bool IsBoardMode() const override;

    // Creates the window with the menu and accelerators of nIDResource, without parent.
    // FALSE when it could not be made (the frame is then deleted).
    BOOL Create(UINT nIDResource);
    using CKvoPFrameWnd::Create;

    void StartRefreshTimer();
    void StopRefreshTimer();
    bool IsRefreshTimerRunning() const { return m_bTimerRunning; }

    // Page navigation: only show documents (presentations, the whiteboard) have pages to
    // step through.
    BOOL CanGoToPreviousPage() const;
    void GoToPreviousPage();
    BOOL CanGoToNextPage() const;
    void GoToNextPage();

    // The side pane: column 0 of the frame's splitter, the view in column 1. Hiding it
    // makes the view the active view first.
    CQivCat* GetCatPane() const { return m_pCat; }
    CShowCat* GetShowCat() const;
    CWsSplitterWnd& GetSplitter() { return m_wndSplitter; }
    bool IsPanelShown() const;
    void ShowPanel();
    void HidePanel() override;
    // Focus back to the control after dialogs, popups and commands.
    void RestoreFocus() override;
    void NotifyDialogState(int state) override;

    // The view the frame shows its document in; null for a document without pages to show.
    CQivView* GetPageView() const { return m_pView; }

    // The document host, answered through the view and its canvas.
    CWnd* GetCanvas() override;
    CWnd* GetView() override;
    void Redraw() override;
    void UpdateCaret() override;
    void HideCaret() override;
    void GetPageRect(CRect& rect) override;
    void ScrollIntoView(CPoint pixels) override;
    void GetScrollOrigin(CPoint& pixels) override;
    void SendViewCommand(UINT id) override;
    void LayoutCanvas() override;
    void RefreshRuler() override;
    void SendFrameCommand(UINT id) override;
    bool HasPageList() override;
    bool IsPageListShown() override;
    void RefreshSidePane() override;
    void ScrollPageListTo(int pageIndex) override;
    void RebuildPageList() override;
    bool GetDrawStyle(DrawStyle& style) override;
    bool KeepsPictureProportions() override;
    bool UsesTransparentPictures() override;

    // The side-pane host, answered through the view and the control (QivMainSidePane.cpp).
    CQivPage* GetShownPage() const override;
    CWnd* GetFrameWnd() override { return this; }
    CWnd* GetControlWnd() const override;
    CWnd* GetCatPaneWnd() const override;
    DrawStyle* GetControlDrawStyle() override;
    bool IsTransparentPicture() const override;
    void SetTransparentPicture(bool on) override;
    bool IsKeepPictureRatio() const override;
    void SetKeepPictureRatio(bool on) override;
    void SetPenWidth(int width) override;
    void InsertPickedImage(const CString& path) override;
    std::vector<OpenFrameEntry> ListOpenFrames() override;

    // The frame's bars: the menu bar and the standard toolbar (hidden in board mode), and the
    // pen bar (hidden until its command shows it).
    CDrawExtMenuBar& GetMenuBar() { return m_wndMenuBar; }
    CDrawExtToolBar& GetToolBar() { return m_wndToolBar; }
    CDrawExtPenBar& GetPenBar() { return m_wndPenBar; }
    CDrawExtSymbolBar& GetSymbolBar() { return m_wndSymbolBar; }
    static constexpr UINT kMenuBarId = 0xE806;
    static constexpr UINT kToolBarId = 0xE800;
    static constexpr UINT kPenBarId = 0xE801;  // a bar id of its own, apart from the toolbar's

    // The clipboard formats the frame's documents exchange, registered by the constructor.
    enum ClipboardFormat { kTextFormat, kBlockFormat, kUnitFormat, kRtfFormat, kFormatCount };
    UINT GetClipboardFormat(ClipboardFormat which) const { return m_clipboardFormats[which]; }

    // The zoom factor of a zoom-step command (35110-35119); 0 for any other id.
    static double ZoomStepFactor(UINT nID);

    // True for the commands the frame hands on to the control window.
    static bool IsControlCommand(UINT nID);

    // The bars' places between runs: the toolbars, the pen bar and the symbol bar go back
    // where they were when the last frame of the same mode (edit or board) closed. Board
    // frames keep theirs under the profile "KvoBoardBars" of the control's key.
    void RestoreBarsLayout();
    BOOL SaveBarsLayout();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // --- Command families (QivMain.cpp) ---------------------------------------------------------
    // The message map gives each family of commands one range (two where its ids lie in two
    // blocks); a row names the handlers of a run of ids inside it.
    struct CommandRow {
        UINT first;
        UINT last;
        void (CQivMain::*run)();            // a single command's handler, or
        void (CQivMain::*runId)(UINT);      // the handler of a run, given the id
        void (CQivMain::*update)(CCmdUI*);  // null: the state is left to the rest of the routing
    };
    static std::span<const CommandRow> CommandRows();
    // The row of the command; null for an id of a family's range that no command has.
    static const CommandRow* FindCommandRow(UINT nID);
    // An id without a row runs nothing and is greyed, as an id without a handler always was;
    // a row without an update handler leaves the item enabled by its handler.
    void OnFamilyCommand(UINT nID);
    void OnUpdateFamilyCommand(CCmdUI* pCmdUI);
    int OnCreate(LPCREATESTRUCT lpcs);
    // Creates the menu bar, the toolbar and the pen bar and docks them; FALSE on a failure.
    BOOL CreateBars();
    void OnTimer(UINT_PTR nIDEvent);
    void OnToggleToolBar();
    void OnUpdateToolBar(CCmdUI* pCmdUI);
    void OnToggleCalculator();
    // Help: the language module's help file beside the control; skipped when it is absent.
    void OnHelpHowToUse();
    void OnUpdateCalculator(CCmdUI* pCmdUI);
    // Zoom steps, actual size and best fit go on to the view; their marks follow the page.
    void OnZoomCommand(UINT nID);
    void OnUpdateZoomStep(CCmdUI* pCmdUI);
    void OnUpdateActualSize(CCmdUI* pCmdUI);
    void OnUpdateBestFit(CCmdUI* pCmdUI);
    // The current page's zoom; 0 without a page.
    double CurrentZoom() const;
    void OnToggleDrawingRuler();
    // Undo and redo on the current page.
    CQivPage* CurrentPage() const;
    void OnEditUndo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnEditRedo();
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    void OnUpdateDrawingRuler(CCmdUI* pCmdUI);
    void OnClose();
    // Find and Replace: the dialogs on the current page, bracketed by the control's dialog
    // state; enabled when the page can be searched.
    void OnEditFind();
    void OnUpdateEditFind(CCmdUI* pCmdUI);
    void OnEditReplace();
    void OnUpdateEditReplace(CCmdUI* pCmdUI);
    void FinishFindDialog();
    // The line, fill and shadow colour pickers the page's lists open (QivMainColors.cpp): the
    // choice becomes the control's colour and goes to the selection.
    void ChooseLineColor() override;
    void ChooseFill() override;
    void ChooseShadowColor() override;
    // The line and fill colour buttons show the control's colour, which their faces apply,
    // while their commands are enabled; other commands show nothing.
    void ShowStyleColor(UINT nID, bool enabled);
    // Where a colour picker opens: 2 pixels under the toolbar's first button (Undo), screen
    // pixels; (0, 0), which centres it, while the toolbar is hidden.
    CPoint ColorPickerPosition() const;
    void RedrawToolBarButton(UINT nID);
    // The standard toolbar's colour buttons become the control's split colour buttons (each
    // time the bar is loaded or reset).
    void ReplaceColorButtons();
    // The colour toolbar button of the command, when the bar has one.
    void ShowColorOnButton(UINT nID, bool hasColor, DWORD colour);
    // The client: the splitter with the side pane and the document's view.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnToggleSidePane();
    void OnUpdateSidePane(CCmdUI* pCmdUI);
    // Board mode: the side pane's views follow the document (the timer calls it).
    void UpdateSidePaneButtons();
    // The symbol bar: made, docked and hidden with the frame; its command shows it (its
    // contents are built on the first showing) and hides it.
    BOOL CreateSymbolBar();
    void OnToggleSymbolBar();
    void OnUpdateSymbolBar(CCmdUI* pCmdUI);
    // Cut, copy, paste, delete, select all and clone on the current page (QivMainEdit.cpp).
    void OnEditCut();
    void OnUpdateEditCut(CCmdUI* pCmdUI);
    void OnEditCopy();
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnEditPaste();
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnEditDelete();
    void OnUpdateEditDelete(CCmdUI* pCmdUI);
    void OnEditSelectAll();
    void OnUpdateEditSelectAll(CCmdUI* pCmdUI);
    void OnEditClone();
    void OnUpdateEditClone(CCmdUI* pCmdUI);

    // --- Shape commands of the drawing gallery (QivMainShapes.cpp) ------------------------------
    // The shape of the command becomes the current page's pending object; the next drag on
    // the canvas places it.
    void OnInsertShape(UINT nID);
    void OnUpdateInsertShape(CCmdUI* pCmdUI);

    // --- File, export, window and page commands (QivMainFile.cpp) ---------------------------
public:
    // The Windows menu popup rewritten for the control's frames: rebuilt from its full
    // list of entries, then the whiteboard entry and the occupied slots take their
    // documents' titles ("*" when modified) and every other entry goes.
    void RewriteWindowMenu(HMENU menu);
    // The side pane's page list starts renaming the current page; a frame without a page
    // list has nothing to rename.
    void BeginPageRename();
    // Where the pen colour picker opens below the pen bar (screen coordinates of its
    // client area) on a screen of the given width.
    static CPoint PenPickerPosition(const CRect& barScreen, int screenWidth);
    // The pen bar's colour button of the command (slot 0 or 1) and its width button; null
    // while the bar does not hold them.
    CDrawExtPenColorButton* GetPenColorButton(UINT nID) const;
    CDrawExtPenWidthButton* GetPenWidthButton() const;

protected:
    // New, open, close, exit and the window entries go on to the control as posted
    // commands; new and open stop the refresh timer first.
    void ForwardToControl(UINT nID);
    LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
    void OnFileSave();
    void OnFileSaveAs();
    void RunSave(bool saveAs);
    void OnFileExport(UINT nID);
    void OnUpdateFileExport(CCmdUI* pCmdUI);
    void OnUpdateFileClose(CCmdUI* pCmdUI);
    void OnUpdateWindowBoard(CCmdUI* pCmdUI);
    void OnUpdateWindowSlot(CCmdUI* pCmdUI);
    // The frame a Windows-menu id names; null for an empty slot.
    CQivMain* WindowMenuFrame(UINT nID) const;
    void OnPageInsert();
    void OnUpdatePageInsert(CCmdUI* pCmdUI);
    void OnPageDelete();
    void OnUpdatePageDelete(CCmdUI* pCmdUI);
    void OnPageRename();
    void OnPageNavigate(UINT nID);
    void OnUpdatePageNavigate(CCmdUI* pCmdUI);

    // --- Pen commands (QivMainPen.cpp) --------------------------------------------------------
    // A toolbar loaded or reset: the pen bar takes its colour and width buttons, the standard
    // toolbar its colour buttons.
    LRESULT OnToolbarReset(WPARAM resourceId, LPARAM);
    void OnPenMode();
    void OnUpdatePenMode(CCmdUI* pCmdUI);
    void OnPenKind(UINT nID);
    void OnUpdatePenKind(CCmdUI* pCmdUI);
    void OnPenColor(UINT nID);
    void OnUpdatePenColor(CCmdUI* pCmdUI);
    void OnPenSize() {}
    void OnUpdatePenSize(CCmdUI* pCmdUI);
    void OnPenRecognize();
    void OnUpdatePenRecognize(CCmdUI* pCmdUI);

    // --- Character and paragraph formatting (QivMainFormat.cpp) --------------------------------
    // Enabled while the current page edits text; the marks follow its edit state. Vertical
    // alignment follows the selected text boxes, the indents the active text.
    // "Font..." runs the Font Select dialog on the format at the caret.
    void OnFormatFont();
    void OnUpdateFormatFont(CCmdUI* pCmdUI);
    void OnFormatBold();
    void OnUpdateFormatBold(CCmdUI* pCmdUI);
    void OnFormatItalic();
    void OnUpdateFormatItalic(CCmdUI* pCmdUI);
    void OnFormatUnderline(UINT nID);
    void OnUpdateFormatUnderline(CCmdUI* pCmdUI);
    // The toolbar's underline button shows the kind at the caret (single, double or dotted).
    void ShowUnderlineKind(uint8_t kind);
    // The text colour button applies the frame's text colour; "Text Color" picks another.
    void OnFormatTextColor();
    void OnChooseTextColor();
    void OnUpdateTextColor(CCmdUI* pCmdUI);
    void OnFormatLineSpacing(UINT nID);
    void OnUpdateFormatLineSpacing(CCmdUI* pCmdUI);
    void OnFormatAlignment(UINT nID);
    void OnUpdateFormatAlignment(CCmdUI* pCmdUI);
    void OnFormatVerticalAlign(UINT nID);
    void OnUpdateFormatVerticalAlign(CCmdUI* pCmdUI);
    void OnFormatIndent(UINT nID);
    void OnUpdateFormatIndent(CCmdUI* pCmdUI);

    // --- Insert commands (QivMainInsert.cpp) ------------------------------------------------------
    // A picture chosen in the open dialog, placed at once; a file that gives no picture is
    // passed over silently.
    void OnInsertPicture();
    // A table or a text box waits for the next drag on the canvas; its button stays pressed.
    void OnInsertTable();
    void OnInsertTextBox();
    void OnUpdateInsertPending(CCmdUI* pCmdUI);
    // The stroke dialog's animation; enabled while the stroke dictionary can be opened.
    void OnInsertStrokeAnimation();
    void OnUpdateInsertStrokeAnimation(CCmdUI* pCmdUI);
    // The Insert Date dialog, then a self-refreshing date field or today's date as typed text
    // at the caret; enabled while text is edited.
    void OnInsertDate();
    void OnUpdateInsertDate(CCmdUI* pCmdUI);
    // The control's reading dictionary, null when it is missing or holds nothing.
    CPinyinDict* PinyinReadings();

    // --- The page's commands and the object galleries (QivMainObjects.cpp) --------------------------
    // The object, styling, table, picture and pinyin families run on the current page from
    // their lists (control/document/PageCommands.h), greyed where the page cannot run them;
    // the frame brackets those that open a window.
    void OnPageCommand(UINT nID);
    void OnUpdatePageCommand(CCmdUI* pCmdUI);
    // What the frame lends the lists: the pinyin readings and itself as their host.
    PageCommandSupport PageSupport();
    // The line style, line-end and text border galleries the lists open; their cells are the
    // lists' commands.
    void ShowLineStyleGallery() override;
    void ShowLineEndsGallery() override;
    void ShowTextBorderGallery() override;

    // --- Formula commands (QivMainFormula.cpp) ---------------------------------------------------
    // The formula block: a palette opens, a layout dialog asks its values first, every other
    // command runs on the current page (control/formula/FormulaCommands.h), which greys it
    // where it cannot run.
    void OnFormulaCommand(UINT nID);
    void OnUpdateFormulaCommand(CCmdUI* pCmdUI);
    // A function name as text at the caret; offered while a text is edited.
    void OnFunctionName(UINT nID);
    void OnUpdateFunctionName(CCmdUI* pCmdUI);
    // The palettes the formula list opens where it offers them (OpenFormulaPaletteOrDialog),
    // for the caret of the current page. A palette is run modally and destroyed within its
    // command; each cell is set only where its template can go.
    void OnPaletteScripts() override;
    void OnPaletteScriptsMore() override;
    void OnPaletteFractions() override;
    void OnPaletteRadicals() override;
    void OnPaletteDecorations() override;
    // The chemistry palettes (QivMainChemistry.cpp).
    void OnPaletteChemistry() override;
    void OnPaletteValence() override;
    void OnPaletteElements() override;
    void OnPaletteElementsMore() override;
    // The large-operator, arrow and function palettes (QivMainOperators.cpp).
    void OnPaletteLargeOperators() override;
    void OnPaletteArrows() override;
    void OnPaletteFunctions() override;
    // The fence, matrix, column-calculation, brace-group, mapping and set palettes, and the
    // layout dialogs of their More cells (QivMainLayouts.cpp): Cancel inserts nothing.
    void OnPaletteFences() override;
    void OnPaletteMatrices() override;
    void OnPaletteDivision() override;
    void OnPaletteBraces() override;
    void OnPaletteMappings() override;
    void OnPaletteSets() override;
    void AskMatrixLayout() override;
    void AskColumnCalcLayout() override;
    void AskBraceGroupLayout() override;
    void AskMapLayout() override;
    void AskSetLayout() override;

    DECLARE_MESSAGE_MAP()

private:
    static const CommandRow kCommandRows[];
    CQivDoc* m_pDocument = nullptr;
    bool m_bOwnsDocument = false;
    CTavlix50Ctrl* m_pControl = nullptr;
    CQivView* m_pView = nullptr;
    CWsSplitterWnd m_wndSplitter;
    CQivCat* m_pCat = nullptr;
    bool m_bTimerRunning = false;
    CDrawExtMenuBar m_wndMenuBar;
    CDrawExtToolBar m_wndToolBar;
    CDrawExtPenBar m_wndPenBar;
    CDrawExtSymbolBar m_wndSymbolBar;
    UINT m_clipboardFormats[kFormatCount] = {};
    // The colour the text colour button applies (blue until the teacher picks another) and
    // the underline kind its button last showed.
    COLORREF m_textColour = 0xFF0000;
    uint8_t m_shownUnderline = 0;
};
