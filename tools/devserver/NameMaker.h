#pragma once
#include <functional>
#include <random>
#include <string>

namespace devserver {

/// Makes role names for the random-name answer and the name the login
/// answer suggests: a family name and a given name in the style of the
/// era, at most 12 characters, never one that is taken. Plain value;
/// seeded, so a test sees the same names every run.
class NameMaker {
public:
    explicit NameMaker(unsigned seed) : random_(seed) {}

    /// A free name; `isTaken` tells which names are in use.
    std::string make(const std::function<bool(const std::string&)>& isTaken);

    /// Longest name a role may have, in characters.
    static constexpr std::size_t kMaxNameLength = 12;

private:
    std::mt19937 random_;
};

}  // namespace devserver
