#pragma once
#include <functional>
#include <string>

namespace eng {

class Object;

namespace plist {

/// Reads the file `name` resolves to, whose root must be an array, handing
/// its elements to `row` one at a time in file order instead of building
/// the whole list: a table of thousands of rows costs one row's objects. A
/// dictionary element comes as a Map that the next element reuses (its
/// texts rewritten in place) unless `row` kept a reference to the Map or to
/// one of its values; other elements come as readList gives them. `start`
/// runs before each walk of the file; a file that must be walked twice
/// hands its rows again after a second `start`. False, with one log line,
/// when the file is missing, malformed or holds another kind of root: the
/// rows handed before must then be dropped. Main thread only.
[[nodiscard]] bool readRows(const std::string& name, const std::function<void()>& start,
                            const std::function<void(Object* row)>& row);

}  // namespace plist
}  // namespace eng
