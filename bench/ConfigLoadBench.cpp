// The whole config load (51 loadPiece calls over the full-size data set of
// tools/confgen) against pugixml alone parsing the same table files, plus
// the phases of the load measured on their own: unzip, parse (the engine's
// property-list reader), and the rest, building the records and linking them.
// BM_LoadOverPugixml runs the load and pugixml's parse in turn within each
// iteration and reports their ratio, which the others only give across runs.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "InterleavedRatio.h"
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

// pugixml's parse of every table file; false when one fails.
bool parseWithPugixml(const std::vector<std::string>& tables)
{
    bool ok = true;
    for (const std::string& path : tables) {
        pugi::xml_document doc;
        ok = static_cast<bool>(doc.load_file(path.c_str())) && ok;
        benchmark::DoNotOptimize(doc.first_child());
    }
    return ok;
}

void BM_PugixmlAlone(benchmark::State& state)
{
    const auto& tables = setup().tables;
    for (auto _ : state) {
        if (!parseWithPugixml(tables)) state.SkipWithError("pugixml could not parse a table");
    }
}

void BM_LoadOverPugixml(benchmark::State& state)
{
    const auto& tables = setup().tables;
    ConfigDataModel* model = ConfigDataModel::shareConfigDataModel();
    bool complete = true;
    bool parsed = true;
    bench::runInterleaved(
        state, "pugixml", [] {},
        [&] {
            // As in BM_WholeLoad, emptying the previous load is counted.
            model->reset();
            const int calls = eng::test::runConfigLoad(model);
            complete = complete && calls == 51 && model->getCardDict()->size() == 2000;
        },
        [&] { parsed = parseWithPugixml(tables) && parsed; });
    if (!complete) state.SkipWithError("the load did not complete");
    if (!parsed) state.SkipWithError("pugixml could not parse a table");
    model->reset();
    eng::AutoreleasePool::shared().drain();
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
BENCHMARK(BM_LoadOverPugixml)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_PhaseUnzip)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PhaseParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
