// CSelectionElement: the rubber band (kind 49) that the canvas drags over empty space to
// select several objects. It draws itself with the tracker rectangle while the drag lasts,
// is never stored and never made by the factories.
#pragma once
#include "control/drawing/BoardElement.h"

class CSelectionElement : public CBoardElement {
public:
    CSelectionElement(CDocContext* document, CDocElement* parent) : CBoardElement(document, parent) {
        m_kind = kKindSelection;
    }
    bool IsSelection() const override { return true; }
    int GetPointsNeeded() override { return 2; }
};
