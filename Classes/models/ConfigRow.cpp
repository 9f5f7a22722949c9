/*
 * Reads typed values from the named cells of a table row, puts a default in place of a missing
 * cell, and notes the missing column in the innermost live Audit, if there is one.
 */
#include "models/ConfigRow.h"

#include "engine/core/Map.h"
#include "engine/core/Owned.h"
#include "engine/core/TextUtil.h"

namespace {
ConfigRow::Audit* currentAudit = nullptr;
}

ConfigRow::Audit::Audit() : outer_(currentAudit)
{
    currentAudit = this;
}

ConfigRow::Audit::~Audit()
{
    // Restoring the outer audit lets audits nest, provided they end in reverse order of creation,
    // as locals do.
    currentAudit = outer_;
}

const eng::Text* ConfigRow::cell(const eng::Map* row, const char* column)
{
    // A null row, an absent column and a cell that is not an eng::Text all count as missing.
    const eng::Text* text = row ? dynamic_cast<const eng::Text*>(row->named(column)) : nullptr;
    if (text == nullptr && currentAudit != nullptr) {
        currentAudit->missing_.emplace_back(column);
    }
    return text;
}

int ConfigRow::intAt(const eng::Map* row, const char* column, int fallback)
{
    const eng::Text* text = cell(row, column);
    // The fallback covers only a missing cell; a cell with empty text still goes through toInt.
    return text ? eng::text::toInt(text->view()) : fallback;
}

long long ConfigRow::int64At(const eng::Map* row, const char* column)
{
    const eng::Text* text = cell(row, column);
    return text ? eng::text::toInt64(text->view()) : 0;
}

eng::Ref<eng::Text> ConfigRow::textAt(const eng::Map* row, const char* column)
{
    const eng::Text* text = cell(row, column);
    // Built outside the autorelease pool: a table step creates thousands.
    return eng::makeOwned<eng::Text>(text ? text->str() : std::string());
}
