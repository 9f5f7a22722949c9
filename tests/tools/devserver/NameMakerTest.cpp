// Role names the server makes.
#include <gtest/gtest.h>

#include <set>

#include "NameMaker.h"

namespace devserver::test {
namespace {

TEST(NameMaker, SameSeedSameNames)
{
    NameMaker a(11);
    NameMaker b(11);
    auto none = [](const std::string&) { return false; };
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.make(none), b.make(none));
}

TEST(NameMaker, NamesStayFreeAndShortWhenMostAreTaken)
{
    NameMaker maker(3);
    std::set<std::string> taken;
    // Far more names than the plain pairs: the maker must keep finding
    // free ones, numbered and then counted.
    for (int i = 0; i < 2000; ++i) {
        std::string name = maker.make([&](const std::string& n) { return taken.count(n) > 0; });
        ASSERT_LE(name.size(), NameMaker::kMaxNameLength);
        ASSERT_TRUE(taken.insert(name).second) << name;
    }
    std::string last = NameMaker(3).make([](const std::string& n) { return n.rfind("Role", 0) != 0; });
    EXPECT_EQ(last, "Role1");
}

}  // namespace
}  // namespace devserver::test
