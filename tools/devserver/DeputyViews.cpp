#include "DeputyViews.h"

#include <string>

#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {
namespace {

// The two fetters every card shows: the server decides what they are worth,
// here they are texts only.
constexpr const char* kFetterNames[] = {"Peach Garden", "Five Tigers"};
constexpr const char* kFetterTexts[] = {"Fights better beside his sworn brothers.",
                                        "Fights better beside the other tiger generals."};
// Answer 3003's result for a choice that is not taken.
constexpr int kRefused = 0;

WireFrame frame(short command, const BodyWriter& body)
{
    return WireFrame{command, body.bytes()};
}

}  // namespace

bool DeputyViews::handles(short command)
{
    return command == kCmdDeputyList || command == kCmdSetDeputies || command == kCmdCardGroupFetters ||
           command == kCmdOneCardDeputy;
}

std::optional<WireFrame> DeputyViews::answer(short command, eng::Text& body)
{
    switch (command) {
        case kCmdDeputyList:
            return frame(command, BodyWriter().i16(0));
        case kCmdSetDeputies:
            // Nothing here keeps deputies, so a choice is never taken.
            return frame(command, BodyWriter().u8(kRefused));
        case kCmdCardGroupFetters: {
            int groupId = 0;
            if (!ParseUtil::readInt(body, groupId)) return std::nullopt;
            return frame(command, BodyWriter().i16(0));
        }
        case kCmdOneCardDeputy: {
            std::string playerCardId;
            if (!ParseUtil::readString(body, playerCardId)) return std::nullopt;
            BodyWriter answer;
            answer.i16(0);
            for (int i = 0; i < 2; ++i) answer.str(kFetterNames[i]).str(kFetterTexts[i]);
            return frame(command, answer);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace devserver
