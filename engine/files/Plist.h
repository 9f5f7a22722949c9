#pragma once
#include <string>
#include <string_view>

#include "engine/files/PlistValue.h"

namespace eng {

class List;
class Map;
class Object;

/// Property lists as engine objects: dictionaries become eng::Map (string
/// keys, file order), arrays eng::List, every scalar an eng::Text holding
/// its text (see PlistValue for the forms). Results are autoreleased; main
/// thread only (the patch worker uses PlistValue instead).
namespace plist {

/// The dictionary at the root of the file `name` resolves to through the
/// search paths; null (and one log line) when the file is missing,
/// malformed or holds another kind of root.
Map* readMap(const std::string& name);
/// The same for a file whose root is an array.
List* readList(const std::string& name);
/// The same from bytes already in memory.
Map* readMapFromBytes(std::string_view bytes);
List* readListFromBytes(std::string_view bytes);

/// A plain tree as engine objects (Map, List or Text), autoreleased.
Object* toObject(const PlistValue& value);

}  // namespace plist
}  // namespace eng
