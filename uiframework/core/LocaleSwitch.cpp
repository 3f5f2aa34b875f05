/*
 * Switches the C run-time locale to a name built from the user's language and country for the
 * object's lifetime, and restores the saved name when the object is destroyed.
 */
#include "uiframework/core/LocaleSwitch.h"
#include <windows.h>
#include <clocale>

CKvoPLocaleSwitch::CKvoPLocaleSwitch() {
    // The returned string may be overwritten by the next setlocale call, so it is copied.
    if (const char* current = ::setlocale(LC_ALL, nullptr)) {
        m_strSaved = current;
        m_bSaved = true;
    }
    char language[128] = {};
    char country[128] = {};
    if (!::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, language, (int)sizeof language) ||
        !::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SENGCOUNTRY, country, (int)sizeof country))
        return;
    const std::string name = std::string(language) + "_" + country;
    ::setlocale(LC_ALL, name.c_str());
}

CKvoPLocaleSwitch::~CKvoPLocaleSwitch() {
    if (m_bSaved) ::setlocale(LC_ALL, m_strSaved.c_str());
}
