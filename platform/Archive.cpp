/*
 * Buffers a CArchive's reads and writes over a CFile, and encodes strings, counts, classes and
 * object graphs on top of them. m_buffer serves both directions: m_nCur is the next byte, and when
 * loading m_nMax ends the valid bytes. Flush pushes stored bytes to the file, or seeks the file
 * back over bytes loaded but not consumed. Classes and objects share one numbering (m_storeMap
 * when storing, m_loadArray when loading), so a repeat is written as a short tag. A reader must
 * therefore consume records in the same order the writer produced them.
 */
#include "platform/Archive.h"
#include "platform/File.h"
#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Tag words: 0 is a null object, kNewClassTag begins a class record, and kClassTag's bit marks a
// class reference. kBigObjectTag announces a DWORD tag, in which kBigClassTag's bit marks a class.
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;
// Class names are read into a stack array of this size, so a name must be 1 to 63 bytes long to
// leave room for the terminator.
constexpr WORD kMaxClassNameLength = 64;

constexpr BYTE kStringEscape = 0xFF;
constexpr WORD kWideMark = 0xFFFE;
constexpr WORD kLongLength = 0xFFFF;

// Strings and other long runs are read in pieces, so that a damaged length costs no more
// memory than the data that is really there.
constexpr UINT kReadChunk = 64 * 1024;

}  // namespace

// The buffer is at least 128 bytes, and the last parameter is unused.
CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void*)
    : m_pFile(file), m_nMode(mode), m_buffer(bufferSize >= 128 ? bufferSize : 128) {}

CArchive::~CArchive() {
    if (m_bClosed || !m_pFile) return;
    // Exceptions from Flush are swallowed so that destruction never throws. Call Close to see
    // write errors.
    if (IsStoring() && (m_nMode & bNoFlushOnDelete)) return;
    try {
        Flush();
    } catch (CException* e) {
        e->Delete();
    }
}

void CArchive::Throw(int cause) const {
    CString name = m_pFile ? m_pFile->GetFilePath() : CString();
    AfxThrowArchiveException(cause, name.IsEmpty() ? nullptr : name.GetString());
}

void CArchive::CheckMode(bool wantLoading) const {
    // A closed archive throws genericException. A storing archive asked to read throws writeOnly,
    // and a loading archive asked to write throws readOnly.
    if (!m_pFile || m_bClosed) Throw(CArchiveException::genericException);
    if (wantLoading && !IsLoading()) Throw(CArchiveException::writeOnly);
    if (!wantLoading && IsLoading()) Throw(CArchiveException::readOnly);
}

void CArchive::FlushStoreBuffer() {
    if (m_nCur) {
        UINT n = m_nCur;
        // m_nCur is reset before writing, so if CFile::Write throws, the buffered bytes are
        // dropped instead of being written again by a later flush.
        m_nCur = 0;
        m_pFile->Write(m_buffer.data(), n);
    }
}

ULONGLONG CArchive::GetBytesLeft() const {
    if (!m_pFile || m_bClosed || IsStoring()) return 0;
    const ULONGLONG length = m_pFile->GetLength();
    const ULONGLONG position = m_pFile->GetPosition();
    // Example: file length 1000, position 600 and 50 unread buffered bytes give 450.
    return (ULONGLONG)(m_nMax - m_nCur) + (length > position ? length - position : 0);
}

void CArchive::Flush() {
    if (!m_pFile || m_bClosed) return;
    if (IsStoring()) {
        FlushStoreBuffer();
    } else {
        // The file runs ahead of the archive by the unread bytes. Example: 100 bytes buffered with
        // 30 consumed seeks back 70, so the file continues exactly where the archive stopped.
        // m_bAtEof is also cleared, so later reads try the file again.
        UINT unread = m_nMax - m_nCur;
        m_nCur = m_nMax = 0;
        m_bAtEof = false;
        if (unread) m_pFile->Seek(-(LONGLONG)unread, CFile::current);
    }
}

void CArchive::Close() {
    Flush();
    // After Close every read or write throws through CheckMode, and the destructor does nothing.
    m_bClosed = true;
    m_pFile = nullptr;
}

void CArchive::Abort() {
    // Buffered bytes are discarded without being written and without a seek back.
    m_nCur = m_nMax = 0;
    m_bClosed = true;
    m_pFile = nullptr;
}

