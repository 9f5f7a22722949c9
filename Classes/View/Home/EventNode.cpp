/*
 * Fills one row of the event table from an event. While the layout is read, the binder stores the
 * named child nodes in the members; onNodeLoaded then reports the absent ones, and showEvent
 * writes picture, texts and colours. The picture number decides both the banner file and the
 * colour scheme.
 */
#include "View/Home/EventNode.h"

#include "View/Social/LayoutMembers.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Social/ActiveReward.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/StrokeUtil.h"

namespace {

constexpr float kOutline = 1.0f;
// Pictures 2 and 3 are dark banners: light text, black outline.
constexpr eng::Rgb kLightText{255, 240, 199};
constexpr eng::Rgb kDarkText{99, 65, 33};
constexpr eng::Rgb kBlack{0, 0, 0};
constexpr eng::Rgb kWhite{255, 255, 255};

bool isDarkBanner(int pic)
{
    return pic == 2 || pic == 3;
}

// The outline contrasts with the text: picture 2 gives light text on black, picture 1 dark text on
// white.
void colour(eng::TextLabel* label, int pic)
{
    if (label == nullptr) return;
    label->setColor(isDarkBanner(pic) ? kLightText : kDarkText);
    (void)StrokeUtil::createStroke(label, kOutline, isDarkBanner(pic) ? kBlack : kWhite);
}

}  // namespace

bool EventNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel", _nameLabel) || bind("_descLabel", _descLabel) || bind("_timeLabel", _timeLabel) ||
           bind("_banner", _banner);
}

void EventNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    LayoutMembers::logMissing(
        "EventNode",
        {{"_nameLabel", _nameLabel}, {"_descLabel", _descLabel}, {"_timeLabel", _timeLabel}, {"_banner", _banner}});
}

void EventNode::showEvent(ActiveReward* event)
{
    if (event == nullptr) return;
    const int pic = event->getPic();
    // The number is padded to two digits: picture 3 asks for banner_03.png, picture 12 for
    // banner_12.png. The texts are replaced only when the picture could be shown, so they stay
    // paired with their banner.
    if (_banner != nullptr && PictureUtil::showImageOrFrame(_banner, eng::formatString("banner_%02d.png", pic))) {
        ScreenText::setText(_nameLabel, event->getActiveName() != nullptr ? event->getActiveName()->str() : "");
        ScreenText::setText(_descLabel, event->getDesc() != nullptr ? event->getDesc()->str() : "");
    }
    colour(_nameLabel, pic);
    colour(_descLabel, pic);
}
