#include "platform/HandleMap.h"
#include <algorithm>
#include <vector>

namespace {
// Never destroyed, like the maps themselves: a map is made on its first use, and that
// may be in the destructor of an object in static storage after this list would have
// been destroyed; registering in a destroyed list frees its storage a second time.
std::vector<CHandleMapBase*>& AllMaps() {
    static auto* maps = new std::vector<CHandleMapBase*>;
    return *maps;
}
}  // namespace

CHandleMapBase::CHandleMapBase() {
    AllMaps().push_back(this);
}

CHandleMapBase::~CHandleMapBase() {
    auto& maps = AllMaps();
    maps.erase(std::remove(maps.begin(), maps.end(), this), maps.end());
}

void AfxDeleteTempMaps() {
    for (CHandleMapBase* map : AllMaps()) map->DeleteTemp();
}
