// CWordDoc: a word document. For now it carries its title, path and modified flag and
// opens ".qiv" files of the word kind by their header; its flowing text, pages and the
// import of ".doc", ".rtf" and ".txt" files are not here yet, so those files are refused
// with a message and the document stays empty.
#pragma once
#include <vector>
#include "control/document/QivDoc.h"

class CWordDoc : public CQivDoc {
    DECLARE_DYNAMIC(CWordDoc)
public:
    // The untitled word-document title ("Document%d" with the untitled count).
    CWordDoc();

    bool IsWordDoc() const override { return true; }
    // True when the file was opened; a file that cannot be read, is no word document of
    // this program or is of another format is reported and changes nothing.
    bool Open(const CString& path);

private:
    // Reads the header of a whole file held in memory.
    QivOpenError LoadFromBytes(std::vector<BYTE>& bytes);
};
