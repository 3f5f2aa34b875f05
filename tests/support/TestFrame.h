// The stand-in for the control's document frame, view and canvas in the tests: a plain
// hidden window that records every call the documents and pages make on it and holds the
// control's options (drawing style, drawing ruler, picture options) a test sets.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "control/base/DocumentHost.h"
#include "control/drawing/BoardElement.h"
#include "platform/String.h"
#include "platform/Wnd.h"
#include "tests/support/FakeDialogs.h"

class CTestFrame : public CWnd, public CDocumentHost {
public:
    CTestFrame();
    ~CTestFrame() override;

    CWnd* GetCanvas() override { return canvas; }
    CWnd* GetView() override { return canvas; }
    void Redraw() override { ++redraws; }
    void UpdateCaret() override { ++caretUpdates; }
    void HideCaret() override { ++caretHides; }
    void GetPageRect(CRect& rect) override { rect.SetRect(0, 0, 800, 600); }
    void SendViewCommand(UINT id) override { viewCommands.push_back(id); }
    void LayoutCanvas() override { ++canvasLayouts; }
    void RefreshRuler() override { ++rulerRefreshes; }
    void SendFrameCommand(UINT id) override { frameCommands.push_back(id); }
    bool HasPageList() override { return pageList; }
    bool IsPageListShown() override { return pageListShown; }
    void RefreshSidePane() override { ++sidePaneRefreshes; }
    void ScrollPageListTo(int index) override { pageListScrolls.push_back(index); }
    void RebuildPageList() override { ++pageListRebuilds; }
    void RestoreFocus() override { ++focusRestores; }
    void NotifyDialogState(int state) override { dialogStates.push_back(state); }
    bool GetDrawStyle(DrawStyle& style) override {
        if (!hasDrawStyle) return false;
        style = drawStyle;
        return true;
    }
    bool IsDrawingRulerOn() override { return drawingRuler; }
    bool KeepsPictureProportions() override { return keepPictureProportions; }
    bool UsesTransparentPictures() override { return transparentPictures; }
    CString FitPictureToScreen(const CString& path) override { return fitPicture ? fitPicture(path) : path; }

    void Reset();

    int redraws = 0;
    int caretUpdates = 0;
    int caretHides = 0;
    int canvasLayouts = 0;
    int rulerRefreshes = 0;
    int sidePaneRefreshes = 0;
    int pageListRebuilds = 0;
    std::vector<UINT> viewCommands;
    std::vector<UINT> frameCommands;
    std::vector<int> dialogStates;  // 0 a dialog opened, 1 it closed
    std::vector<int> pageListScrolls;
    bool pageList = true;
    bool pageListShown = true;
    int focusRestores = 0;

    // The window that shows the page: the frame itself unless a test sets another (or none).
    CWnd* canvas = this;
    // The control's options.
    bool hasDrawStyle = false;
    DrawStyle drawStyle;
    bool drawingRuler = false;
    bool keepPictureProportions = false;
    bool transparentPictures = false;
    std::function<CString(const CString&)> fitPicture;  // none: pictures are kept as they are
};

// A folder of its own under the temporary folder, removed with everything in it.
class CTempFolder {
public:
    CTempFolder();
    ~CTempFolder();
    std::wstring Path(const wchar_t* name) const { return m_path + L"\\" + name; }
    const std::wstring& Get() const { return m_path; }
    std::vector<std::wstring> Files() const;

private:
    std::wstring m_path;
};

std::vector<BYTE> ReadFileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, const std::vector<BYTE>& bytes);
