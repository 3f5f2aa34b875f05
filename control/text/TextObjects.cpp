/*
 * Registers one factory function per element code for date fields, pictures and hyperlinks. Each
 * function builds its element with the document and the row that will hold it.
 */
#include "control/text/TextObjects.h"

#include "control/text/DateField.h"
#include "control/text/ElementFactory.h"
#include "control/text/ElementRow.h"
#include "control/text/HyperlinkElement.h"
#include "control/text/PictureElement.h"

void InstallTextObjectClasses() {
    RegisterTextElementClass(kCodeDateField,
                             [](CDocContext* d, CElementRow* p) -> CInlineElement* { return new CDateField(d, p); });
    RegisterTextElementClass(
        kCodePicture, [](CDocContext* d, CElementRow* p) -> CInlineElement* { return new CPictureElement(d, p); });
    RegisterTextElementClass(
        kCodeHyperlink, [](CDocContext* d, CElementRow* p) -> CInlineElement* { return new CHyperlinkElement(d, p); });
}

// Registering a null function under each code removes that class from the factory.
void RemoveTextObjectClasses() {
    RegisterTextElementClass(kCodeDateField, nullptr);
    RegisterTextElementClass(kCodePicture, nullptr);
    RegisterTextElementClass(kCodeHyperlink, nullptr);
}
