// The gold price of musou points and the check of a typed count, with
// constant 47 at 300 gold a point.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "models/Musou/MusouPointPrice.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"
#include "tests/Classes/models/MusouTowers.h"

namespace {

// Columns: the typed text, the count it asks for (none: refused).
struct CountRow {
    std::string name;
    std::string text;
    // An empty optional means refused, which keeps refusal apart from a count of zero.
    std::optional<int> count;
};

class MusouPointCount : public ::testing::TestWithParam<CountRow> {
protected:
    // The session is a member and so exists before the constant is written into the configuration.
    void SetUp() override { eng::test::setConstant(47, 300); }
    eng::test::GameSession game;
};

TEST_P(MusouPointCount, TakesOnlyCountsWhosePriceFits)
{
    EXPECT_EQ(MusouPointPrice::countOf(GetParam().text), GetParam().count);
}

// The price must fit an int: 7158278 x 300 = 2147483400 fits, one more point gives 2147483700 and
// is refused. Eleven digits are refused by length alone, as their value is only 1, while a leading
// zero in a short text is accepted.
INSTANTIATE_TEST_SUITE_P(Texts, MusouPointCount,
                         ::testing::Values(CountRow{"Empty", "", std::nullopt}, CountRow{"Zero", "0", std::nullopt},
                                           CountRow{"Letters", "12a", std::nullopt},
                                           CountRow{"Sign", "-5", std::nullopt}, CountRow{"Five", "5", 5},
                                           CountRow{"LeadingZero", "05", 5},
                                           CountRow{"LargestPriced", "7158278", 7158278},
                                           CountRow{"PriceOverflows", "7158279", std::nullopt},
                                           CountRow{"TenDigits", "9999999999", std::nullopt},
                                           CountRow{"ElevenDigits", "00000000001", std::nullopt}),
                         eng::test::RowName());

TEST(MusouPointPriceOf, MultipliesByConstant47AndRefusesAnOverflow)
{
    eng::test::GameSession game;
    eng::test::setConstant(47, 300);
    EXPECT_EQ(MusouPointPrice::unitPrice(), 300);
    EXPECT_EQ(MusouPointPrice::priceOf(5), 1500);
    // A price for zero points exists, although a typed "0" is refused as a count.
    EXPECT_EQ(MusouPointPrice::priceOf(0), 0);
    // The argument is wider than int, so a count beyond the int range arrives unchanged and is
    // refused.
    EXPECT_EQ(MusouPointPrice::priceOf(9999999999LL), std::nullopt);
    EXPECT_EQ(MusouPointPrice::priceOf(-1), std::nullopt);
}

}  // namespace
