#pragma once
#include "util/BodyWriter.h"

namespace eng::test {

/// The tests' name for the shared body builder (the development game
/// server writes its answers with the same class).
///   Body().str("p1").i32(5).u8(1).bytes()
using Body = ::BodyWriter;

}  // namespace eng::test
