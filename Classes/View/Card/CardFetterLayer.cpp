/*
 * Shows two pairs of name and description in a popup and closes it when a finger is lifted.
 * Loading binds the parts, prepares mask and panel for the opening, turns touches on and fills the
 * texts. It does not start the opening motion, so playAction has to be called after loading.
 * Closing hands the removal to PopupMotion as a callback, and isClosing_ keeps it from being
 * started twice.
 */
#include "View/Card/CardFetterLayer.h"

#include "View/PopupMotion.h"
#include "engine/core/List.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "models/Card/Fetters.h"
#include "models/DeputyModel.h"
#include "util/AudioUtil.h"
#include "util/CcbLoaderUtil.h"
#include "util/StrokeUtil.h"
#include "util/TextValue.h"

namespace {
constexpr std::size_t kFetterCount = 2;
constexpr float kOutline = 1.0f;
constexpr eng::Rgb kOutlineColor{0, 0, 0};

void showOutlined(eng::TextLabel* label, const eng::Text* text)
{
    if (label == nullptr) return;
    label->setText(TextValue::of(text));
    StrokeUtil::createStroke(label, kOutline, kOutlineColor);
}
}  // namespace

bool CardFetterLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_mask", _mask) || bind("_contentNode", _contentNode) || bind("_fetterOneName", _fetterOneName) ||
           bind("_fetterOneDes", _fetterOneDes) || bind("_fetterTwoName", _fetterTwoName) ||
           bind("_fetterTwoDes", _fetterTwoDes);
}

void CardFetterLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    PopupMotion::prepare(_mask, _contentNode);
    isClosing_ = false;
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    showFetters();
}

void CardFetterLayer::showFetters()
{
    eng::List* fetters = DeputyModel::sharedDeputyModel()->getFettersList();
    // The count check also covers the two fixed indexes read below.
    if (fetters == nullptr || fetters->size() != kFetterCount) return;
    auto* one = fetters->at<Fetters>(0);
    auto* two = fetters->at<Fetters>(1);
    // Both entries are checked before a label is written, so one fetter cannot appear beside the
    // layout's text for the other.
    if (one == nullptr || two == nullptr) return;
    showOutlined(_fetterOneName, one->getFettersName());
    showOutlined(_fetterOneDes, one->getFettersDes());
    showOutlined(_fetterTwoName, two->getFettersName());
    showOutlined(_fetterTwoDes, two->getFettersDes());
}

void CardFetterLayer::playAction()
{
    PopupMotion::open(_mask, _contentNode);
}

bool CardFetterLayer::ccTouchBegan(eng::Touch*)
{
    // Claiming the touch is what brings its end to ccTouchEnded; with false here a tap would not
    // close the popup.
    return true;
}

void CardFetterLayer::ccTouchEnded(eng::Touch*)
{
    // A finger lifted during the closing motion would otherwise play the sound and start the
    // motion again.
    if (isClosing_) return;
    isClosing_ = true;
    AudioUtil::sharedAudioUtil()->playTouchSound();
    PopupMotion::close(_mask, _contentNode, [this] { detach(true); });
}
