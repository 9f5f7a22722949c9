/*
 * Fills a chat message by taking its fields from the body one after another, so the order of the
 * calls is the wire layout. A text, byte or short that cannot be read leaves its field as it was.
 */
#include "models/TalkInfo.h"

#include <string>

#include "util/ParseUtil.h"

namespace {

constexpr int kLinkMessage = 4;

void readText(eng::Text& body, eng::Ref<eng::Text>& field)
{
    std::string value;
    if (ParseUtil::readString(body, value)) {
        field = eng::Text::create(value);
    }
}

void readByteInto(eng::Text& body, int& field)
{
    unsigned char value = 0;
    if (ParseUtil::readByte(body, value)) {
        field = value;
    }
}

void readShortInto(eng::Text& body, int& field)
{
    short value = 0;
    if (ParseUtil::readShort(body, value)) {
        field = value;
    }
}

}  // namespace

bool TalkInfo::initWithData(eng::Text* body)
{
    if (body == nullptr) {
        return true;
    }
    readByteInto(*body, type_);
    readByteInto(*body, channel_);
    readText(*body, id_);
    readText(*body, name_);
    ParseUtil::readInt(*body, vip_Pos_CardID_);
    readText(*body, info_);
    readShortInto(*body, r_);
    readShortInto(*body, g_);
    readShortInto(*body, b_);
    // The type read first decides whether a link follows; for other types link_ is left alone.
    if (type_ == kLinkMessage) {
        readText(*body, link_);
    }
    return true;
}
