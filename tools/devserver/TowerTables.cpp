/*
 * Keeps towers and passes in vectors and finds passes by scanning, so lookups do not depend on the
 * order of loading.
 */
#include "TowerTables.h"

#include <algorithm>

namespace devserver {

void TowerTables::addPass(const TowerPassRow& row)
{
    auto same =
        std::find_if(passes_.begin(), passes_.end(), [&](const TowerPassRow& p) { return p.passId == row.passId; });
    // A later row with the same id wins, as on the client.
    if (same != passes_.end()) {
        *same = row;
        return;
    }
    passes_.push_back(row);
}

const TowerPassRow* TowerTables::pass(int passId) const
{
    auto it = std::find_if(passes_.begin(), passes_.end(), [&](const TowerPassRow& p) { return p.passId == passId; });
    // The pointer refers into the vector, so adding a pass may invalidate it; load everything
    // before keeping one.
    return it == passes_.end() ? nullptr : &*it;
}

int TowerTables::lastPassOf(int towerId) const
{
    // Takes the maximum because rows may come in any order.
    int last = 0;
    for (const TowerPassRow& p : passes_) {
        if (p.towerId == towerId) last = std::max(last, p.passId);
    }
    return last;
}

}  // namespace devserver
