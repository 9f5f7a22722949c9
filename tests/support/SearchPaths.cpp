/*
 * Swaps the shared Files search paths and restores the saved list on destruction, so nested
 * instances must end in reverse order.
 */
#include "support/SearchPaths.h"

#include "engine/files/Files.h"

namespace eng::test {

ScopedSearchPaths::ScopedSearchPaths(std::vector<std::string> paths) : previous_(Files::shared().paths())
{
    Files::shared().setPaths(std::move(paths));
}

ScopedSearchPaths::~ScopedSearchPaths()
{
    Files::shared().setPaths(previous_);
}

}  // namespace eng::test
