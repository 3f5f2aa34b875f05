/*
 * Wraps the PDF writer. The constructor creates it and opens the output, and each AddJpegPage
 * starts a page sized from millimetres, stretches one JPEG over the whole box and finishes the
 * page. Close, which the destructor also runs, writes the file and frees the writer.
 */
#include "control/exchange/PdfExport.h"

#include "control/base/LangBinding.h"
#include "control/base/UserPort.h"
#include "control/exchange/FixedNumber.h"
#include "control/exchange/PdfWriter.h"
#include "control/res/StringIds.h"
#include "platform/App.h"
#include "platform/MsgBox.h"

namespace {

// PDF boxes are in points, 72 to the inch of 25.4 mm.
constexpr double kBoxUnitsPerMm = 72.0 / 25.4;

}  // namespace

CPdfExport::CPdfExport(const wchar_t* path) {
    m_pWriter = pdfw_create(path);
    // When opening fails, the writer is kept with no file, so IsOpen is false and AddJpegPage
    // refuses every page until Close frees it.
    if (pdfw_init(m_pWriter) != 0) {
        CString text;
        text.Format(LoadLangString(IDS_FILE_ALREADY_OPEN), path);
        GetUserPort().ShowProgramMessage(text, MB_OK);
    }
}

CPdfExport::~CPdfExport() {
    Close();
}

bool CPdfExport::IsOpen() const {
    return m_pWriter && m_pWriter->file;
}

std::string CPdfExport::PageBox(int widthMm, int heightMm) {
    // Example: 210 mm times 72/25.4 is 595.2755905..., written as "595.275591".
    return "0 0 " + FormatFixed(widthMm * kBoxUnitsPerMm, 6) + " " + FormatFixed(heightMm * kBoxUnitsPerMm, 6);
}

bool CPdfExport::AddJpegPage(int widthMm, int heightMm, const wchar_t* jpegPath, int page) {
    if (!IsOpen()) return false;
    const std::string box = PageBox(widthMm, heightMm);
    if (pdfw_page_start(m_pWriter, page, 0, box.c_str(), box.c_str()) != 0) return false;
    const float width = static_cast<float>(widthMm * kBoxUnitsPerMm);
    const float height = static_cast<float>(heightMm * kBoxUnitsPerMm);
    // The page is finished even when placing fails, so a later call with the same number is
    // refused rather than reopening it.
    bool placed = pdfw_place_image(m_pWriter, jpegPath, 0, 0.0f, 0.0f, width, height, 0.0f, 0.0f) == 0;
    pdfw_page_finish(m_pWriter, page);
    return placed;
}

bool CPdfExport::Close() {
    if (!m_pWriter) return true;
    bool written = true;
    // A writer without a file skips pdfw_finish, so Close returns true after a failed open.
    if (m_pWriter->file) written = pdfw_finish(m_pWriter) == 0;
    pdfw_destroy(m_pWriter);
    m_pWriter = nullptr;
    return written;
}
