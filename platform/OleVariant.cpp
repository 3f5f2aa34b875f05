/*
 * Wraps VARIANT with ownership. Every constructor starts from VariantInit, so the destructor's
 * VariantClear always has a valid variant; copies go through VariantCopy; failed COM variant calls
 * are raised as COleException. The archive operators write a type word and then the value, and
 * read back through a temporary.
 */
#include "platform/OleVariant.h"
#include <cstring>
#include "platform/Archive.h"

IMPLEMENT_DYNAMIC(COleException, CException)

CString COleException::Message() const {
    CString text;
    text.Format(L"An OLE operation failed (0x%08X).", (unsigned)m_sc);
    return text;
}

void AfxThrowOleException(SCODE sc) {
    // Throws a pointer to a newly allocated exception, so handlers receive that pointer.
    throw new COleException(sc);
}

namespace {
void Check(HRESULT hr) {
    if (FAILED(hr)) AfxThrowOleException(hr);
}
}  // namespace

COleVariant& COleVariant::operator=(const COleVariant& other) {
    // VariantCopy clears the destination first, so copying a variant onto itself would free the
    // value being copied; the self check skips that.
    if (this != &other) Check(VariantCopy(this, const_cast<COleVariant*>(&other)));
    return *this;
}

COleVariant::COleVariant(const COleDateTime& date) : COleVariant() {
    vt = VT_DATE;
    this->date = date.m_dt;
}

COleVariant::COleVariant(double value) : COleVariant() {
    vt = VT_R8;
    dblVal = value;
}

COleVariant::COleVariant(LPCWSTR text) : COleVariant() {
    // A null text becomes an empty string. vt is set only after the allocation succeeds, so a
    // throw leaves an empty variant for the destructor.
    bstrVal = SysAllocString(text ? text : L"");
    if (!bstrVal) AfxThrowOleException(E_OUTOFMEMORY);
    vt = VT_BSTR;
}

COleVariant::COleVariant(long value, VARTYPE type) : COleVariant() {
    if (type == VT_BOOL) {
        vt = VT_BOOL;
        // Any nonzero value becomes VARIANT_TRUE (-1); for example, 5 gives -1.
        boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        vt = VT_I4;
        lVal = value;
    }
}

void COleVariant::ChangeType(VARTYPE type, const VARIANT* source) {
    if (!source) source = this;
    // Converting in place to the type already held does nothing; with another source, the current
    // value is replaced by the converted copy.
    if (source == this && vt == type) return;
    Check(VariantChangeType(this, const_cast<VARIANT*>(source), 0, type));
}

void COleVariant::Clear() {
    Check(VariantClear(this));
}

bool COleVariant::operator==(const VARIANT& other) const {
    if (vt != other.vt) return false;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_I2:
    // boolVal and iVal share the same 16 bits, so booleans compare through iVal.
    case VT_BOOL: return iVal == other.iVal;
    case VT_I4:
    case VT_ERROR: return lVal == other.lVal;
    case VT_R4: return fltVal == other.fltVal;
    case VT_R8: return dblVal == other.dblVal;
    case VT_DATE: return date == other.date;
    case VT_CY: return cyVal.int64 == other.cyVal.int64;
    case VT_BSTR: {
        UINT a = SysStringByteLen(bstrVal), b = SysStringByteLen(other.bstrVal);
        // A null string has byte length 0, so null and empty strings compare equal.
        return a == b && (a == 0 || memcmp(bstrVal, other.bstrVal, a) == 0);
    }
    case VT_UNKNOWN:
    case VT_DISPATCH: return punkVal == other.punkVal;
    case VT_DECIMAL: return memcmp(&decVal, &other.decVal, sizeof decVal) == 0;
    case VT_UI1: return bVal == other.bVal;
    default: AfxThrowOleException(E_INVALIDARG);
    }
}

CArchive& operator<<(CArchive& ar, const COleVariant& value) {
    ar << (WORD)value.vt;
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL: break;
    case VT_I2:
    case VT_BOOL: ar << (short)value.iVal; break;
    case VT_I4:
    case VT_ERROR: ar << (LONG)value.lVal; break;
    case VT_R4: ar << value.fltVal; break;
    case VT_R8: ar << value.dblVal; break;
    case VT_DATE: ar << value.date; break;
    case VT_CY: ar << (LONGLONG)value.cyVal.int64; break;
    case VT_UI1: ar << value.bVal; break;
    case VT_DECIMAL: ar.Write(&value.decVal, sizeof value.decVal); break;
    case VT_BSTR: ar << CString(value.bstrVal ? value.bstrVal : L""); break;
    default: AfxThrowArchiveException(CArchiveException::badSchema);
    }
    return ar;
}

CArchive& operator>>(CArchive& ar, COleVariant& value) {
    // The target is cleared first, so a read that throws leaves it empty rather than half-written.
    value.Clear();
    WORD type;
    ar >> type;
    COleVariant read;
    switch (type) {
    case VT_EMPTY:
    case VT_NULL: break;
    case VT_I2:
    case VT_BOOL: ar >> read.iVal; break;
    case VT_I4:
    case VT_ERROR: {
        LONG v;
        ar >> v;
        read.lVal = v;
        break;
    }
    case VT_R4: ar >> read.fltVal; break;
    case VT_R8: ar >> read.dblVal; break;
    case VT_DATE: ar >> read.date; break;
    case VT_CY: {
        LONGLONG v;
        ar >> v;
        read.cyVal.int64 = v;
        break;
    }
    case VT_UI1: ar >> read.bVal; break;
    case VT_DECIMAL: {
        DECIMAL d;
        if (ar.Read(&d, sizeof d) != sizeof d) AfxThrowArchiveException(CArchiveException::endOfFile);
        read.decVal = d;
        break;
    }
    case VT_BSTR: {
        CString text;
        ar >> text;
        read.bstrVal = SysAllocStringLen(text.GetString(), (UINT)text.GetLength());
        if (!read.bstrVal) AfxThrowOleException(E_OUTOFMEMORY);
        break;
    }
    default: AfxThrowArchiveException(CArchiveException::badSchema);
    }
    // The decimal's own field overlays the type word; the type is set last.
    read.vt = type;
    // The assignment deep-copies the finished value; read frees its own copy when it goes out of
    // scope.
    value = read;
    return ar;
}
