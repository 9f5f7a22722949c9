#pragma once
#include <string>

#include "Campaign.h"

namespace devserver {

/// The campaign answers' bodies, in the field order the client's stage
/// model reads them. Static operations only.
class CampaignRecords {
public:
    /// Answer 210: i16 n | n × (i32 stageId | u8 stageStatus | u8
    /// hasNewReward | i32 stars), newest chapter first.
    static std::string chapters(const Campaign& campaign);
    /// Answer 211: i16 3 | 3 × (i32 rewardId | u8 rewardStatus | u8
    /// rewardStars) | i16 m | m × (i32 levelId | u8 levelStatus) | i32
    /// stars. Every reward counts one star, as the client's level pass
    /// makes them.
    static std::string levels(const ChapterProgress& chapter);
    /// Push 234: u8 1 (passed) | i32 levelId.
    static std::string levelPass(int levelId);
};

}  // namespace devserver
