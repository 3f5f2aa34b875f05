// Stand-ins for the control's dialogs: each answers through a function a test sets, and
// as cancelled without one. CScopedDialogs makes them the dialogs the model opens for its
// lifetime.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "control/ControlSetup.h"
#include "control/base/UserPort.h"
#include "control/base/TableValues.h"

// Hands messages, paths, the clipboard and the dialogs to the port that was installed when
// it was made (the test's message answers, say), so a fake installed later keeps them.
class CForwardingPort : public CUserPort {
public:
    CForwardingPort() : m_inner(GetUserPort()) {}

    int ShowMessage(const CString& text, UINT type) override { return m_inner.ShowMessage(text, type); }
    int ShowProgramMessage(const CString& text, UINT type) override { return m_inner.ShowProgramMessage(text, type); }
    bool AskSavePath(const SaveDialogKind& kind, const CString& proposedName, CString& chosenPath) override {
        return m_inner.AskSavePath(kind, proposedName, chosenPath);
    }
    bool AskOpenPath(const std::vector<const wchar_t*>& filterParts, const wchar_t* title,
                     CString& chosenPath) override {
        return m_inner.AskOpenPath(filterParts, title, chosenPath);
    }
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
    bool PickColourAt(POINT at, COLORREF initial, COLORREF& chosen) override {
        return m_inner.PickColourAt(at, initial, chosen);
    }
    bool EditShapeLabels(CString labels[4], const CString defaults[4], int count) override {
        return m_inner.EditShapeLabels(labels, defaults, count);
    }
    bool ChooseReading(const CPinyinEntryList& readings, int& chosen) override {
        return m_inner.ChooseReading(readings, chosen);
    }
    bool ChooseStrokeCharacter(int& index) override { return m_inner.ChooseStrokeCharacter(index); }
    CBoardElement* MakeStrokeAnimation(CDocContext* document, CDocElement* parent) override {
        return m_inner.MakeStrokeAnimation(document, parent);
    }
    void PlayAnimation(const CString& path, int start, int end) override { m_inner.PlayAnimation(path, start, end); }
    void PlayAudio(const CString& path, int start, int end) override { m_inner.PlayAudio(path, start, end); }
    void PlayVideo(const CString& path, float start, float end) override { m_inner.PlayVideo(path, start, end); }
    bool OffersStrokeAnimation() const override { return m_inner.OffersStrokeAnimation(); }
    void PlayStrokeOrder(const CStrokeChar& strokes, COLORREF done, COLORREF current, COLORREF pending, int speed,
                         int flashes) override {
        m_inner.PlayStrokeOrder(strokes, done, current, pending, speed, flashes);
    }
    bool EditDrawingLayout(const CString& title, uint8_t& layout) override {
        return m_inner.EditDrawingLayout(title, layout);
    }
    bool EditTableLayout(const CString& title, uint8_t& layout, CString& comment) override {
        return m_inner.EditTableLayout(title, layout, comment);
    }

protected:
    CUserPort& m_inner;
};

// A forwarding port installed for its lifetime; the port before it is put back afterwards.
class CScopedPort : public CForwardingPort {
public:
    CScopedPort() { SetUpControl(this); }
    ~CScopedPort() override { SetUpControl(&m_inner); }
    CScopedPort(const CScopedPort&) = delete;
    CScopedPort& operator=(const CScopedPort&) = delete;
};

// The control's dialogs, each answered through a function a test sets and cancelled without
// one; messages, paths and the clipboard go on to the port that was installed before.
class CFakeDialogs : public CForwardingPort {
public:
    bool ChooseCellSplit(const std::vector<uint16_t>& rowChoices, const std::vector<uint16_t>& columnChoices, int& rows,
                         int& columns) override {
        return splitCell && splitCell(rowChoices, columnChoices, rows, columns);
    }
    bool EditCellBorders(CCellBorders& borders) override { return editBorders && editBorders(borders); }
    bool PickColour(UINT command, DWORD initial, DWORD& chosen) override {
        return pickColour && pickColour(command, initial, chosen);
    }
    bool PickColourAt(POINT at, COLORREF initial, COLORREF& chosen) override {
        return pickColourAt && pickColourAt(at, initial, chosen);
    }
    bool EditShapeLabels(CString labels[4], const CString defaults[4], int count) override {
        for (int k = 0; k < 4; ++k) shownDefaults[k] = defaults[k];
        return editLabels && editLabels(labels, count);
    }
    bool ChooseReading(const CPinyinEntryList& readings, int& chosen) override {
        return chooseReading && chooseReading(readings, chosen);
    }
    bool ChooseStrokeCharacter(int& index) override { return chooseStrokeCharacter && chooseStrokeCharacter(index); }
    CBoardElement* MakeStrokeAnimation(CDocContext*, CDocElement* parent) override {
        return makeStrokeAnimation ? makeStrokeAnimation(parent) : nullptr;
    }
    void PlayAnimation(const CString& path, int start, int end) override {
        if (playAnimation) playAnimation(path, start, end);
    }
    void PlayAudio(const CString& path, int start, int end) override {
        if (playAudio) playAudio(path, start, end);
    }
    void PlayVideo(const CString& path, float start, float end) override {
        if (playVideo) playVideo(path, start, end);
    }
    bool OffersStrokeAnimation() const override { return makeStrokeAnimation != nullptr; }
    void PlayStrokeOrder(const CStrokeChar& strokes, COLORREF done, COLORREF current, COLORREF pending, int speed,
                         int flashes) override {
        if (playStrokeOrder) playStrokeOrder(strokes, done, current, pending, speed, flashes);
    }
    bool EditDrawingLayout(const CString& title, uint8_t& layout) override {
        shownTitle = title;
        return editDrawingLayout && editDrawingLayout(layout);
    }
    bool EditTableLayout(const CString& title, uint8_t& layout, CString& comment) override {
        shownTitle = title;
        return editTableLayout && editTableLayout(layout, comment);
    }

