/*
 * Reads the server's answer to a draw and copies it into the shop model. The whole body is parsed
 * into locals first, so a short answer changes nothing. The box to update comes from the item id
 * that DrawOffer::buy left in the model, as the answer does not carry it.
 */
#include "View/Shop/DrawPurchaseAnswer.h"

#include "engine/core/Log.h"
#include "models/ShopModel.h"
#include "util/AnswerBody.h"
#include "util/ParseUtil.h"

namespace {
constexpr unsigned char kDone = 1;
constexpr int kFirstBox = 100;

// The setters of one draw box; the entry's index is the item id less 100.
struct BoxFields {
    void (ShopModel::*progress)(int);
    void (ShopModel::*bonus)(bool);
};
constexpr BoxFields kBoxes[] = {
    {&ShopModel::setBuyPer1, &ShopModel::setHasbuy1},
    {&ShopModel::setBuyPer2, &ShopModel::setHasbuy2},
    {&ShopModel::setBuyPer3, &ShopModel::setHasbuy3},
    {&ShopModel::setBuyPer4, &ShopModel::setHasbuy4},
};
}  // namespace

bool DrawPurchaseAnswer::store(eng::Object* answer)
{
    eng::Ref<eng::Text> body = AnswerBody::copyOf(answer);
    unsigned char result = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, result) || result != kDone) return false;
    int unusedNumber = 0;
    unsigned char unusedByte = 0;
    int wordId = 0;
    int progress = 0;
    unsigned char bonus = 0;
    // The reads follow the order of the body, so the two unused values must be read too in order
    // to reach the word id.
    if (!ParseUtil::readInt(*body, unusedNumber) || !ParseUtil::readByte(*body, unusedByte) ||
        !ParseUtil::readInt(*body, wordId) || !ParseUtil::readInt(*body, progress) ||
        !ParseUtil::readByte(*body, bonus)) {
        eng::log("DrawPurchaseAnswer: the purchase answer is cut short; nothing is kept");
        return false;
    }
    ShopModel* shop = ShopModel::sharedShopModel();
    shop->setWordId(wordId);
    // Item 102 gives index 2, thus setBuyPer3 and setHasbuy3. An item outside the boxes fails the
    // range check and keeps just its word id.
    const int box = shop->getShopItemSeqId() - kFirstBox;
    if (box >= 0 && box < static_cast<int>(sizeof kBoxes / sizeof kBoxes[0])) {
        (shop->*kBoxes[box].progress)(progress);
        (shop->*kBoxes[box].bonus)(bonus != 0);
    }
    return true;
}
