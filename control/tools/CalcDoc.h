// The calculator's own document: its input line and its result line.
#pragma once
#include "control/document/QivDoc.h"

class CCalcMain;
class CCalcInputRow;
class CCalcResultRow;

class CCalcDoc : public CQivDoc {
    DECLARE_DYNCREATE(CCalcDoc)
public:
    CCalcDoc() = default;
    ~CCalcDoc() override;

    bool IsCalcDoc() const override { return true; }
    // Makes both lines, 100 x 100 twips until the panes give them their size.
    void CreateRows(CCalcMain* frame);
    CCalcInputRow* GetInputRow() const { return m_pInput; }
    CCalcResultRow* GetResultRow() const { return m_pResult; }

private:
    CCalcInputRow* m_pInput = nullptr;
    CCalcResultRow* m_pResult = nullptr;
};
