/*
 * Fills one list row from a `Friend`. Once the layout has bound the labels and sprites, one of two
 * init methods writes them: both leave the common part to `PkRowFill::showPlayer`, then one adds
 * win rate and battle count while the other adds a score and hides those nodes. Nothing here shows
 * the hidden nodes again, so a row filled for a ranking does not turn back into a PK row through
 * `initWithFriend`.
 */
#include "View/Pk/PkUnitNode.h"

#include "View/Pk/PkRowFill.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Social/Friend.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {
/// The score of a shop or boss ranking starts where the win rate stood.
constexpr float kScoreLabelX = 81;
}  // namespace

bool PkUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first bind that answers true; false comes out when none does.
    return bind("_nameLabel", _nameLabel) || bind("_levelLabel", _levelLabel) || bind("_winLabel", _winLabel) ||
           bind("_rankLabel", _rankLabel) || bind("_cntLabel", _cntLabel) || bind("_other1Label", _other1Label) ||
           bind("_cardAvatar", _cardAvatar) || bind("_pkIcon", _pkIcon);
}

void PkUnitNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
}

bool PkUnitNode::initWithFriend(Friend* player)
{
    if (player == nullptr) return true;
    PkRowFill::showPlayer(*player, _nameLabel, _levelLabel, _cardAvatar, _rankLabel);
    // Wide sums: the counts come from the server, and their sum or the
    // hundredfold wins must not overflow.
    const long long wins = player->getWinCnt();
    const long long total = wins + player->getLoseCnt();
    if (_winLabel != nullptr) {
        // The division drops the fraction: 2 wins and 1 loss give 200 / 3, shown as "66%". The
        // test for 0 comes first because a player without battles would otherwise divide by zero.
        _winLabel->setText(total == 0 ? std::string("0%") : eng::formatString("%lld%%", wins * 100 / total));
    }
    ScreenText::setText(_cntLabel,
                        eng::text::replaceFirst(ScreenText::text(kTextInfo35), "<cnt>", std::to_string(total)));
    return true;
}

bool PkUnitNode::initWithFriendInMysteryShop(Friend* player)
{
    if (player == nullptr) return true;
    PkRowFill::showPlayer(*player, _nameLabel, _levelLabel, _cardAvatar, _rankLabel);
    if (_other1Label != nullptr) {
        _other1Label->setText(ScreenText::text(kTextInfo98) + std::to_string(player->getMysteryScore()));
        // Anchored at its left edge, the text begins at x 81 however many digits the score has.
        _other1Label->setAnchorPoint(eng::Point(0, 0.5f));
        _other1Label->setPositionX(kScoreLabelX);
    }
    ScreenText::show(_pkIcon, false);
    ScreenText::show(_winLabel, false);
    ScreenText::show(_cntLabel, false);
    return true;
}
