#pragma once

namespace eng::test {

/// A 127.0.0.1 port that refuses connections: bound but not listening, for
/// as long as the object lives. Plain value.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

/// A 127.0.0.1 port whose accept queue is full, so that a new connection
/// attempt hangs until the client's connect time-out. Plain value.
class SilentPort {
public:
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    int port() const { return port_; }

private:
    int listener_ = -1;
    int fillers_[4] = {-1, -1, -1, -1};
    int port_ = 0;
};

}  // namespace eng::test
