#pragma once
#include <string>
#include <vector>

namespace eng::test {

/// Points eng::Files' search paths at `paths` for the object's life and
/// puts the previous list back after. Plain value on the test's stack.
class ScopedSearchPaths {
public:
    explicit ScopedSearchPaths(std::vector<std::string> paths);
    ~ScopedSearchPaths();
    ScopedSearchPaths(const ScopedSearchPaths&) = delete;
    ScopedSearchPaths& operator=(const ScopedSearchPaths&) = delete;

private:
    std::vector<std::string> previous_;
};

}  // namespace eng::test
