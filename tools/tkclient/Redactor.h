#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tkclient {

/// What the trace may show of a request or answer body: every secret is
/// hidden, the api token field of the login request (command 2) and every
/// occurrence of a value the secret store holds, wherever it appears. Plain
/// value.
class Redactor {
public:
    /// `secrets`: values that must never be shown (empty ones are ignored).
    explicit Redactor(std::vector<std::string> secrets);

    /// Byte ranges [begin, end) of `body` to hide, sorted and merged.
    std::vector<std::pair<std::size_t, std::size_t>> hiddenRanges(short cmd, bool request,
                                                                  const std::string& body) const;
    /// The body in lower-case hex, each hidden range shown as
    /// "<hidden N bytes>".
    std::string hex(short cmd, bool request, const std::string& body) const;

private:
    std::vector<std::string> secrets_;
};

}  // namespace tkclient
