#include "View/Home/SystemInfoBgLayer.h"

#include "engine/draw/Scissor.h"
#include "engine/input/Touch.h"
#include "engine/scene/SceneRunner.h"
#include "models/FriendModel.h"
#include "models/TalkInfo.h"
#include "util/AndroidUtils.h"

namespace {

// The strip's row on screen: right of x 85, from window height − 85 up to
// window height − 65 (both ends outside).
constexpr float kRowLeft = 85;
constexpr float kRowBottomDrop = 85;
constexpr float kRowTopDrop = 65;
// A link of the scheme alone leads nowhere.
constexpr char kEmptyLink[] = "http://";

}  // namespace

bool SystemInfoBgLayer::init()
{
    if (!eng::ColorLayer::init(eng::Rgba{0, 0, 0, 255})) return false;
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    return true;
}

eng::Rect SystemInfoBgLayer::clipRect() const
{
    const eng::Size size = contentSize();
    return eng::Rect(localToWorld(eng::Point(0, 0)),
                     eng::Size(size.width * worldScaleX(), size.height * worldScaleY()));
}

void SystemInfoBgLayer::visit()
{
    if (!isVisible()) return;
    eng::Scissor::shared().enable(this, clipRect());
    eng::ColorLayer::visit();
    eng::Scissor::shared().disable(this);
}

bool SystemInfoBgLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void SystemInfoBgLayer::ccTouchEnded(eng::Touch* touch)
{
    const float windowHeight = eng::SceneRunner::shared().windowSize().height;
    const eng::Point at = touch->location();
    if (at.x <= kRowLeft || at.y <= windowHeight - kRowBottomDrop || at.y >= windowHeight - kRowTopDrop) return;
    TalkInfo* message = FriendModel::sharedFriendModel()->getLastSystemTalk();
    eng::Text* link = message != nullptr ? message->getLink() : nullptr;
    if (link == nullptr || link->str().empty() || link->str() == kEmptyLink) return;
    // The link is the server's text: the browser gets web addresses only.
    AndroidUtils::sharedAndroidUtils()->openUrl(link->str());
}
