// The hub's chat: the chat button and the window it opens, and the ticker
// of the latest system message across the top of the hub.
#include "View/Home/HomeLayer.h"
#include "View/Home/SystemInfoBgLayer.h"
#include "View/Home/TalkLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/SpriteItem.h"
#include "models/FriendModel.h"
#include "models/ModelPosts.h"
#include "models/TalkInfo.h"
#include "util/GameConstants.h"

namespace {

constexpr std::uint8_t kTickerOpacity = 160;
constexpr eng::Size kTickerSize{230, 20};
constexpr float kTickerX = 85;
constexpr float kTickerDrop = 85;
constexpr eng::Point kMessageStart{280, 10};
constexpr float kMessageFontSize = 12;
// The message enters at the strip's right edge and leaves past its left
// one: 330 points and 4 per byte, in 5 s and 0.08 s per byte.
constexpr float kTravelBase = 330;
constexpr float kTravelPerByte = 4;
constexpr float kTravelSeconds = 5;
constexpr float kSecondsPerByte = 0.08f;
// The strip's fade in, its wait at full opacity and its fade out together
// last as long as the travel.
constexpr float kFadeInSeconds = 1.0f;
constexpr float kWaitBaseSeconds = 3.5f;
constexpr float kFadeOutSeconds = 0.5f;

}  // namespace

void HomeLayer::observeTalk()
{
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &HomeLayer::doGotTalkInfo, kPostTalkRecord);
    centre.observe(this, &HomeLayer::doGotNewSystemTalk, kPostSystemTalk);
}

void HomeLayer::onClickTalk(eng::Object*)
{
    FriendModel* model = FriendModel::sharedFriendModel();
    if (model->getHasGotTalk()) {
        doGotTalkInfo(nullptr);
    } else {
        model->talkRecord();
    }
}

void HomeLayer::doGotTalkInfo(eng::Object*)
{
    eng::Scene* scene = eng::SceneRunner::shared().runningScene();
    // One window at a time: a second would be left behind by the first's close.
    if (scene == nullptr || scene->childByTag(TalkLayer::kTag) != nullptr) return;
    TalkLayer* window = eng::LayoutReader().readAs<TalkLayer>("talkLayer.ccbi");
    if (window == nullptr) return;
    scene->add(window, TalkLayer::kZ, TalkLayer::kTag);
    window->loadAction();
    if (_talkMenuItem != nullptr) _talkMenuItem->removeByTag(kTalkMarkTag);
}

void HomeLayer::doGotNewTalk()
{
    // The chat button carries no mark and the window appends lines itself.
}

void HomeLayer::doGotNewSystemTalk(eng::Object*)
{
    if (childByTag(kTickerTag) != nullptr) return;
    TalkInfo* message = FriendModel::sharedFriendModel()->getLastSystemTalk();
    if (message == nullptr) return;
    const float windowHeight = eng::SceneRunner::shared().windowSize().height;
    SystemInfoBgLayer* strip = SystemInfoBgLayer::create();
    strip->setOpacity(kTickerOpacity);
    strip->setContentSize(kTickerSize);
    strip->setPosition(eng::Point(kTickerX, windowHeight - kTickerDrop));
    strip->setTouchEnabled(true);
    add(strip, 0, kTickerTag);

    const std::string info = message->getInfo() != nullptr ? message->getInfo()->str() : std::string();
    const float bytes = static_cast<float>(info.size());
    eng::TextLabel* text = eng::TextLabel::create(info, kFontName, kMessageFontSize);
    text->setColor(eng::Rgb{static_cast<std::uint8_t>(message->getR()), static_cast<std::uint8_t>(message->getG()),
                            static_cast<std::uint8_t>(message->getB())});
    text->setPosition(kMessageStart);
    text->setAnchorPoint(eng::Point(0, 0.5f));
    strip->add(text);
    text->run(eng::MoveBy::create(kTravelSeconds + kSecondsPerByte * bytes,
                                  eng::Point(-kTravelBase - kTravelPerByte * bytes, 0)));
    strip->run(eng::Sequence::create({eng::FadeTo::create(kFadeInSeconds, kTickerOpacity),
                                      eng::Wait::create(kWaitBaseSeconds + kSecondsPerByte * bytes),
                                      eng::FadeTo::create(kFadeOutSeconds, 0),
                                      eng::CallFunc::create(this, &HomeLayer::systemTalkMoveDone)}));
}

void HomeLayer::systemTalkMoveDone()
{
    FriendModel::sharedFriendModel()->setLastSystemTalk(nullptr);
    removeByTag(kTickerTag, true);
}
