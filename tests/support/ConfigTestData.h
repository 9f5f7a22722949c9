#pragma once
// Getting a loaded ConfigDataModel in a game test. Header-only on purpose:
// the support library is also linked by engine tests, which must not link
// the game.
#include <map>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Files.h"
#include "models/ConfigDataModel.h"

namespace eng::test {

/// Folder of the config archive built from Resources/confData.
inline std::string sampleDataDir()
{
    return TK_DATA_DIR;
}
/// Folder of the full-size archive written by tools/confgen.
inline std::string fullDataDir()
{
    return TK_FULL_DATA_DIR;
}

/// Points the search paths at `archiveDir` (which holds "confData.zip") and
/// at the shipped text tables ("textInfo" under Resources/).
inline void useConfigData(const std::string& archiveDir)
{
    eng::Files::shared().setPaths({archiveDir, "textInfo"});
}

/// Runs a whole load the way the title screen does, one loadPiece per
/// frame (the autorelease pool drained between frames). Returns the number
/// of loadPiece calls made.
inline int runConfigLoad(ConfigDataModel* model)
{
    model->startLoadPiece();
    eng::AutoreleasePool::shared().drain();
    int calls = 0;
    // Bounded: a load that never finishes fails the test instead of hanging it.
    while (!model->getIsLoadingDone() && calls < 100) {
        model->loadPiece();
        eng::AutoreleasePool::shared().drain();
        ++calls;
    }
    return calls;
}

/// The sample data, loaded afresh into the process's ConfigDataModel. The
/// writable folder should be the test's own (ScopedWritablePath), since the
/// archive is unpacked there.
inline ConfigDataModel* loadSampleConfig()
{
    ConfigDataModel* model = ConfigDataModel::shareConfigDataModel();
    model->reset();
    useConfigData(sampleDataDir());
    runConfigLoad(model);
    return model;
}

/// The readable sample tables (Resources/confData) by file name, for tests
/// that build an archive with a few tables changed.
inline std::map<std::string, std::string> sampleTables()
{
    std::map<std::string, std::string> tables;
    const std::string folder = eng::Files::shared().resourceRoot() + "confData/";
    for (const std::string& name : eng::fs::listDir(folder).value_or(std::vector<std::string>{})) {
        if (auto bytes = eng::fs::readFile(folder + name)) {
            tables[name] = *bytes;
        }
    }
    return tables;
}

/// A config table as an XML property list: an array of rows, each a
/// dictionary of string cells.
inline std::string plistTable(const std::vector<std::vector<std::pair<std::string, std::string>>>& rows)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n";
    for (const auto& row : rows) {
        xml += "<dict>";
        for (const auto& [column, value] : row) {
            xml += "<key>" + column + "</key><string>" + value + "</string>";
        }
        xml += "</dict>\n";
    }
    return xml + "</array>\n</plist>\n";
}

}  // namespace eng::test
