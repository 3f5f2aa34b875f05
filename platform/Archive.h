// CArchive: typed, buffered reading or writing of a CFile.
//
// Numbers are little-endian with no padding. Strings are written in the wide form: the
// byte 0xFF, the word 0xFFFE, the length in UTF-16 units (a byte below 0xFF; else 0xFF and
// a word below 0xFFFE; else 0xFF, the word 0xFFFF and a 32-bit length), then the units
// without a terminator. Reading also accepts the narrow form (the same length encoding
// without the 0xFFFE mark, then one ANSI byte per character).
//
// Objects are written as a class record (word 0xFFFF, word schema, word name length, the
// ASCII class name) the first time their class occurs, or as a class reference word
// 0x8000 | index afterwards; an object written twice is written the second time as a
// reference word holding its index. Indexes count classes and objects together from 1;
// the word 0x7FFF announces a 32-bit index (with 0x80000000 set for a class).
//
// Every typed read (>>, ReadObject, ReadClass, ReadCount) that finds the data short
// throws CArchiveException endOfFile; damaged records throw CArchiveException with a
// cause. The raw Read returns what is there.
#pragma once
#include <windows.h>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>
#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/String.h"

class CFile;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
    // A storing archive that was neither closed nor aborted is flushed here, errors ignored.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return (m_nMode & load) != 0; }
    bool IsStoring() const { return (m_nMode & load) == 0; }
    CFile* GetFile() const { return m_pFile; }
    // Loading: the bytes not yet read, buffered ones and what the file still holds after
    // them; the reading position does not move. Storing, or without a file: 0.
    ULONGLONG GetBytesLeft() const;

    // Storing: writes the buffer to the file. Loading: moves the file back to the first
    // byte not yet consumed, so the file can be read on from there.
    void Flush();
    // Flushes and detaches from the file (which stays open).
    void Close();
    // Detaches without writing what is buffered; never throws.
    void Abort();

    // Returns the number of bytes read, less than count at the end of the data.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);

    // Text lines as UTF-16 code units. WriteString writes the text only (no line end);
    // ReadString reads up to a line feed, drops it and a carriage return before it, and
    // returns FALSE when no character was left.
    void WriteString(LPCWSTR text);
    BOOL ReadString(CString& line);

    CArchive& operator<<(BYTE v) { return WriteRaw(v); }
    CArchive& operator<<(char v) { return WriteRaw(v); }
    CArchive& operator<<(signed char v) { return WriteRaw(v); }
    CArchive& operator<<(bool v) { return WriteRaw((BYTE)(v ? 1 : 0)); }
    CArchive& operator<<(WORD v) { return WriteRaw(v); }
    CArchive& operator<<(short v) { return WriteRaw(v); }
    CArchive& operator<<(wchar_t v) { return WriteRaw((WORD)v); }
    CArchive& operator<<(int v) { return WriteRaw((INT32)v); }
    CArchive& operator<<(unsigned int v) { return WriteRaw((UINT32)v); }
    CArchive& operator<<(LONG v) { return WriteRaw((INT32)v); }
    CArchive& operator<<(DWORD v) { return WriteRaw((UINT32)v); }
    CArchive& operator<<(LONGLONG v) { return WriteRaw(v); }
    CArchive& operator<<(ULONGLONG v) { return WriteRaw(v); }
    CArchive& operator<<(float v) { return WriteRaw(v); }
    CArchive& operator<<(double v) { return WriteRaw(v); }
    CArchive& operator<<(const CString& s);
    CArchive& operator<<(const wchar_t* s) { return *this << CString(s); }
    CArchive& operator<<(const CObject* object) {
        WriteObject(object);
        return *this;
    }
    // A plain pointer would otherwise be written as a bool.
    CArchive& operator<<(const void*) = delete;
    CArchive& operator<<(const char*) = delete;

    CArchive& operator>>(BYTE& v) { return ReadRaw(v); }
    CArchive& operator>>(char& v) { return ReadRaw(v); }
    CArchive& operator>>(signed char& v) { return ReadRaw(v); }
    CArchive& operator>>(bool& v);
    CArchive& operator>>(WORD& v) { return ReadRaw(v); }
    CArchive& operator>>(short& v) { return ReadRaw(v); }
    CArchive& operator>>(wchar_t& v) {
        WORD w;
        ReadRaw(w);
        v = (wchar_t)w;
        return *this;
    }
    CArchive& operator>>(int& v) {
        INT32 x;
        ReadRaw(x);
        v = x;
        return *this;
    }
    CArchive& operator>>(unsigned int& v) {
        UINT32 x;
        ReadRaw(x);
        v = x;
        return *this;
    }
    CArchive& operator>>(LONG& v) {
        INT32 x;
        ReadRaw(x);
        v = x;
        return *this;
    }
    CArchive& operator>>(DWORD& v) {
        UINT32 x;
        ReadRaw(x);
        v = x;
        return *this;
    }
    CArchive& operator>>(LONGLONG& v) { return ReadRaw(v); }
    CArchive& operator>>(ULONGLONG& v) { return ReadRaw(v); }
    CArchive& operator>>(float& v) { return ReadRaw(v); }
    CArchive& operator>>(double& v) { return ReadRaw(v); }
    CArchive& operator>>(CString& s);
    CArchive& operator>>(CObject*& object) {
        object = ReadObject(nullptr);
        return *this;
    }

    // Element counts of collections: a word, or 0xFFFF and a 32-bit count.
    void WriteCount(DWORD count);
    DWORD ReadCount();

    // Writes the object's class record or reference and then its Serialize; null is the
    // word 0. The class must be serialisable (CArchiveException badClass otherwise).
    void WriteObject(const CObject* object);
    // Reads what WriteObject wrote and creates the object by its class; the object must be
    // of `requested` (when given) or CArchiveException badClass is thrown. An object that
    // fails in its Serialize is deleted before the exception passes on.
    CObject* ReadObject(const CRuntimeClass* requested);

    void WriteClass(const CRuntimeClass* cls);
    // Reads a class record or class reference; the schema read goes to *schema when given.
    // An object reference here is CArchiveException badIndex unless objectTag receives it
    // (then the result is null).
    CRuntimeClass* ReadClass(const CRuntimeClass* requested = nullptr, UINT* schema = nullptr,
                             DWORD* objectTag = nullptr);
    // WriteClass when storing, ReadClass when loading (setting the object schema).
    void SerializeClass(const CRuntimeClass* cls);
    // The schema of the object being read (its Serialize asks); (UINT)-1 once asked.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT schema) { m_nObjectSchema = schema; }

