// Pictures of board elements and their export fragments. The defaults write nothing until
// the exporters define them here.
#include "control/drawing/BoardElement.h"

void CBoardElement::RenderToPicture(const CString&) {}

void CBoardElement::ExportHtml(CHtmlExportContext*, int&) {}

int CBoardElement::ExportRtfPicture(FILE*, int, int) {
    return 1;
}

int CBoardElement::ExportRtfShape(FILE*, int, int, int, int) {
    return 1;
}
