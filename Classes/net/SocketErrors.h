#pragma once

/// The system calls whose error numbers the socket classes translate; each
/// has its own table of error number to SocketException code.
enum class SocketCall { Create, Connect, Send, Receive, Bind, Listen, Accept, Name, Option, Control, Shutdown };

/// Throws the SocketException that `error` (an errno value) means for `call`.
[[noreturn]] void throwSocketError(SocketCall call, int error);
