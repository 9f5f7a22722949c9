#pragma once
#include <string>

/// One frame of the wire, header removed: its command and its body bytes.
/// Plain value, moved between threads.
struct WireFrame {
    short command = 0;
    std::string body;
};
