// CKvoPLocaleSwitch: while it lives, the C run-time locale (all categories) is the user's
// language and country ("English_United States" and the like), so that month and day names
// formatted with "%a", "%b" and "%B" follow the user. The locale it found is restored when it
// goes. When the run time does not know the name the locale stays as it was.
#pragma once
#include <string>

class CKvoPLocaleSwitch {
public:
    CKvoPLocaleSwitch();
    ~CKvoPLocaleSwitch();
    CKvoPLocaleSwitch(const CKvoPLocaleSwitch&) = delete;
    CKvoPLocaleSwitch& operator=(const CKvoPLocaleSwitch&) = delete;

private:
    std::string m_strSaved;
    bool m_bSaved = false;
};
