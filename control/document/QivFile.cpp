/*
 * Writes and reads the fixed document-file header field by field, checks a read header against the
 * expected kind, turns open errors into user messages and reads a file's kind without a full load.
 * Store and Load walk the same field sequence, 102 bytes in all. The reserved-block helpers write
 * zeros or empty strings, and their readers discard them.
 */
#include "control/document/QivFile.h"

#include <cstring>
#include "control/base/ByteReader.h"
#include "control/base/LangBinding.h"
#include "control/res/StringIds.h"
#include "platform/Archive.h"
#include "platform/File.h"

QivHeader QivHeader::New(int16_t kind, int16_t documentId) {
    QivHeader header;
    // sizeof includes the text's NUL, so 13 bytes are copied and the remaining magic bytes stay
    // zero from the member initialiser.
    memcpy(header.magic, kQivMagicText, sizeof kQivMagicText);
    header.kind = kind;
    header.documentId = documentId;
    return header;
}

void QivHeader::Store(CArchive& ar) const {
    ar.Write(magic, kQivMagicSize);
    ar << (BYTE)version << (BYTE)reserved << (short)kind << (short)documentId;
    ar.Write(reserve, kQivHeaderReserveSize);
    StoreReservedInts(ar, kBodyReservedInts);
}

void QivHeader::Load(CArchive& ar) {
    uint8_t bytes[kQivMagicSize];
    if (ar.Read(bytes, kQivMagicSize) != kQivMagicSize) AfxThrowArchiveException(CArchiveException::endOfFile);
    BYTE v, r;
    short k, id;
    ar >> v >> r >> k >> id;
    uint8_t rest[kQivHeaderReserveSize];
    if (ar.Read(rest, kQivHeaderReserveSize) != kQivHeaderReserveSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    SkipReservedInts(ar, kBodyReservedInts);
    // Fields are assigned only after every read has succeeded, so a short file throws with the
    // header unchanged.
    memcpy(magic, bytes, kQivMagicSize);
    version = v;
    reserved = r;
    kind = k;
    documentId = id;
    memcpy(reserve, rest, kQivHeaderReserveSize);
}

bool QivHeader::HasMagic() const {
    // Bytes after the NUL are not compared, so a file with anything in the last three magic
    // positions still passes.
    return memcmp(magic, kQivMagicText, kQivMagicCompared) == 0;
}

CString QivOpenErrorText(QivOpenError error, const wchar_t* path) {
    CString text;
    switch (error) {
    // No error formats nothing and answers an empty string.
    case QivOpenError::none: break;
    case QivOpenError::cannotRead: text.Format(LoadLangString(IDS_FILE_CANNOT_READ), path); break;
    case QivOpenError::notQiv: text.Format(LoadLangString(IDS_FILE_NOT_QIV), path); break;
    case QivOpenError::wrongKind: text.Format(LoadLangString(IDS_FILE_WRONG_KIND), path); break;
    case QivOpenError::damaged: text.Format(LoadLangString(IDS_FILE_DAMAGED), path); break;
    }
    return text;
}

QivOpenError CheckQivHeader(const QivHeader& header, int16_t expectedKind) {
    if (!header.HasMagic()) return QivOpenError::notQiv;
    // Only version 3 has an older form; every other version byte is read as version 4.
    if (header.kind != expectedKind) return QivOpenError::wrongKind;
    return QivOpenError::none;
}

int16_t ReadQivFileKind(const wchar_t* path) {
    CFile file;
    // shareDenyNone lets this read a file that another program holds open.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return 0;
    // Twenty bytes cover the magic, version, reserved byte and the kind at offset 18; a shorter
    // file answers 0.
    uint8_t bytes[20] = {};
    UINT got = 0;
    try {
        got = file.Read(bytes, sizeof bytes);
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
    if (got < sizeof bytes || memcmp(bytes, kQivMagicText, kQivMagicCompared) != 0) return 0;
    const int16_t kind = CByteSpan(bytes, sizeof bytes).I16(18);
    return kind == kQivKindWord || kind == kQivKindShow ? kind : 0;
}

void StoreReservedInts(CArchive& ar, int count) {
    // Each reserved int adds four zero bytes, so the header's sixteen add 64 bytes.
    for (int i = 0; i < count; ++i) ar << (INT32)0;
}

void SkipReservedInts(CArchive& ar, int count) {
    INT32 ignored;
    for (int i = 0; i < count; ++i) ar >> ignored;
}

void StoreReservedStrings(CArchive& ar, int count) {
    CString empty;
    for (int i = 0; i < count; ++i) ar << empty;
}

void SkipReservedStrings(CArchive& ar, int count) {
    CString ignored;
    for (int i = 0; i < count; ++i) ar >> ignored;
}
