/*
 * Shows one tutorial picture until a touch ends, then removes itself. The layout loader fills the
 * node pointers by name and onNodeLoaded switches touches on. initWithType has to run after that
 * binding, because it makes visible whichever nodes the pointers hold at that moment.
 */
#include "View/GuidePicLayer.h"

#include "View/GuideLayer.h"
#include "engine/layout/MemberBinder.h"
#include "models/GuideModel.h"
#include "util/CcbLoaderUtil.h"

bool GuidePicLayer::init()
{
    if (!BaseLayer::init()) return false;
    GuideLayer::loadArt();
    return true;
}

bool GuidePicLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first binding that succeeds, and returns false only when none of the
    // names matches.
    return bind("_node1", _node1) || bind("_node2", _node2) || bind("_node2_2", _node2_2) || bind("_node3", _node3) ||
           bind("_node3_2", _node3_2) || bind("_node4", _node4) || bind("_node4_2", _node4_2) ||
           bind("_node5", _node5) || bind("_node5_2", _node5_2) || bind("_node6", _node6) || bind("_node7", _node7) ||
           bind("_node7_2", _node7_2) || bind("_node8", _node8) || bind("_node8_2", _node8_2) ||
           bind("_node9", _node9) || bind("_node9_2", _node9_2) || bind("_node10", _node10) ||
           bind("_node11", _node11) || bind("_node12", _node12) || bind("_node13", _node13) ||
           bind("_node14", _node14) || bind("_node15", _node15);
}

void GuidePicLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    // Mode, priority and swallowing are set before touches are enabled, so the layer does not go
    // live with other settings.
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    // The tap that closes the picture is not taken from the screen under it.
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

eng::Node* GuidePicLayer::pictureNode(int n) const
{
    // Slot n - 1 holds picture n: 1 reads slot 0 and 15 reads slot 14, while 0 or 16 gives null.
    eng::Node* const nodes[kPictureCount] = {_node1, _node2,  _node3,  _node4,  _node5,  _node6,  _node7, _node8,
                                             _node9, _node10, _node11, _node12, _node13, _node14, _node15};
    return n >= 1 && n <= kPictureCount ? nodes[n - 1] : nullptr;
}

eng::Node* GuidePicLayer::secondNode(int n) const
{
    switch (n) {
        case 2:
            return _node2_2;
        case 3:
            return _node3_2;
        case 4:
            return _node4_2;
        case 5:
            return _node5_2;
        case 7:
            return _node7_2;
        case 8:
            return _node8_2;
        case 9:
            return _node9_2;
        default:
            return nullptr;
    }
}

void GuidePicLayer::initWithType(int n)
{
    // Stored even when out of range: 20 is kept as the type and shows nothing, yet the flags are
    // still saved.
    type_ = n;
    GuideModel* guide = GuideModel::sharedGuideModel();
    if (n >= 1 && n <= kPictureCount) {
        // A node that was not bound is skipped, but its picture is still marked as seen.
        if (eng::Node* node = pictureNode(n)) node->setVisible(true);
        if (eng::Node* node = secondNode(n)) node->setVisible(true);
        guide->setIsGuidePic(n, true);
    }
    guide->saveGuidePic();
}

bool GuidePicLayer::ccTouchBegan(eng::Touch*)
{
    // The touch must be claimed here for ccTouchEnded to be delivered.
    return true;
}

void GuidePicLayer::ccTouchEnded(eng::Touch*)
{
    // Detaching may release the last reference, so no member should be used after it.
    detach(true);
}
