#pragma once
#include <cstdint>

namespace devserver {

/// A role's daily sign-in (SignService keeps it). Plain value.
struct RoleSign {
    /// Days signed in all cycles.
    int days = 0;
    /// The server day (seconds / 86400) of the last sign-in; -1: none yet.
    std::int64_t lastDay = -1;
};

}  // namespace devserver
