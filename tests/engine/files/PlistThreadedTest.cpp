/*
 * Stress test for the shared file lookup: four workers keep reading one plist by its full path and
 * resolving its name, while a fifth thread keeps replacing the search paths they resolve through.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/Files.h"
#include "engine/files/PlistValue.h"
#include "support/TempDir.h"

namespace {

// The patch worker reads property lists while the main thread changes the
// search paths: the plain reader and the lookup must not race.
TEST(PlistThreaded, WorkersReadWhileSearchPathsChange)
{
    eng::test::TempDir patch;
    std::string doc = "<plist><dict><key>patch_version</key><string>1.5</string></dict></plist>";
    patch.write("patch_version.plist", doc);
    std::atomic<int> good{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                std::optional<eng::PlistValue> v = eng::PlistValue::readFile(patch.file("patch_version.plist"));
                if (v && v->find("patch_version") && v->find("patch_version")->text() == "1.5") ++good;
                (void)eng::Files::shared().resolve("patch_version.plist");
            }
        });
    }
    std::thread changer([&] {
        // The round limit ends this loop even if the workers take long.
        for (int i = 0; !stop && i < 2000; ++i) {
            eng::Files::shared().setPaths({patch.path(), "HD"});
            eng::Files::shared().addPath("sound", false);
        }
    });
    for (auto& t : workers) t.join();
    stop = true;
    changer.join();
    // The lookup is shared by the whole process, so the temporary folder must not stay in its
    // paths.
    eng::Files::shared().setPaths({});
    // 4 workers times 200 reads.
    EXPECT_EQ(good.load(), 800);
}

}  // namespace
