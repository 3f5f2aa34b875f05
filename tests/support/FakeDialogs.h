// Stand-ins for the control's dialogs: each answers through a function a test sets, and
// as cancelled without one. CScopedDialogs makes them the dialogs the model opens for its
// lifetime.
#pragma once
#include <functional>
#include <vector>
#include "control/ControlDialogs.h"
#include "control/base/TableValues.h"

class CFakeDialogs : public CControlDialogs {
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
    bool EditShapeLabels(CString labels[4], int count) override { return editLabels && editLabels(labels, count); }
    bool ChooseStrokeCharacter(int& index) override { return chooseStrokeCharacter && chooseStrokeCharacter(index); }
    CBoardElement* MakeStrokeCharacter(CQivDoc*, CDocElement* parent, int index) override {
        return makeStrokeCharacter ? makeStrokeCharacter(parent, index) : nullptr;
    }
    CBoardElement* MakeStrokeAnimation(CQivDoc*, CDocElement* parent) override {
        return makeStrokeAnimation ? makeStrokeAnimation(parent) : nullptr;
    }

    std::function<bool(const std::vector<uint16_t>&, const std::vector<uint16_t>&, int&, int&)> splitCell;
    std::function<bool(CCellBorders&)> editBorders;
    std::function<bool(UINT, DWORD, DWORD&)> pickColour;
    std::function<bool(POINT, COLORREF, COLORREF&)> pickPenColour;
    std::function<bool(CString*, int)> editLabels;
    std::function<bool(int&)> chooseStrokeCharacter;
    std::function<CBoardElement*(CDocElement*, int)> makeStrokeCharacter;
    std::function<CBoardElement*(CDocElement*)> makeStrokeAnimation;
};

class CScopedDialogs {
public:
    explicit CScopedDialogs(CControlDialogs& dialogs) { SetControlDialogs(&dialogs); }
    ~CScopedDialogs() { SetControlDialogs(nullptr); }
    CScopedDialogs(const CScopedDialogs&) = delete;
    CScopedDialogs& operator=(const CScopedDialogs&) = delete;
};
