/*
 * Turns command ids into notification names by prefixing: 100 posts as "cmd100", its wait ends as
 * "lcmd100".
 */
#include "net/Command.h"

std::string commandName(short command)
{
    return "cmd" + std::to_string(command);
}

std::string waitEndName(const std::string& event)
{
    return "l" + event;
}

std::string commandWaitName(short command)
{
    return waitEndName(commandName(command));
}