private:
    // The fields of records are written and read through these; a value that fits in the
    // buffer is copied there at once, anything else takes the checked way.
    template <class T>
    CArchive& WriteRaw(T v) {
        if (IsStoring() && m_pFile && !m_bClosed && sizeof v <= m_buffer.size() - m_nCur) {
            memcpy(m_buffer.data() + m_nCur, &v, sizeof v);
            m_nCur += sizeof v;
            return *this;
        }
        Write(&v, sizeof v);
        return *this;
    }
    template <class T>
    CArchive& ReadRaw(T& v) {
        if (!IsStoring() && m_pFile && !m_bClosed && sizeof v <= m_nMax - m_nCur) {
            memcpy(&v, m_buffer.data() + m_nCur, sizeof v);
            m_nCur += sizeof v;
            return *this;
        }
        ReadExact(&v, sizeof v);
        return *this;
    }
    void ReadExact(void* buffer, UINT count);
    void FillBuffer();
    void FlushStoreBuffer();
    DWORD ReadStringLength(bool& wide);
    void ReadStringBody(CString& s);
    [[noreturn]] void Throw(int cause) const;
    void CheckMode(bool wantLoading) const;

    struct LoadEntry {
        CRuntimeClass* cls;  // a class entry when set
        UINT schema;
        CObject* object;
    };

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    UINT m_nCur = 0;  // next byte to read, or bytes waiting to be written
    UINT m_nMax = 0;  // bytes in the buffer when loading
    bool m_bAtEof = false;
    bool m_bClosed = false;
    UINT m_nObjectSchema = (UINT)-1;
    std::unordered_map<const void*, DWORD> m_storeMap;
    DWORD m_nStoreCount = 1;
    std::vector<LoadEntry> m_loadArray{LoadEntry{nullptr, 0, nullptr}};
};
