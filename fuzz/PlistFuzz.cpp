// Property-list bytes into both readers: the plain tree and engine objects.
// The reader's quick pass (with its exact fallback) must read every input
// as the exact pass alone does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/files/Plist.h"
#include "engine/files/PlistValue.h"
#include "support/PlistPasses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool quiet = [] {
        eng::Log::shared().setEcho(false);
        return true;
    }();
    (void)quiet;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (eng::test::sketchOf(bytes, false) != eng::test::sketchOf(bytes, true)) {
        std::abort();
    }
    std::optional<eng::PlistValue> value = eng::PlistValue::parse(bytes);
    if (value) {
        (void)eng::plist::toObject(*value);
    }
    (void)eng::plist::readMapFromBytes(bytes);
    (void)eng::plist::readListFromBytes(bytes);
    eng::AutoreleasePool::shared().drain();
    eng::Log::shared().clear();
    return 0;
}
