// Test helper: the shape ids the general shape library stores, and a shape of the library
// made by the load factory.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "control/drawing/BoardFactory.h"
#include "control/drawing/ShapeElement.h"

inline std::vector<UINT16> StoredShapeIds() {
    std::vector<UINT16> ids = {0x1101, 0x1102, 0x1103, 0x1104, 0x1105, 0x1201, 0x1204,
                               0x1205, 0x1206, 0x1207, 0x1208, 0x1209, 0x120b};
    for (UINT16 id = 0x1301; id <= 0x1320; ++id) ids.push_back(id);
    for (UINT16 id = 0x1506; id <= 0x1516; ++id) ids.push_back(id);
    for (UINT16 id = 0x3001; id <= 0x3011; ++id) ids.push_back(id);
    return ids;
}

inline std::unique_ptr<CShapeElement> MakeShape(UINT16 id, CDocElement* parent) {
    return std::unique_ptr<CShapeElement>(dynamic_cast<CShapeElement*>(CreatePresetShape(id, parent)));
}
