/*
 * Reads the reward list that opens a refine answer, using the preview reader for each record, and
 * then the number that closes it.
 */
#include "models/Refine/RefineRewards.h"

#include "engine/core/Log.h"
#include "models/Reward.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"

bool RefineRewards::read(eng::Text& body, eng::List& into)
{
    // A preview grants nothing: its rewards must not spread experience.
    const bool list = readList(body, "RefineRewards", [&into](eng::Text& b) {
        Reward* reward = Reward::create();
        // Fails before the push, so a cut record never joins the rewards already added.
        if (!reward->initWithPreviewData(&b)) return false;
        into.push(reward);
        return true;
    });
    if (!list) return false;
    short unused = 0;
    if (ParseUtil::readShort(body, unused)) return true;
    eng::log("RefineRewards: body ends before the number after the rewards");
    return false;
}
