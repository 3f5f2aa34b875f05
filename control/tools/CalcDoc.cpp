/*
 * Owns the calculator's input and result rows and deletes both when the document goes.
 */
#include "control/tools/CalcDoc.h"

#include "control/tools/CalcInputRow.h"
#include "control/tools/CalcResultRow.h"

IMPLEMENT_DYNCREATE(CCalcDoc, CQivDoc)

namespace {

constexpr int kInitialSize = 100;

}  // namespace

CCalcDoc::~CCalcDoc() {
    delete m_pInput;
    delete m_pResult;
}

// Deleting the old rows first lets a second call replace them without leaking the earlier pair.
void CCalcDoc::CreateRows(CCalcMain* frame) {
    delete m_pInput;
    delete m_pResult;
    m_pInput = new CCalcInputRow(frame, this, kInitialSize, kInitialSize);
    m_pResult = new CCalcResultRow(frame, this, kInitialSize, kInitialSize);
}
