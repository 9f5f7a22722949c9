/*
 * Draws heads and member slots for the round popups, asks the server for a team's members and
 * closes a popup. The drawing helpers build on each other: showMembers uses drawHead for each
 * member, and drawHead gets its picture through headFrame. Nothing is kept between calls;
 * askMembers leaves its state in the shared FiveMonsterModel.
 */
#include "View/FiveMonster/FiveRoundParts.h"

#include <string>

#include "View/Card/CardHeadNode.h"
#include "View/PopupMotion.h"
#include "engine/core/List.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/ColorLayer.h"
#include "models/Five/FiveTeam.h"
#include "models/Five/Fives.h"
#include "models/FiveMonsterModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/PictureUtil.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

namespace FiveRoundParts {

eng::Frame* headFrame(int picture)
{
    // A throwaway sprite does the loading, so a missing picture never disturbs a sprite on the
    // screen.
    eng::Sprite* probe = eng::Sprite::create();
    if (!PictureUtil::showImageOrFrame(probe, eng::formatString("%d_head.png", picture))) return nullptr;
    return probe->frame();
}

bool drawHead(eng::Sprite* target, int picture, int evolveStatus)
{
    // Looked up before the target is tested, so the result tells whether the picture exists even
    // when there is no sprite to put it on.
    eng::Frame* frame = headFrame(picture);
    if (frame == nullptr) return false;
    if (target == nullptr) return true;
    target->setFrame(frame);
    CardHeadNode::addEvolveIcon(target, evolveStatus);
    return true;
}

void showMembers(eng::List* members, const MemberSlots& slots)
{
    // Hiding comes first so that a shorter team leaves no member of an earlier one behind: with 3
    // members, slots 3 and 4 stay hidden.
    for (int k = 0; k < kMemberSlots; ++k) {
        if (slots.nodes[k] != nullptr) slots.nodes[k]->setVisible(false);
    }
    if (members == nullptr) return;
    // A copy: the model may replace its members while the slots are drawn.
    eng::Ref<eng::List> copy(eng::List::create());
    for (eng::Object* member : *members) copy->push(member);
    for (std::size_t i = 0; i < copy->size() && i < static_cast<std::size_t>(kMemberSlots); ++i) {
        auto* member = copy->at<Fives>(i);
        // An entry that is no Fives leaves its slot hidden; later members keep their own slots and
        // do not move up.
        if (member == nullptr) continue;
        if (slots.nodes[i] != nullptr) slots.nodes[i]->setVisible(true);
        if (slots.names[i] != nullptr) slots.names[i]->setText(TextValue::of(member->getName()));
        if (slots.bonus != nullptr && slots.bonus[i] != nullptr)
            slots.bonus[i]->setText(eng::formatString("+%d", member->getEncourage()));
        (void)drawHead(slots.heads[i], member->getHead(), member->getEvolveStatus());
    }
}

void askMembers(FiveTeam* team)
{
    if (team == nullptr) return;
    FiveMonsterModel* model = FiveMonsterModel::sharedFiveMonsterModel();
    // Mode and team are stored before the request goes out, so they are already in place when the
    // answer arrives.
    model->setTeamInfoMode(kSupportMode);
    model->setCurTeam(team);
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, team->getId());
    SocketClient::shareSocketClient()->sendData(kCmdFiveSupportTeamInfo, body);
}

void close(eng::Node* popup, eng::ColorLayer* mask, eng::Node* panel)
{
    // The closure holds this reference, which keeps the popup alive until the closing motion has
    // ended and it is detached.
    eng::Ref<eng::Node> held(popup);
    PopupMotion::close(mask, panel, [held] { held->detach(true); });
}

}  // namespace FiveRoundParts
