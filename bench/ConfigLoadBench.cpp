// The whole config load (51 loadPiece calls over the full-size data set of
// tools/confgen) against pugixml alone parsing the same table files, plus
// the phases of the load measured on their own: unzip, parse (the engine's
// property-list reader), and the rest, building the records and linking them.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Files.h"
#include "engine/files/Plist.h"
#include "models/ConfigDataModel.h"
#include "support/ConfigTestData.h"
#include "support/TempDir.h"
#include "util/MyFileUtils.h"

namespace {

struct Setup {
    Setup()
    {
        eng::Log::shared().setEcho(false);
        eng::Files::shared().setWritablePath(writable.path());
        eng::test::useConfigData(eng::test::fullDataDir());
        const std::string folder = eng::test::fullDataDir() + "tables/";
        for (const std::string& name : eng::fs::listDir(folder).value_or(std::vector<std::string>{})) {
            tables.push_back(folder + name);
        }
    }
    eng::test::TempDir writable;
    std::vector<std::string> tables;
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

void BM_WholeLoad(benchmark::State& state)
{
    setup();
    ConfigDataModel* model = ConfigDataModel::shareConfigDataModel();
    for (auto _ : state) {
        model->reset();
        int calls = eng::test::runConfigLoad(model);
        if (calls != 51 || model->getCardDict()->size() != 2000) {
            state.SkipWithError("the load did not complete");
        }
    }
    model->reset();
    eng::AutoreleasePool::shared().drain();
}

void BM_PugixmlAlone(benchmark::State& state)
{
    const auto& tables = setup().tables;
    for (auto _ : state) {
        for (const std::string& path : tables) {
            pugi::xml_document doc;
            if (!doc.load_file(path.c_str())) {
                state.SkipWithError("pugixml could not parse a table");
            }
            benchmark::DoNotOptimize(doc.first_child());
        }
    }
}

void BM_PhaseUnzip(benchmark::State& state)
{
    setup();
    const std::string archive = eng::Files::shared().resolve("confData.zip");
    for (auto _ : state) {
        std::vector<std::string> files = MyFileUtils::uncompressZipfile(archive);
        state.PauseTiming();
        for (const std::string& file : files) (void)eng::fs::removeFile(file);
        state.ResumeTiming();
    }
}

void BM_PhaseParse(benchmark::State& state)
{
    const auto& tables = setup().tables;
    for (auto _ : state) {
        for (const std::string& path : tables) {
            benchmark::DoNotOptimize(eng::plist::readList(path));
        }
        state.PauseTiming();
        eng::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_WholeLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PugixmlAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PhaseUnzip)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PhaseParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
