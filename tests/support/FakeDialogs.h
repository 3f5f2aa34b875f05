// Stand-ins for the control's dialogs: each answers through a function a test sets, and
// as cancelled without one. CScopedDialogs makes them the dialogs the model opens for its
// lifetime.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "control/ControlSetup.h"
#include "control/base/UserPort.h"
#include "control/base/TableValues.h"

class CFakeDialogs : public CUserPort {
public:
    bool ChooseCellSplit(const std::vector<uint16_t>& rowChoices, const std::vector<uint16_t>& columnChoices, int& rows,
                         int& columns) override {
        return splitCell && splitCell(rowChoices, columnChoices, rows, columns);
    }
    bool EditCellBorders(CCellBorders& borders) override { return editBorders && editBorders(borders); }
    bool PickColour(UINT command, DWORD initial, DWORD& chosen) override {
        return pickColour && pickColour(command, initial, chosen);
    }
    bool PickPenColour(POINT at, COLORREF initial, COLORREF& chosen) override {
        return pickPenColour && pickPenColour(at, initial, chosen);
    }
    bool EditShapeLabels(CString labels[4], const CString defaults[4], int count) override {
        for (int k = 0; k < 4; ++k) shownDefaults[k] = defaults[k];
        return editLabels && editLabels(labels, count);
    }
    bool EditDrawingLayout(const CString& title, uint8_t& layout) override {
        shownTitle = title;
        return editDrawingLayout && editDrawingLayout(layout);
    }
    bool EditTableLayout(const CString& title, uint8_t& layout, CString& comment) override {
        shownTitle = title;
        return editTableLayout && editTableLayout(layout, comment);
    }
    bool ChooseStrokeCharacter(int& index) override { return chooseStrokeCharacter && chooseStrokeCharacter(index); }
    CBoardElement* MakeStrokeCharacter(CDocContext*, CDocElement* parent, int index) override {
        return makeStrokeCharacter ? makeStrokeCharacter(parent, index) : nullptr;
    }
    CBoardElement* MakeStrokeAnimation(CDocContext*, CDocElement* parent) override {
        return makeStrokeAnimation ? makeStrokeAnimation(parent) : nullptr;
    }

    bool AskSavePath(const SaveDialogKind& kind, const CString& proposedName, CString& chosenPath) override {
        return savePath ? savePath(proposedName, chosenPath) : CUserPort::AskSavePath(kind, proposedName, chosenPath);
    }

    std::function<bool(const CString& proposedName, CString& chosenPath)> savePath;
    std::function<bool(const std::vector<uint16_t>&, const std::vector<uint16_t>&, int&, int&)> splitCell;
    std::function<bool(CCellBorders&)> editBorders;
    std::function<bool(UINT, DWORD, DWORD&)> pickColour;
    std::function<bool(POINT, COLORREF, COLORREF&)> pickPenColour;
    std::function<bool(CString*, int)> editLabels;
    CString shownDefaults[4];  // the default labels the last labels dialog offered
    std::function<bool(uint8_t&)> editDrawingLayout;
    std::function<bool(uint8_t&, CString&)> editTableLayout;
    CString shownTitle;  // the caption the last layout dialog was given
    std::function<bool(int&)> chooseStrokeCharacter;
    std::function<CBoardElement*(CDocElement*, int)> makeStrokeCharacter;
    std::function<CBoardElement*(CDocElement*)> makeStrokeAnimation;
};

// Sets the control up with the port the model has before it is set up: the system's
// messages, paths and clipboard, every dialog cancelled.
inline void SetUpControlWithoutDialogs() {
    static CUserPort base;
    SetUpControl(&base);
}

class CScopedDialogs {
public:
    explicit CScopedDialogs(CUserPort& dialogs) { SetUpControl(&dialogs); }
    ~CScopedDialogs() { SetUpControlWithoutDialogs(); }
    CScopedDialogs(const CScopedDialogs&) = delete;
    CScopedDialogs& operator=(const CScopedDialogs&) = delete;
};

