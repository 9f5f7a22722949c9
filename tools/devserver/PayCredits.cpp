// The channel payment service's notify, credited to the role it names.
#include "GameService.h"
#include "PayService.h"
#include "engine/core/Log.h"

namespace devserver {

std::optional<GameService::ChannelCredit> GameService::channelPaid(const std::string& extra, int count)
{
    const std::optional<PayService::Extra> fields = PayService::parseExtra(extra);
    Account* account = fields ? world_.findByPlayerId(fields->playerId) : nullptr;
    // Fields that do not parse leave the account null, so the first test covers them too. A
    // negative count is turned away before it can lower the role's gold or total bought.
    if (account == nullptr || !account->role || count < 0) {
        eng::log("devserver: a payment notify names no role here (%zu bytes of extra data)", extra.size());
        return std::nullopt;
    }
    Role& role = *account->role;
    ChannelCredit credit;
    credit.userId = account->userId;
    credit.frames.push_back(PayService(data_).credit(role, fields->productId, count));
    // Built after the credit, so the push is made from the role's new gold.
    credit.frames.push_back(assetPush(role));
    persist();
    return credit;
}

}  // namespace devserver
