/*
 * Fills one helper row from a Friend: the layout reader hands over the child nodes by name, then
 * initWithFriend writes the labels and rebuilds the card head. Each child may be missing from the
 * layout, so each is checked before use.
 */
#include "View/Stage/FriendUnitNode.h"

#include "View/Card/CardHeadNode.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/ConfigDataModel.h"
#include "models/Social/Friend.h"
#include "util/GameConstants.h"
#include "util/TextValue.h"

bool FriendUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first name that matches; false means that no member took the node.
    return bind("_nameLabel", _nameLabel) || bind("_infoLabel", _infoLabel) || bind("_lvLabel", _lvLabel) ||
           bind("_pointLabel", _pointLabel) || bind("_headPlaceholder", _headPlaceholder);
}

void FriendUnitNode::initWithFriend(Friend* helper, const char* infoKey)
{
    if (helper == nullptr) return;
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    if (_infoLabel != nullptr) _infoLabel->setText(config->getText(infoKey));
    if (_nameLabel != nullptr) _nameLabel->setText(TextValue::of(helper->getFriendName()));
    if (_lvLabel != nullptr) _lvLabel->setText(eng::formatString("Lv.%d", helper->getFriendLV()));
    if (_pointLabel != nullptr) {
        // Ten points give "+10" followed directly by the configured text.
        _pointLabel->setText(eng::formatString("+%d%s", helper->getFriendPoint(), config->getText(kTextInfo1).c_str()));
    }
    if (_headPlaceholder == nullptr) return;
    // A reused row forgets the head it showed before.
    _headPlaceholder->removeAll();
    // The old head is already gone here, so a helper without a card leaves the placeholder empty.
    if (helper->getFriendCard() == nullptr) return;
    auto* head = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi");
    if (head == nullptr) {
        eng::log("FriendUnitNode: cardHeadNode.ccbi could not be read; the row has no head");
        return;
    }
    head->initWithCard(helper->getFriendCard());
    _headPlaceholder->add(head);
}
