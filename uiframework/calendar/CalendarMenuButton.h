// CKvoPCalendarMenuButton: a toolbar or menu button that carries a date and drops down a month
// calendar (CCalendarPopup) instead of a menu. A date picked there goes to the button, which
// runs its command. All calendar buttons of one command share their date, calendar bars of the
// command follow it, and a process-wide table keeps the last date chosen for each command id.
//
// Its record (Serialize) follows the menu button's: three layout numbers and a flag, 32-bit
// each, which nothing in the framework reads. The date itself is not stored: a loaded button
// takes the date of another calendar button of its command.
#pragma once
#include <windows.h>
#include <map>
#include "platform/OleDateTime.h"
#include "uiframework/calendar/CalendarBar.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/ToolbarMenuButton.h"

class CKvoPCalendarMenuButton : public CKvoPToolbarMenuButton {
    DECLARE_SERIAL(CKvoPCalendarMenuButton)
public:
    CKvoPCalendarMenuButton();
    CKvoPCalendarMenuButton(UINT uiCmdID, LPCWSTR lpszText);
    ~CKvoPCalendarMenuButton() override;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CKvoPToolbarButton& src) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    CKvoPPopupMenu* CreatePopupMenu() override;
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }

    // Stores the date and records it for the command; with bNotify every other calendar button
    // of the command takes it and every calendar bar of the command shows it.
    virtual void SetDate(const COleDateTime& date, BOOL bNotify = TRUE);
    const COleDateTime& GetDate() const { return m_Date; }

    // The last date chosen for a command; an invalid date when none was.
    static COleDateTime GetDateByCmdID(UINT uiCmdID);
    static void SetDateByCmdID(UINT uiCmdID, const COleDateTime& date);

    // --- fields, in the order of the data model
    COleDateTime m_Date;
    int m_nLayout[3] = {-1, -1, -1};
    int m_nLayoutFlag = 0;

protected:
    static std::map<UINT, COleDateTime>& DatesByID();
};

// The popup of a calendar menu button: a popup menu window whose only content is a calendar
// bar (single selection, no week numbers). It can be torn off into a standing calendar bar.
class CCalendarPopup : public CKvoPPopupMenu {
    DECLARE_DYNAMIC(CCalendarPopup)
public:
    CCalendarPopup(const COleDateTime& date, UINT uiCommandID);
    ~CCalendarPopup() override;

    BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = TRUE, BOOL bOwnMessage = FALSE) override;
    CKvoPPopupMenuBar* GetMenuBar() override { return &m_wndCalendarBar; }
    CKvoPCalendarBar* GetCalendarBar() { return &m_wndCalendarBar; }
    CKvoPToolBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCWSTR lpszName) override;

    // --- fields
    CKvoPCalendarBar m_wndCalendarBar;
    BOOL m_bEnabledInCustomizeMode = FALSE;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};
