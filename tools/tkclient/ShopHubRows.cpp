/*
 * Turns a shop's key into the index of its row by searching the hub's list from the top.
 */
#include "ShopHubRows.h"

#include <cstddef>

#include "View/Shop/ShopLayer.h"
#include "engine/core/List.h"
#include "models/CellInfo.h"

namespace tkclient {

int ShopHubRows::rowOf(ShopLayer* shops, int key)
{
    eng::List* rows = shops != nullptr ? shops->rows() : nullptr;
    // A null list skips the loop and gives -1; of rows with equal keys the first wins.
    for (std::size_t i = 0; rows != nullptr && i < rows->size(); ++i) {
        auto* info = rows->at<CellInfo>(i);
        if (info != nullptr && info->getKeyId() == key) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace tkclient
