/*
 * Builds a row from two consecutive list entries, so row 1 takes entries 2 and 3. The first null
 * entry or unreadable layout ends the row, and a null list or negative row leaves it empty.
 */
#include "View/Login/PlayerNodeRow.h"

#include "View/Login/PlayerNode.h"
#include "engine/core/List.h"
#include "engine/layout/LayoutReader.h"
#include "models/LocalPlayer.h"

void PlayerNodeRow::initWithPlayerArr(eng::List* players, int row)
{
    removeAll();
    if (players == nullptr || row < 0) return;
    for (int j = 0; j < 2; ++j) {
        auto* player = players->at<LocalPlayer>(static_cast<std::size_t>(2 * row + j));
        if (player == nullptr) break;
        auto* node = eng::LayoutReader().readAs<PlayerNode>("playerNode.ccbi");
        if (node == nullptr) break;
        node->initWithLocalPlayer(player);
        node->setPosition((node->contentSize().width + kGap) * static_cast<float>(j), 0);
        add(node);
    }
}
