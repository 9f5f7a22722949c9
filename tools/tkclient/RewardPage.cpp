/*
 * Joins the page's reward lines into one text and picks the point whose tap leaves the page,
 * moving it off a visible reward list.
 */
#include "RewardPage.h"

#include "View/Stage/BattleRewardLayer.h"
#include "engine/ui/ScrollView.h"

namespace tkclient {

namespace {

constexpr float kPageMiddleX = 160, kPageMiddleY = 240;
constexpr float kBesideListGap = 20;

}  // namespace

std::string RewardPage::summary(BattleRewardLayer* page)
{
    std::string rewards;
    for (const std::string& line : page->rewardLines()) rewards += (rewards.empty() ? "" : "; ") + line;
    return rewards.empty() ? std::string("none") : rewards;
}

eng::Point RewardPage::goOn(BattleRewardLayer* page)
{
    float y = kPageMiddleY;
    if (eng::ScrollView* list = page->rewardList(); list != nullptr && list->isVisible()) {
        const eng::Rect box = list->toWorld().apply(eng::Rect(eng::Point(), list->viewSize()));
        // Larger y is higher: a list from 200 to 300 covers 240, so the tap goes to 320.
        if (y >= box.minY() && y <= box.maxY()) y = box.maxY() + kBesideListGap;
    }
    return eng::Point(kPageMiddleX, y);
}

}  // namespace tkclient
