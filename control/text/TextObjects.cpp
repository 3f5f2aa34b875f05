#include "control/text/TextObjects.h"

#include "control/text/DateField.h"
#include "control/text/ElementFactory.h"
#include "control/text/ElementRow.h"
#include "control/text/HyperlinkElement.h"
#include "control/text/PictureElement.h"

namespace {

// What other libraries installed for the line colour before; asked for every element
// that is neither a picture nor a hyperlink.
bool (*g_previousLineColourCounts)(CInlineElement*) = nullptr;
void (*g_previousSetLineColour)(CInlineElement*, uint32_t) = nullptr;

bool LineColourCounts(CInlineElement* element) {
    if (auto* picture = dynamic_cast<CPictureElement*>(element))
        return picture->frameFlag != 0;
    if (auto* link = dynamic_cast<CHyperlinkElement*>(element))
        return link->frameKind == 1 || link->frameKind == 2 || link->frameKind == 8;
    return g_previousLineColourCounts && g_previousLineColourCounts(element);
}

void SetLineColour(CInlineElement* element, uint32_t colour) {
    if (auto* picture = dynamic_cast<CPictureElement*>(element))
        picture->frameColour = colour;
    else if (auto* link = dynamic_cast<CHyperlinkElement*>(element))
        link->frameColour = colour;
    else if (g_previousSetLineColour)
        g_previousSetLineColour(element, colour);
}

}  // namespace

void InstallTextObjectClasses() {
    RegisterTextElementClass(kCodeDateField, [](CQivDoc* d, CElementRow* p) -> CInlineElement* {
        return new CDateField(d, p);
    });
    RegisterTextElementClass(kCodePicture, [](CQivDoc* d, CElementRow* p) -> CInlineElement* {
        return new CPictureElement(d, p);
    });
    RegisterTextElementClass(kCodeHyperlink, [](CQivDoc* d, CElementRow* p) -> CInlineElement* {
        return new CHyperlinkElement(d, p);
    });
    TextClassHooks hooks = GetTextClassHooks();
    if (hooks.lineColourCounts != LineColourCounts) {
        g_previousLineColourCounts = hooks.lineColourCounts;
        g_previousSetLineColour = hooks.setLineColour;
    }
    hooks.dateFieldText = [](CInlineElement* field) {
        auto* date = dynamic_cast<CDateField*>(field);
        return date ? date->GetText() : CString();
    };
    hooks.setDateFormat = [](CInlineElement* field, int choice) {
        if (auto* date = dynamic_cast<CDateField*>(field))
            date->dateFormat = (uint16_t)choice;
    };
    hooks.setPicture = [](CInlineElement* element, const PictureDescription& d) {
        auto* picture = dynamic_cast<CPictureElement*>(element);
        if (!picture)
            return;
        picture->mediaKey = d.mediaKey;
        picture->width = d.width;
        picture->height = d.height;
        picture->ascent = d.height;
        picture->number1 = d.number;
        picture->text1 = d.text;
        picture->frameFlag = d.frameFlag;
        picture->frameColour = d.frameColour;
        picture->transparent = d.transparent;
    };
    hooks.lineColourCounts = LineColourCounts;
    hooks.setLineColour = SetLineColour;
    SetTextClassHooks(hooks);
}

void RemoveTextObjectClasses() {
    RegisterTextElementClass(kCodeDateField, nullptr);
    RegisterTextElementClass(kCodePicture, nullptr);
    RegisterTextElementClass(kCodeHyperlink, nullptr);
    TextClassHooks hooks = GetTextClassHooks();
    hooks.dateFieldText = nullptr;
    hooks.setDateFormat = nullptr;
    hooks.setPicture = nullptr;
    if (hooks.lineColourCounts == LineColourCounts) {
        hooks.lineColourCounts = g_previousLineColourCounts;
        hooks.setLineColour = g_previousSetLineColour;
    }
    g_previousLineColourCounts = nullptr;
    g_previousSetLineColour = nullptr;
    SetTextClassHooks(hooks);
}
