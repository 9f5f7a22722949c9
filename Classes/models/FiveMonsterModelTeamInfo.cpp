// The tournament model's part for the team-info popup, the player popup and
// the applications screen: their requests and the team changes their
// answers make.
#include <string>

#include "models/Five/FiveTeam.h"
#include "models/Five/Fives.h"
#include "models/FiveMonsterModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

namespace {

void sendTeamId(short command, const FiveTeam* team)
{
    if (team == nullptr) return;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, team->getId());
    SocketClient::shareSocketClient()->sendData(command, body);
}

std::string ownId()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    return role != nullptr ? TextValue::of(role->getPlayerId()) : std::string();
}

}  // namespace

void FiveMonsterModel::FiveApplyTeam()
{
    sendTeamId(kCmdFiveApply, curTeam_.get());
}

void FiveMonsterModel::FiveSupportTeam()
{
    sendTeamId(kCmdFiveSupport, curTeam_.get());
}

void FiveMonsterModel::FiveLeaveTeam()
{
    SocketClient::shareSocketClient()->sendData(kCmdFiveLeave, RequestBody::withPlayerId());
}

void FiveMonsterModel::FiveKickMate(const std::string& roleId)
{
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, roleId);
    SocketClient::shareSocketClient()->sendData(kCmdFiveKick, body);
}

void FiveMonsterModel::FiveDecideApply(const std::string& roleId, bool accept)
{
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, roleId);
    ParseUtil::writeByte(body, accept ? 1 : 0);
    SocketClient::shareSocketClient()->sendData(kCmdFiveDecideApply, body);
}

bool FiveMonsterModel::isLeader() const
{
    const std::string self = ownId();
    // Two empty ids would make anyone the leader of no team.
    return !self.empty() && TextValue::of(leaderId_.get()) == self;
}

bool FiveMonsterModel::isSelf(const Fives* member)
{
    const std::string self = ownId();
    return member != nullptr && !self.empty() && TextValue::of(member->getRoleID()) == self;
}

void FiveMonsterModel::forgetTeam()
{
    teamId_ = 0;
    teamKey_ = eng::Text::create();
    // A role without a team leads none: a leader who left must not keep
    // deciding applications or removing members of the team it left.
    leaderId_ = eng::Text::create();
    teamMate_->clear();
}

bool FiveMonsterModel::removeMate(const std::string& roleId)
{
    for (std::size_t k = 0; k < teamMate_->size(); ++k) {
        auto* member = teamMate_->at<Fives>(k);
        if (member == nullptr || TextValue::of(member->getRoleID()) != roleId) continue;
        teamMate_->removeAt(k);
        return true;
    }
    return false;
}

void FiveMonsterModel::settleApplicant(bool accepted)
{
    eng::Ref<Fives> applicant = curFive_;
    if (applicant == nullptr) return;
    if (accepted) teamMate_->push(applicant.get());
    for (std::size_t k = 0; k < applyList_->size(); ++k) {
        if (applyList_->at<Fives>(k) != applicant.get()) continue;
        applyList_->removeAt(k);
        break;
    }
    curFive_ = nullptr;
}
