/*
 * Builds the control's property page from its dialog template and caption resource ids.
 */
#include "control/shell/Tavlix50PropPage.h"

#include "control/shell/Tavlix50Res.h"

IMPLEMENT_DYNCREATE(CTavlix50PropPage, COlePropertyPage)

CTavlix50PropPage::CTavlix50PropPage() : COlePropertyPage(IDD_PROPPAGE_TAVLIX50, IDS_PROPPAGE_TAVLIX50_CAPTION) {}