void CArchive::FillBuffer() {
    UINT left = m_nMax - m_nCur;
    // Unconsumed bytes move to the front, and the file fills the rest. Example: 128-byte buffer
    // with 20 bytes left reads at most 108 more. A read of 0 bytes sets m_bAtEof.
    if (left && m_nCur) memmove(m_buffer.data(), m_buffer.data() + m_nCur, left);
    m_nCur = 0;
    m_nMax = left;
    UINT got = m_pFile->Read(m_buffer.data() + left, (UINT)m_buffer.size() - left);
    if (got == 0) m_bAtEof = true;
    m_nMax += got;
}

UINT CArchive::Read(void* buffer, UINT count) {
    CheckMode(true);
    BYTE* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        if (m_nCur < m_nMax) {
            UINT n = std::min(count - done, m_nMax - m_nCur);
            memcpy(out + done, m_buffer.data() + m_nCur, n);
            m_nCur += n;
            done += n;
            continue;
        }
        if (m_bAtEof) break;
        // A remainder at least as large as the buffer is read straight into the caller's memory. A
        // smaller one goes through FillBuffer.
        if (count - done >= m_buffer.size()) {
            UINT got = m_pFile->Read(out + done, count - done);
            if (got == 0) m_bAtEof = true;
            done += got;
        } else {
            FillBuffer();
        }
    }
    // Fewer than count bytes come back only when the end of the data was reached. m_bAtEof stays
    // set until Flush.
    return done;
}

void CArchive::ReadExact(void* buffer, UINT count) {
    // Bytes already consumed by the short read stay consumed.
    if (Read(buffer, count) != count) Throw(CArchiveException::endOfFile);
}

void CArchive::Write(const void* buffer, UINT count) {
    CheckMode(false);
    const BYTE* in = static_cast<const BYTE*>(buffer);
    // Example: with a 128-byte buffer holding 100 bytes, writing 40 flushes the 100 and copies the
    // 40. Writing 200 flushes and sends the 200 directly.
    if (count > m_buffer.size() - m_nCur) {
        FlushStoreBuffer();
        if (count >= m_buffer.size()) {
            m_pFile->Write(in, count);
            return;
        }
    }
    memcpy(m_buffer.data() + m_nCur, in, count);
    m_nCur += count;
}

void CArchive::WriteString(LPCWSTR text) {
    // UTF-16 units are written with no terminator and no line break. A null text writes nothing.
    if (text) Write(text, (UINT)(wcslen(text) * sizeof(wchar_t)));
}

BOOL CArchive::ReadString(CString& line) {
    std::wstring text;
    bool any = false;
    WORD unit;
    // Units are read as 2 bytes each, up to and including '\n'. A final single byte ends the loop
    // and is lost. One '\r' before the newline is dropped, so "\r\n" gives an empty line and TRUE;
    // FALSE means no unit was left.
    while (Read(&unit, sizeof unit) == sizeof unit) {
        any = true;
        if (unit == L'\n') break;
        text += (wchar_t)unit;
    }
    if (!text.empty() && text.back() == L'\r') text.pop_back();
    line = CString(text);
    return any;
}

CArchive& CArchive::operator>>(bool& v) {
    BYTE b;
    ReadRaw(b);
    // Any nonzero byte reads as true.
    v = b != 0;
    return *this;
}

CArchive& CArchive::operator<<(const CString& s) {
    DWORD length = (DWORD)s.GetLength();
    *this << kStringEscape << kWideMark;
    if (length < kStringEscape) {
        *this << (BYTE)length;
    } else if (length < kWideMark) {
        *this << kStringEscape << (WORD)length;
    } else {
        *this << kStringEscape << kLongLength << length;
    }
    const wchar_t* p = s.GetString();
    for (DWORD done = 0; done < length;) {
        DWORD n = std::min<DWORD>(length - done, kReadChunk);
        Write(p + done, n * sizeof(wchar_t));
        done += n;
    }
    return *this;
}

DWORD CArchive::ReadStringLength(bool& wide) {
    wide = false;
    BYTE b;
    *this >> b;
    // A first byte below 255 is the length of a narrow string.
    if (b < kStringEscape) return b;
    WORD w;
    *this >> w;
    // After the wide marker the length is read again the same way, and a second marker is
    // rejected. A word of 0xFFFF on either path announces a DWORD length.
    if (w == kWideMark) {
        wide = true;
        *this >> b;
        if (b < kStringEscape) return b;
        *this >> w;
        if (w < kWideMark) return w;
        if (w == kWideMark) Throw(CArchiveException::genericException);
    } else if (w < kWideMark) {
        return w;
    }
    DWORD length;
    *this >> length;
    return length;
}

