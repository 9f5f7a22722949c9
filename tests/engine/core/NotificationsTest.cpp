#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Int.h"

namespace {

struct Listener : eng::Object {
    bool init() { return true; }
    std::vector<std::string>* log = nullptr;
    std::string name;
    void onPing(eng::Object*) { log->push_back(name); }
};

using NotificationsTest = CoreFixture;

TEST_F(NotificationsTest, RegistrationOrderAndRemovalDuringPost)
{
    std::vector<std::string> log;
    auto& centre = eng::Notifications::shared();
    auto* a = eng::make<Listener>();
    auto* b = eng::make<Listener>();
    auto* c = eng::make<Listener>();
    a->log = b->log = c->log = &log;
    a->name = "a";
    b->name = "b";
    c->name = "c";
    centre.observe(a, "ping", [&](eng::Object*) {
        log.push_back("a");
        centre.forget(b, "ping");                    // not yet called: skipped
        centre.observe(a, &Listener::onPing, "ping");  // duplicate: ignored
    });
    centre.observe(b, &Listener::onPing, "ping");
    centre.observe(c, &Listener::onPing, "ping");
    centre.post("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationsTest, FilterIsPassedBackWhenPostCarriesNone)
{
    auto& centre = eng::Notifications::shared();
    auto* target = eng::make<Listener>();
    auto* filter = eng::Int::create(7);
    auto* other = eng::Int::create(8);
    std::vector<const eng::Object*> seen;
    centre.observe(target, "x", [&](eng::Object* o) { seen.push_back(o); }, filter);
    centre.post("x");
    centre.post("x", other);
    centre.post("x", filter);
    EXPECT_EQ(seen, (std::vector<const eng::Object*>{filter, filter}));
}

}  // namespace
