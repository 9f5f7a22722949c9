#include "net/Command.h"

std::string commandName(short command) { return "cmd" + std::to_string(command); }

std::string commandWaitName(short command) { return "l" + commandName(command); }
