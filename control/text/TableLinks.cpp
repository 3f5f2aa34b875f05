/*
 * Holds one shared TableLinks value, which SetTableLinks overwrites whole and GetTableLinks reads.
 */
#include "control/text/TableLinks.h"

namespace {

TableLinks& Links() {
    static TableLinks links;
    return links;
}

}  // namespace

void SetTableLinks(const TableLinks& links) {
    Links() = links;
}

const TableLinks& GetTableLinks() {
    return Links();
}
