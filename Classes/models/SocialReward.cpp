#include "models/SocialReward.h"

#include <string>

#include "util/ParseUtil.h"

namespace {

void readText(eng::Text& body, eng::Ref<eng::Text>& field)
{
    std::string value;
    if (ParseUtil::readString(body, value)) {
        field = eng::Text::create(value);
    }
}

}  // namespace

bool SocialReward::init()
{
    rewardId_ = eng::Text::create();
    rewardName_ = eng::Text::create();
    rewardDesc_ = eng::Text::create();
    return true;
}

bool SocialReward::initWithData(eng::Text* body)
{
    if (body == nullptr) {
        return true;
    }
    readText(*body, rewardId_);
    ParseUtil::readInt(*body, rewardPic_);
    readText(*body, rewardName_);
    readText(*body, rewardDesc_);
    return true;
}