CArchive& CArchive::operator>>(CString& s) {
    try {
        ReadStringBody(s);
    } catch (const std::bad_alloc&) {
        // bad_alloc from the string containers becomes the library's memory exception, so callers
        // need to handle only one kind.
        AfxThrowMemoryException();
    }
    return *this;
}

void CArchive::ReadStringBody(CString& s) {
    CheckMode(true);
    bool wide;
    DWORD length = ReadStringLength(wide);
    if (wide) {
        std::wstring text;
        // Text grows 64K units at a time. A damaged length such as 0x7FFFFFFF over 10 real bytes
        // fails with endOfFile after one chunk instead of allocating gigabytes.
        for (DWORD done = 0; done < length;) {
            DWORD n = std::min<DWORD>(length - done, kReadChunk);
            text.resize(done + n);
            ReadExact(text.data() + done, n * sizeof(wchar_t));
            done += n;
        }
        s = CString(text);
    } else {
        std::string bytes;
        for (DWORD done = 0; done < length;) {
            DWORD n = std::min<DWORD>(length - done, kReadChunk);
            bytes.resize(done + n);
            ReadExact(bytes.data() + done, n);
            done += n;
        }
        std::wstring text;
        if (length) {
            // Narrow strings are converted with the system ANSI code page; a failed conversion
            // gives an empty string.
            int units = MultiByteToWideChar(CP_ACP, 0, bytes.data(), (int)length, nullptr, 0);
            text.resize(units > 0 ? units : 0);
            if (units > 0) MultiByteToWideChar(CP_ACP, 0, bytes.data(), (int)length, text.data(), units);
        }
        s = CString(text);
    }
}

void CArchive::WriteCount(DWORD count) {
    // Example: 70000 is written as 0xFFFF followed by the DWORD 70000, and 12 as the word 12.
    if (count < kLongLength) {
        *this << (WORD)count;
    } else {
        *this << kLongLength << count;
    }
}

DWORD CArchive::ReadCount() {
    WORD w;
    *this >> w;
    if (w != kLongLength) return w;
    DWORD count;
    *this >> count;
    return count;
}

void CArchive::WriteClass(const CRuntimeClass* cls) {
    CheckMode(false);
    // A class whose schema is 0xFFFF cannot be stored.
    if (!cls || cls->m_wSchema == 0xFFFF) Throw(CArchiveException::badClass);
    auto it = m_storeMap.find(cls);
    if (it != m_storeMap.end()) {
        // A seen class is written as a reference: index 3 becomes the word 0x8003, while an index
        // of 0x7FFF or more becomes 0x7FFF followed by the DWORD with the high bit set.
        if (it->second < kBigObjectTag) {
            *this << (WORD)(kClassTag | it->second);
        } else {
            *this << kBigObjectTag << (DWORD)(kBigClassTag | it->second);
        }
        return;
    }
    size_t nameLength = strlen(cls->m_lpszClassName);
    if (nameLength == 0 || nameLength >= kMaxClassNameLength) Throw(CArchiveException::badClass);
    if (m_nStoreCount >= kMaxMapCount) Throw(CArchiveException::badIndex);
    *this << kNewClassTag << (WORD)(cls->m_wSchema & ~VERSIONABLE_SCHEMA) << (WORD)nameLength;
    Write(cls->m_lpszClassName, (UINT)nameLength);
    m_storeMap[cls] = m_nStoreCount++;
}

