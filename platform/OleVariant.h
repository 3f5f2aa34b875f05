// COleVariant: an owned VARIANT, and COleException, the COM error the framework raises when
// a variant operation fails.
//
// Archives hold a variant as its 16-bit type followed by the value: 2 bytes for VT_I2 and
// VT_BOOL, 4 for VT_I4, VT_R4 and VT_ERROR, 8 for VT_R8, VT_DATE and VT_CY, 1 for VT_UI1,
// 16 for VT_DECIMAL, the archive's string form for VT_BSTR, nothing for VT_EMPTY and VT_NULL.
// Other types cannot be stored; reading one throws CArchiveException badSchema.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include "platform/Exceptions.h"
#include "platform/OleDateTime.h"
#include "platform/String.h"

class CArchive;

class COleException : public CException {
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(SCODE sc) : m_sc(sc) {}
    SCODE m_sc;

protected:
    CString Message() const override;
};

[[noreturn]] void AfxThrowOleException(SCODE sc);

class COleVariant : public tagVARIANT {
public:
    COleVariant() { VariantInit(this); }
    ~COleVariant() { VariantClear(this); }
    COleVariant(const COleVariant& other) : COleVariant() { *this = other; }
    COleVariant& operator=(const COleVariant& other);

    // VT_DATE, VT_R8, VT_BSTR; a long is VT_I4, or with VT_BOOL a boolean stored as -1 or 0.
    COleVariant(const COleDateTime& date);
    COleVariant(double value);
    COleVariant(LPCWSTR text);
    COleVariant(long value, VARTYPE type = VT_I4);

    // Changes the type in place (or takes source changed to the type); a refused change
    // throws COleException with the system's result code.
    void ChangeType(VARTYPE type, const VARIANT* source = nullptr);
    void Clear();

    // Equal types and values: empty and null equal their own kind; integers, reals and dates
    // compare numerically by type, strings by byte length and bytes, interfaces by identity.
    // Other types throw COleException E_INVALIDARG.
    bool operator==(const VARIANT& other) const;
    bool operator!=(const VARIANT& other) const { return !(*this == other); }
};

CArchive& operator<<(CArchive& ar, const COleVariant& value);
CArchive& operator>>(CArchive& ar, COleVariant& value);
