#include "control/document/WordDoc.h"

#include <vector>
#include "control/base/FileUtil.h"
#include "control/document/QivFile.h"
#include "platform/Archive.h"
#include "platform/File.h"

IMPLEMENT_DYNAMIC(CWordDoc, CQivDoc)

CWordDoc::CWordDoc() {
    SetDocPath(CString());
}

QivOpenError CWordDoc::LoadFromBytes(std::vector<BYTE>& bytes) {
    try {
        CMemFile file(bytes.data(), (UINT)bytes.size());
        CArchive ar(&file, CArchive::load, 4096);
        ReadHeader(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return QivOpenError::damaged;
    }
    return CheckQivHeader(GetHeader(), kQivKindWord);
}

bool CWordDoc::Open(const CString& path) {
    CString ending = path.Right(4);
    ending.MakeUpper();
    QivOpenError error = QivOpenError::notQiv;
    if (ending == L".QIV") {
        std::vector<BYTE> bytes;
        if (!ReadWholeFile(path, bytes, kMaxQivFileBytes)) {
            error = QivOpenError::cannotRead;
        } else {
            // A trial read first: this document changes only when the file is sound.
            CWordDoc trial;
            error = trial.LoadFromBytes(bytes);
            if (error == QivOpenError::none) error = LoadFromBytes(bytes);
        }
    }
    if (error != QivOpenError::none) {
        DocumentMessageBox(QivOpenErrorText(error, path), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    SetDocPath(path);
    SetModifiedFlag(FALSE);
    return true;
}
