// Every layout shipped under Resources/ccbi/ must pass the validator, and
// every sub-file it names must be shipped beside it. Layouts added later
// are covered without touching this test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutValidator.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> shippedLayouts()
{
    std::vector<fs::path> out;
    const fs::path folder = fs::path(eng::Files::defaultResourceRoot()) / "ccbi";
    // Given an error code, the iterator for a folder that cannot be opened equals the end, so the
    // result is an empty list and not an exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".ccbi") out.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps reports in the same order from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// Walks the tree depth first, parents before children. JsonCpp yields null for an absent key,
// which reads as an empty string or as size 0, so a node without children ends the recursion.
void collectSubFiles(const Json::Value& node, std::vector<std::string>& out)
{
    if (node["class"].asString() == "SubFile") out.push_back(node["properties"]["file"].asString());
    const Json::Value& children = node["children"];
    for (Json::ArrayIndex k = 0; k < children.size(); ++k) collectSubFiles(children[k], out);
}

TEST(ShippedLayoutsTest, EveryShippedLayoutPassesTheValidator)
{
    for (const fs::path& path : shippedLayouts()) {
        SCOPED_TRACE(path.filename().string());
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::vector<std::string> errors = eng::LayoutValidator::check(bytes.str());
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The steps below dereference the parse result and read names as strings, which relies on
        // a valid document. A rejected layout is skipped and the loop goes on.
        if (!errors.empty()) continue;

        std::string error;
        std::vector<std::string> subFiles;
        collectSubFiles((*eng::LayoutValidator::parse(bytes.str(), error))["root"], subFiles);
        for (const std::string& name : subFiles) {
            EXPECT_TRUE(fs::is_regular_file(path.parent_path() / eng::LayoutReader::fileNameOf(name)))
                << "sub-file " << name << " is not shipped";
        }
    }
}

}  // namespace