void CArchive::WriteObject(const CObject* object) {
    CheckMode(false);
    if (!object) {
        *this << kNullTag;
        return;
    }
    auto it = m_storeMap.find(object);
    if (it != m_storeMap.end()) {
        // An object reference carries no class bit: index 5 is the word 5.
        if (it->second < kBigObjectTag) {
            *this << (WORD)it->second;
        } else {
            *this << kBigObjectTag << it->second;
        }
        return;
    }
    WriteClass(object->GetRuntimeClass());
    if (m_nStoreCount >= kMaxMapCount) Throw(CArchiveException::badIndex);
    // The index is assigned before Serialize, so an object reached again through its own members
    // is written as a reference instead of recursing.
    m_storeMap[object] = m_nStoreCount++;
    const_cast<CObject*>(object)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested, UINT* schema, DWORD* objectTag) {
    CheckMode(true);
    WORD tag;
    *this >> tag;
    CRuntimeClass* cls;
    UINT loadedSchema;
    if (tag == kNewClassTag) {
        WORD fileSchema, nameLength;
        *this >> fileSchema >> nameLength;
        if (nameLength == 0 || nameLength >= kMaxClassNameLength) Throw(CArchiveException::badClass);
        char name[kMaxClassNameLength];
        ReadExact(name, nameLength);
        name[nameLength] = '\0';
        cls = CRuntimeClass::FromName(name);
        if (!cls || cls->m_wSchema == 0xFFFF) Throw(CArchiveException::badClass);
        bool versionable = (cls->m_wSchema & VERSIONABLE_SCHEMA) != 0;
        // Versionable classes accept any stored schema. Their Serialize reads it through
        // GetObjectSchema.
        if (!versionable && (cls->m_wSchema & 0xFFFF) != fileSchema) Throw(CArchiveException::badSchema);
        if (m_loadArray.size() >= kMaxMapCount) Throw(CArchiveException::badIndex);
        // Class entries take indices in the same shared sequence as objects, matching
        // m_nStoreCount on the writing side.
        m_loadArray.push_back(LoadEntry{cls, fileSchema, nullptr});
        loadedSchema = fileSchema;
    } else {
        DWORD fullTag;
        if (tag == kBigObjectTag) {
            *this >> fullTag;
        } else {
            // The word's class bit moves to the DWORD's high bit: 0x8003 gives 0x80000003, meaning
            // class index 3, and 0x0005 gives object tag 5.
            fullTag = ((DWORD)(tag & kClassTag) << 16) | (tag & ~kClassTag);
        }
        if (!(fullTag & kBigClassTag)) {
            // A caller that asked for a class only (SerializeClass) gets badIndex when the data
            // holds an object tag.
            if (!objectTag) Throw(CArchiveException::badIndex);
            *objectTag = fullTag;
            return nullptr;
        }
        DWORD index = fullTag & ~kBigClassTag;
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].cls) Throw(CArchiveException::badIndex);
        cls = m_loadArray[index].cls;
        loadedSchema = m_loadArray[index].schema;
    }
    if (requested && !cls->IsDerivedFrom(requested)) Throw(CArchiveException::badClass);
    if (schema) *schema = loadedSchema;
    // objectTag is 0 whenever a class is answered.
    if (objectTag) *objectTag = 0;
    return cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested) {
    UINT schema = (UINT)-1;
    DWORD tag = 0;
    CRuntimeClass* cls = ReadClass(requested, &schema, &tag);
    if (!cls) {
        if (tag == kNullTag) return nullptr;
        // A reference must name an existing entry that holds an object and no class.
        if (tag >= m_loadArray.size() || m_loadArray[tag].cls || !m_loadArray[tag].object)
            Throw(CArchiveException::badIndex);
        CObject* object = m_loadArray[tag].object;
        if (requested && !object->IsKindOf(requested)) Throw(CArchiveException::badClass);
        return object;
    }
    CObject* object = cls->CreateObject();
    if (!object) Throw(CArchiveException::badClass);
    size_t index = m_loadArray.size();
    if (index >= kMaxMapCount) {
        delete object;
        Throw(CArchiveException::badIndex);
    }
    // The object is registered before Serialize, so references to it inside its own data resolve
    // to it.
    m_loadArray.push_back(LoadEntry{nullptr, 0, object});
    UINT savedSchema = m_nObjectSchema;
    // The schema is saved and restored around Serialize, because nested ReadObject calls overwrite
    // it.
    m_nObjectSchema = schema;
    try {
        object->Serialize(*this);
    } catch (...) {
        // The entry is cleared before the object is deleted, so a later reference to it throws
        // badIndex instead of returning a deleted object.
        m_loadArray[index].object = nullptr;
        m_nObjectSchema = savedSchema;
        delete object;
        throw;
    }
    m_nObjectSchema = savedSchema;
    return object;
}

void CArchive::SerializeClass(const CRuntimeClass* cls) {
    if (IsStoring()) {
        WriteClass(cls);
    } else {
        // The class's stored schema lands in m_nObjectSchema for a following GetObjectSchema.
        ReadClass(cls, &m_nObjectSchema);
    }
}

UINT CArchive::GetObjectSchema() {
    UINT schema = m_nObjectSchema;
    // Each schema is handed out once; a second call answers (UINT)-1.
    m_nObjectSchema = (UINT)-1;
    return schema;
}