    bool AskSavePath(const SaveDialogKind& kind, const CString& proposedName, CString& chosenPath) override {
        return savePath ? savePath(proposedName, chosenPath)
                        : CForwardingPort::AskSavePath(kind, proposedName, chosenPath);
    }

    std::function<bool(const CString& proposedName, CString& chosenPath)> savePath;
    std::function<bool(const std::vector<uint16_t>&, const std::vector<uint16_t>&, int&, int&)> splitCell;
    std::function<bool(CCellBorders&)> editBorders;
    std::function<bool(UINT, DWORD, DWORD&)> pickColour;
    std::function<bool(POINT, COLORREF, COLORREF&)> pickColourAt;
    std::function<bool(CString*, int)> editLabels;
    CString shownDefaults[4];  // the default labels the last labels dialog offered
    std::function<bool(uint8_t&)> editDrawingLayout;
    std::function<bool(uint8_t&, CString&)> editTableLayout;
    CString shownTitle;  // the caption the last layout dialog was given
    std::function<bool(const CPinyinEntryList&, int&)> chooseReading;
    std::function<bool(int&)> chooseStrokeCharacter;
    std::function<CBoardElement*(CDocElement*)> makeStrokeAnimation;
    std::function<void(const CStrokeChar&, COLORREF, COLORREF, COLORREF, int, int)> playStrokeOrder;
    std::function<void(const CString&, int, int)> playAnimation;
    std::function<void(const CString&, int, int)> playAudio;
    std::function<void(const CString&, float, float)> playVideo;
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
class CPathAnswers : public CScopedPort {
public:
    std::function<bool(const CString& proposedName, CString& chosenPath)> savePath;
    std::function<bool(CString& chosenPath)> openPath;
    // The labels and patterns of the last open dialog asked for, in order.
    std::vector<std::wstring> lastOpenFilter;
    // The folder each save dialog was to start in (empty for the system's choice).
    std::vector<std::wstring> saveFolders;

    bool AskSavePath(const SaveDialogKind& kind, const CString& proposedName, CString& chosenPath) override {
        saveFolders.push_back(kind.initialFolder ? kind.initialFolder : L"");
        return savePath ? savePath(proposedName, chosenPath) : m_inner.AskSavePath(kind, proposedName, chosenPath);
    }
    bool AskOpenPath(const std::vector<const wchar_t*>& filterParts, const wchar_t* title,
                     CString& chosenPath) override {
        lastOpenFilter.assign(filterParts.begin(), filterParts.end());
        return openPath ? openPath(chosenPath) : m_inner.AskOpenPath(filterParts, title, chosenPath);
    }
};

// Answers the model's messages for its lifetime: records each text and its type and answers
// through `answer` when a test sets it, else the next queued button (IDOK when none is
// queued); everything else goes on to the port installed before.
class CBoxAnswers : public CScopedPort {
public:
    std::function<int(const CString& text, UINT type)> answer;

    void Queue(int answer) { m_answers.push_back(answer); }
    int ShowMessage(const CString& text, UINT type) override { return Answer(text, type); }
    int ShowProgramMessage(const CString& text, UINT type) override { return Answer(text, type); }

    std::vector<CString> shown;
    std::vector<UINT> types;

private:
    int Answer(const CString& text, UINT type) {
        shown.push_back(text);
        types.push_back(type);
        if (answer) return answer(text, type);
        if (m_answers.empty()) return IDOK;
        int answer = m_answers.front();
        m_answers.erase(m_answers.begin());
        return answer;
    }
    std::vector<int> m_answers;
};

// A clipboard of the test's own for its lifetime: the model's clipboard calls reach it
// instead of the system's. One session at a time; the handles it takes are freed with it.
class CFakeClipboard : public CScopedPort {
public:
    ~CFakeClipboard() override {
        for (auto& [format, handle] : data) ::GlobalFree(handle);
    }
    bool OpenClipboard(HWND) override {
        if (refuseOpen || open) return false;
        open = true;
        return true;
    }
    void CloseClipboard() override { open = false; }
    bool EmptyClipboard() override {
        if (!open) return false;
        for (auto& [format, handle] : data) ::GlobalFree(handle);
        data.clear();
        return true;
    }
    bool IsClipboardFormatAvailable(UINT format) override { return data.count(format) != 0; }
    HANDLE GetClipboardData(UINT format) override {
        auto it = data.find(format);
        return open && it != data.end() ? it->second : nullptr;
    }
    bool SetClipboardData(UINT format, HANDLE handle) override {
        if (!open) return false;
        if (data.count(format)) ::GlobalFree(data[format]);
        data[format] = handle;
        return true;
    }

    bool refuseOpen = false;  // another program holds the clipboard
    bool open = false;
    std::map<UINT, HANDLE> data;
};