// Answers the paths the model asks for through functions a test sets, and hands everything
// else (and a path without its function) to the port that was installed before; installs
// itself for its lifetime and puts that port back afterwards.
class CPathAnswers : public CUserPort {
public:
    CPathAnswers() : m_inner(GetUserPort()) { SetUpControl(this); }
    ~CPathAnswers() override { SetUpControl(&m_inner); }
    CPathAnswers(const CPathAnswers&) = delete;
    CPathAnswers& operator=(const CPathAnswers&) = delete;

    std::function<bool(const CString& proposedName, CString& chosenPath)> savePath;
    std::function<bool(CString& chosenPath)> openPath;
    // The labels and patterns of the last open dialog asked for, in order.
    std::vector<std::wstring> lastOpenFilter;

    bool AskSavePath(const SaveDialogKind& kind, const CString& proposedName, CString& chosenPath) override {
        return savePath ? savePath(proposedName, chosenPath) : m_inner.AskSavePath(kind, proposedName, chosenPath);
    }
    bool AskOpenPath(const std::vector<const wchar_t*>& filterParts, const wchar_t* title,
                     CString& chosenPath) override {
        lastOpenFilter.assign(filterParts.begin(), filterParts.end());
        return openPath ? openPath(chosenPath) : m_inner.AskOpenPath(filterParts, title, chosenPath);
    }
    int ShowMessage(const CString& text, UINT type) override { return m_inner.ShowMessage(text, type); }
    int ShowProgramMessage(const CString& text, UINT type) override { return m_inner.ShowProgramMessage(text, type); }
    bool OpenClipboard(HWND owner) override { return m_inner.OpenClipboard(owner); }
    void CloseClipboard() override { m_inner.CloseClipboard(); }
    bool EmptyClipboard() override { return m_inner.EmptyClipboard(); }
    bool IsClipboardFormatAvailable(UINT format) override { return m_inner.IsClipboardFormatAvailable(format); }
    HANDLE GetClipboardData(UINT format) override { return m_inner.GetClipboardData(format); }
    bool SetClipboardData(UINT format, HANDLE data) override { return m_inner.SetClipboardData(format, data); }
    bool ChooseCellSplit(const std::vector<uint16_t>& rowChoices, const std::vector<uint16_t>& columnChoices, int& rows,
                         int& columns) override {
        return m_inner.ChooseCellSplit(rowChoices, columnChoices, rows, columns);
    }
    bool EditCellBorders(CCellBorders& borders) override { return m_inner.EditCellBorders(borders); }
    bool PickColour(UINT command, DWORD initial, DWORD& chosen) override {
        return m_inner.PickColour(command, initial, chosen);
    }
    bool PickPenColour(POINT at, COLORREF initial, COLORREF& chosen) override {
        return m_inner.PickPenColour(at, initial, chosen);
    }
    bool EditShapeLabels(CString labels[4], const CString defaults[4], int count) override {
        return m_inner.EditShapeLabels(labels, defaults, count);
    }
    bool ChooseStrokeCharacter(int& index) override { return m_inner.ChooseStrokeCharacter(index); }
    CBoardElement* MakeStrokeCharacter(CDocContext* document, CDocElement* parent, int index) override {
        return m_inner.MakeStrokeCharacter(document, parent, index);
    }
    CBoardElement* MakeStrokeAnimation(CDocContext* document, CDocElement* parent) override {
        return m_inner.MakeStrokeAnimation(document, parent);
    }
    bool EditDrawingLayout(const CString& title, uint8_t& layout) override {
        return m_inner.EditDrawingLayout(title, layout);
    }
    bool EditTableLayout(const CString& title, uint8_t& layout, CString& comment) override {
        return m_inner.EditTableLayout(title, layout, comment);
    }

private:
    CUserPort& m_inner;
};
