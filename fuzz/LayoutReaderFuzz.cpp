// Layout document bytes through the validator and the whole reader: the
// bytes are written as a layout file (and as the sub-file "row.ccbi" it
// may name) and read into a node tree, timelines run and stepped.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/actions/Actions.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/files/Files.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutValidator.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Node.h"

namespace {

// Function-local so that it is built on first use: folder() fills it before registering
// removeFolder, so at exit the handler runs before this string is destroyed.
std::string& made()
{
    static std::string path;
    return path;
}

// Runs at process exit; the error-code overload keeps a failed removal from throwing there.
void removeFolder()
{
    std::error_code ec;
    if (!made().empty()) std::filesystem::remove_all(made(), ec);
}

// The setup runs once per process, on the first input; later inputs reuse the same folder and
// search path.
std::string folder()
{
    static const std::string path = [] {
        eng::Log::shared().setEcho(false);
        eng::MainThread::adoptCurrentThread();
        std::string pattern = std::filesystem::temp_directory_path().string() + "/tk-layout-fuzz-XXXXXX";
        // mkdtemp replaces the trailing X's in place, so from here on pattern holds the real
        // folder name.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        made() = pattern;
        eng::Files::shared().setPaths({pattern + "/"});
        std::atexit(removeFolder);
        return pattern + "/";
    }();
    return path;
}

// Truncates, so a shorter input keeps no tail of the one before.
void write(const std::string& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string dir = folder();
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)eng::LayoutValidator::check(bytes);
    write(dir + "screen.ccbi", bytes);
    // Same bytes as the screen, so a document that names row as its sub-file nests itself.
    write(dir + "row.ccbi", bytes);
    if (eng::Node* root = eng::LayoutReader().read("screen")) {
        if (eng::Timelines* timelines = eng::Timelines::of(root)) {
            for (const std::string& name : timelines->names()) timelines->run(name);
        }
        eng::Actions::shared().step(16667);
        // Actions are shared across inputs; timelines started here must not run on into the next
        // one.
        eng::Actions::shared().reset();
    }
    eng::AutoreleasePool::shared().drain();
    eng::Log::shared().clear();
    return 0;
}
