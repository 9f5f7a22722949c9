/*
 * Shows the daily description in a popup over the running scene and takes it away on a touch.
 * open() reads the layout, which binds the parts and prepares them in onNodeLoaded(), then adds
 * the popup, fills in the text, turns touches on and starts the opening motion. The first touch
 * starts the closing motion, whose end detaches the popup.
 */
#include "View/Social/TrophyInfoLayer.h"

#include "View/PopupMotion.h"
#include "engine/core/Log.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/FriendModel.h"
#include "util/CcbLoaderUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
constexpr const char* kLayout = "trophyInfoLayer.ccbi";
}  // namespace

TrophyInfoLayer* TrophyInfoLayer::open()
{
    eng::Scene* scene = eng::SceneRunner::shared().runningScene();
    if (scene == nullptr) {
        eng::log("TrophyInfoLayer: no running scene; the popup stays shut");
        return nullptr;
    }
    auto* popup = eng::LayoutReader().readAs<TrophyInfoLayer>(kLayout);
    if (popup == nullptr) {
        eng::log("TrophyInfoLayer: %s could not be read; the popup stays shut", kLayout);
        return nullptr;
    }
    scene->add(popup, kZ);
    ScreenText::setText(popup->_infoLabel,
                        withLineBreaks(TextValue::of(FriendModel::sharedFriendModel()->getDailyTrophyDesc())));
    popup->setTouchEnabled(true);
    PopupMotion::open(popup->_mask, popup->_mainNode);
    return popup;
}

std::string TrophyInfoLayer::withLineBreaks(const std::string& desc)
{
    std::string out;
    out.reserve(desc.size());
    for (std::size_t k = 0; k < desc.size(); ++k) {
        // For the four characters a, backslash, n, b the pair matches at k = 1: one line break is
        // added and the extra ++k passes the n, leaving three characters. A backslash at the very
        // end has no partner and is copied unchanged.
        if (desc[k] == '\\' && k + 1 < desc.size() && desc[k + 1] == 'n') {
            out += '\n';
            ++k;
        } else {
            out += desc[k];
        }
    }
    return out;
}

bool TrophyInfoLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_infoLabel", _infoLabel) || bind("_mask", _mask) || bind("_mainNode", _mainNode);
}

void TrophyInfoLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    PopupMotion::prepare(_mask, _mainNode);
    isClosing_ = false;
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
}

bool TrophyInfoLayer::ccTouchBegan(eng::Touch*)
{
    // Later touches during the closing motion find the flag set, so the motion and its detach are
    // not started twice.
    if (!isClosing_) {
        isClosing_ = true;
        PopupMotion::close(_mask, _mainNode, [this] { detach(true); });
    }
    // Taken even while closing, so that with swallowing on the touch still stops here.
    return true;
}
