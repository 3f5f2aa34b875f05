// The formula layout dialogs: the shape of a matrix (template 718), of a column
// calculation (715), of a brace group (720), of a one-to-many map by columns (716) and of
// a two-set diagram (719). Each list's item index maps to a count by a fixed offset; the
// caller reads the public members after IDOK, and Cancel leaves nothing to read.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <cstdint>
#include "control/widgets/DrawExtButton.h"
#include "control/widgets/DrawExtDialog.h"

// What the five dialogs share: OK and Cancel drawn as the control's buttons, the lists
// opened on their first items, and the selected index of a list.
class CFormulaLayoutDlg : public CDrawExtDialog {
public:
    using CDrawExtDialog::CDrawExtDialog;

protected:
    BOOL OnInitDialog() override;
    // The list's selected index, 0 when none is selected.
    int Selected(int list) const;
    void Select(int list, int index);

private:
    CDrawExtButton2 m_btnOK, m_btnCancel;
};

// "Insert Matrix": rows 2-10, columns 1-10, the column alignment (0 left, 1 centre,
// 2 right), the same-width flag and the bracket kind (0 none, 6 bars, 2 square brackets,
// 3 parentheses).
class CInsertMatrixDlg : public CFormulaLayoutDlg {
public:
    explicit CInsertMatrixDlg(CWnd* pParent = nullptr);

    uint16_t m_bracket = 0;
    uint16_t m_rows = 2;
    uint16_t m_columns = 1;
    uint16_t m_alignment = 0;
    int32_t m_sameWidth = 0;

protected:
    BOOL OnInitDialog() override;
    void OnRows();
    void OnColumns();
    void OnSameWidth();
    void OnAlignment(UINT nID);
    void OnBracket(UINT nID);

    DECLARE_MESSAGE_MAP()
};

// "Mathematic function": 2-12 lines and a rule under each flagged line. Lines from the
// count on are disabled but keep their flags.
class CMathFunctionDlg : public CFormulaLayoutDlg {
public:
    static constexpr int kLines = 12;
    explicit CMathFunctionDlg(CWnd* pParent = nullptr);

    int32_t m_lineCount = 3;
    uint8_t m_ruleFlags[kLines] = {};

protected:
    BOOL OnInitDialog() override;
    void OnLines();
    void OnRule(UINT nID);
    void OnLineButton(UINT nID);

    DECLARE_MESSAGE_MAP()

private:
    void Refresh();
    void ShowRule(int line);
};

// The dialogs whose kinds are picture buttons: each button drawn sunken while its kind is
// the chosen one, raised otherwise, with its picture centred.
class CPictureChoiceDlg : public CFormulaLayoutDlg {
public:
    using CFormulaLayoutDlg::CFormulaLayoutDlg;
    ~CPictureChoiceDlg() override;

protected:
    // The picture list of button id (null: none) and its image; the chosen state.
    virtual HIMAGELIST PictureOf(int id, int& image) = 0;
    virtual bool IsChosen(int id) const = 0;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT item);
    HIMAGELIST Keep(HIMAGELIST list);

    DECLARE_MESSAGE_MAP()

private:
    HIMAGELIST m_lists[3] = {};
};

// "Insert One-Multiple Mapping(Row)": rows 2-10 and the connector kinds 0-5 of the left
// and the right side, never both none.
class CRowMappingDlg : public CPictureChoiceDlg {
public:
    explicit CRowMappingDlg(CWnd* pParent = nullptr);

    int32_t m_leftKind = 1;
    int32_t m_rightKind = 0;
    int32_t m_rows = 2;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnKind(UINT nID);
    HIMAGELIST PictureOf(int id, int& image) override;
    bool IsChosen(int id) const override;

    DECLARE_MESSAGE_MAP()

private:
    HIMAGELIST m_strip = nullptr, m_leftNone = nullptr, m_rightNone = nullptr;
};

// "Insert One to Multiple Mapping(Column)": 2-10 columns, the connection (0-3 above as
// upper kinds 2-5, 4-7 below as lower kinds 2-5) and the "Rect Box" frame flag.
class CColumnMappingDlg : public CPictureChoiceDlg {
public:
    explicit CColumnMappingDlg(CWnd* pParent = nullptr);

    int32_t m_rectBox = 0;
    int32_t m_connection = 0;
    int32_t m_columns = 2;
    int32_t m_upperKind = 2;
    int32_t m_lowerKind = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnConnection(UINT nID);
    HIMAGELIST PictureOf(int id, int& image) override;
    bool IsChosen(int id) const override;

    DECLARE_MESSAGE_MAP()

private:
    HIMAGELIST m_strip = nullptr;
};

// "Insert Multiple-Multiple Mapping": 2-10 elements in the first line and 0-10 in the
// second (0: one set).
class CMultiMappingDlg : public CFormulaLayoutDlg {
public:
    explicit CMultiMappingDlg(CWnd* pParent = nullptr);

    int32_t m_firstColumns = 2;
    int32_t m_secondColumns = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
