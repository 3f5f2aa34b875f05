// Resource ids of the control file's own registration resources (Tavlix50.rc).
#pragma once

#define IDS_TAVLIX50_CTRL_TYPE 1   // type name of the control class
#define IDS_TAVLIX50_PPG_TYPE 2    // type name of the property page class
#define IDB_TAVLIX50_TOOLBOX 1     // 16 x 15 toolbox bitmap
#define IDD_PROPPAGE_TAVLIX50 200  // the property page's template
#define IDS_PROPPAGE_TAVLIX50_CAPTION 200
#define IDC_PROPPAGE_TAVLIX50_TEXT 201
