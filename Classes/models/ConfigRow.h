#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// Reads the cells of one config table row (a map of texts by column name)
/// the way every config record converts them: numbers as C atoi/atoll read
/// them (without overflow), texts copied into a string of the record's own.
/// Plain static helpers; main thread.
class ConfigRow {
public:
    /// The cell as a number; `fallback` when the column is missing.
    static int intAt(const eng::Map* row, const char* column, int fallback = 0);
    static long long int64At(const eng::Map* row, const char* column);
    /// A new text holding a copy of the cell; empty when the column is missing.
    static eng::Ref<eng::Text> textAt(const eng::Map* row, const char* column);

    /// While one is alive, every read of a column that the row lacks (or that
    /// holds no text) is noted in it, so the loader can tell an incomplete row
    /// from a complete one without each record listing its columns twice.
    class Audit {
    public:
        Audit();
        ~Audit();
        Audit(const Audit&) = delete;
        Audit& operator=(const Audit&) = delete;
        bool complete() const { return missing_.empty(); }
        const std::vector<std::string>& missing() const { return missing_; }

    private:
        friend class ConfigRow;
        std::vector<std::string> missing_;
        Audit* outer_ = nullptr;
    };

private:
    static const eng::Text* cell(const eng::Map* row, const char* column);
};
