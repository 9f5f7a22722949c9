/*
 * Writes a player's data into whichever labels and sprite a row passes in, so that different rows
 * show it alike.
 */
#include "View/Pk/PkRowFill.h"

#include <string>

#include "View/Card/CardHeadNode.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "models/Social/Friend.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

void PkRowFill::showPlayer(const Friend& player, eng::TextLabel* name, eng::TextLabel* level, eng::Sprite* avatar,
                           eng::TextLabel* rank)
{
    ScreenText::setText(name, TextValue::of(player.getFriendName()));
    ScreenText::setText(level, eng::formatString("Lv.%d", player.getFriendLV()));
    if (avatar != nullptr) {
        // Picture number 12 gives "12_head.png".
        PictureUtil::showImage(avatar, std::to_string(player.getPic()) + "_head.png");
        CardHeadNode::addEvolveIcon(avatar, player.getEvoLveStatus());
    }
    // The wording comes from the text table and only its first "<rank>" is replaced; rank 57 puts
    // "57" there.
    ScreenText::setText(
        rank, eng::text::replaceFirst(ScreenText::text(kTextInfo34), "<rank>", std::to_string(player.getRank())));
}
