/*
 * Checks whom a post reaches, in what order and with which object, above all when handlers change
 * the registrations while the post is running. Removing an observer takes effect at once, even for
 * one later in the same post, while an observer added during a post is first called by the next
 * one. Targets are not kept alive by their registration: a probe unregisters itself in its
 * destructor, so destroying it counts as removing it. The two tables each feed one test body with
 * rows; the remaining tests cover object lifetime, mass removal and the record of posts. The
 * centre is shared, and each fixture holds a harness of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Int.h"
#include "engine/core/Notifications.h"
#include "support/Harness.h"
#include "support/TableTest.h"

namespace {

using eng::Notifications;

// A target that can be destroyed at any moment, even during a post, without leaving a registration
// behind.
struct Probe : eng::Object {
    bool init() { return true; }
    ~Probe() override { Notifications::shared().forgetAll(this); }
};

// Three observers a, b, c of "ping" registered in that order (d exists but
// is not registered). During the first post, observer `actor` runs `act`
// once; the test posts twice and compares the call orders.
struct Context {
    // Raw pointers with references counted by hand, so that a row can drop the last reference
    // itself and set the entry to null.
    Probe* probe[4] = {};
    std::vector<std::string> calls;
    std::function<void(int)> handlerFor;  // registers observer i
};

// One row: the observer that acts, what it does, and the letters expected from each of the two
// posts. Calls made by a nested post count towards firstPost.
struct ReentryCase {
    const char* name;
    int actor;
    std::function<void(Context&)> act;
    std::vector<std::string> firstPost;
    std::vector<std::string> secondPost;
};

void PrintTo(const ReentryCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReentryTable : public ::testing::TestWithParam<ReentryCase> {
protected:
    eng::test::Harness h;
};

TEST_P(ReentryTable, CallsInRegistrationOrderWithoutSkipsOrDuplicates)
{
    const ReentryCase& row = GetParam();
    auto& centre = Notifications::shared();
    Context ctx;
    const char* names[4] = {"a", "b", "c", "d"};
    bool acted = false;
    for (auto*& p : ctx.probe) {
        p = eng::make<Probe>();
        // This reference outlasts the pool drain below; without it the probes would be destroyed
        // there.
        p->retain();
    }
    eng::AutoreleasePool::shared().drain();  // the test holds the only references
    ctx.handlerFor = [&](int i) {
        // The index is captured by value because the handler outlives this call; the rest is
        // captured by reference and lives until the test ends.
        centre.observe(ctx.probe[i], "ping", [&, i](eng::Object*) {
            ctx.calls.push_back(names[i]);
            if (i == row.actor && !acted) {
                // Set before the action runs: an action that posts "ping" comes back to this
                // handler and would otherwise repeat without end.
                acted = true;
                row.act(ctx);
            }
        });
    };
    // d is left out on purpose, so that a row can register it during the post.
    for (int i = 0; i < 3; ++i) ctx.handlerFor(i);

    centre.post("ping");
    EXPECT_EQ(ctx.calls, row.firstPost);
    ctx.calls.clear();
    // The second post runs no action and shows which registrations the first one left behind.
    centre.post("ping");
    EXPECT_EQ(ctx.calls, row.secondPost);
    // Rows that destroyed a probe have set it to null, which prevents a second release. Releasing
    // the others also removes their handlers, which refer to locals of this test.
    for (auto* p : ctx.probe) {
        if (p != nullptr) p->release();
    }
}

using V = std::vector<std::string>;
// Most rows follow from two rules: a removal counts at once, an addition from the next post on. A
// duplicate registration adds no second call. In the nested row, b posts again, so a, b, c run in
// full before the outer post goes on to its own c.
INSTANTIATE_TEST_SUITE_P(
    Notifications, ReentryTable,
    ::testing::Values(
        ReentryCase{"nothing", 0, [](Context&) {}, V{"a", "b", "c"}, V{"a", "b", "c"}},
        ReentryCase{"removeLaterObserver", 0,
                    [](Context& c) { Notifications::shared().forget(c.probe[1], "ping"); }, V{"a", "c"}, V{"a", "c"}},
        ReentryCase{"removeEarlierObserver", 2,
                    [](Context& c) { Notifications::shared().forget(c.probe[0], "ping"); }, V{"a", "b", "c"},
                    V{"b", "c"}},
        ReentryCase{"removeItself", 1, [](Context& c) { Notifications::shared().forget(c.probe[1], "ping"); },
                    V{"a", "b", "c"}, V{"a", "c"}},
        ReentryCase{"forgetAllOfItself", 0, [](Context& c) { Notifications::shared().forgetAll(c.probe[0]); },
                    V{"a", "b", "c"}, V{"b", "c"}},
        ReentryCase{"addObserver", 0, [](Context& c) { c.handlerFor(3); }, V{"a", "b", "c"}, V{"a", "b", "c", "d"}},
        ReentryCase{"addDuplicate", 0, [](Context& c) { c.handlerFor(0); }, V{"a", "b", "c"}, V{"a", "b", "c"}},
        ReentryCase{"observeManyOtherNames", 0,
                    [](Context& c) {
                        // Grows the name table (a rehash) under the running post.
                        for (int i = 0; i < 200; ++i) {
                            // d does not observe "ping", so both expected orders stay the same;
                            // only the storage behind the running post changes.
                            Notifications::shared().observe(c.probe[3], "other" + std::to_string(i), [](eng::Object*) {});
                        }
                    },
                    V{"a", "b", "c"}, V{"a", "b", "c"}},
        ReentryCase{"removeAndAddAgain", 0,
                    [](Context& c) {
                        // Forgetting gives up b's place. The new registration is too late for this
                        // post and comes after c in the next.
                        Notifications::shared().forget(c.probe[1], "ping");
                        c.handlerFor(1);
                    },
                    V{"a", "c"}, V{"a", "c", "b"}},
        ReentryCase{"nestedPostIsDepthFirst", 1, [](Context&) { Notifications::shared().post("ping"); },
                    V{"a", "b", "a", "b", "c", "c"}, V{"a", "b", "c"}},
        ReentryCase{"destroyOwnTarget", 1,
                    [](Context& c) {
                        // This destroys the target whose handler is running, and the action still
                        // has a line to execute, so the post must cope with losing its current
                        // observer.
                        c.probe[1]->release();  // the last reference: forgetAll in the destructor
                        c.probe[1] = nullptr;
                    },
                    V{"a", "b", "c"}, V{"a", "c"}},
        ReentryCase{"destroyLaterTarget", 0,
                    [](Context& c) {
                        // c has not had its turn yet; it must be skipped in this same post, since
                        // its target no longer exists.
                        c.probe[2]->release();
                        c.probe[2] = nullptr;
                    },
                    V{"a", "b"}, V{"a", "b"}}),
    eng::test::RowName());

class NotificationsTest : public ::testing::Test {
protected:
    eng::test::Harness h;
};

// Columns: name, filter given, object posted ("none", "filter", "other"),
// whether the handler runs, and what it receives.
struct FilterCase {
    const char* name;
    bool withFilter;
    const char* posted;
    bool delivered;
    const char* received;
};

void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.name;
}

class FilterTable : public ::testing::TestWithParam<FilterCase> {
protected:
    eng::test::Harness h;
};

TEST_P(FilterTable, ObjectFilterDeliversAndPassesBack)
{
    const FilterCase& row = GetParam();
    auto* target = eng::make<Probe>();
    auto* filter = eng::Int::create(7);
    auto* other = eng::Int::create(8);
    std::vector<const eng::Object*> seen;
    // The last argument is the object filter; null means that posts with any object, or none, are
    // delivered.
    Notifications::shared().observe(
        target, "x", [&](eng::Object* o) { seen.push_back(o); }, row.withFilter ? filter : nullptr);
    auto pick = [&](const std::string& which) -> eng::Object* {
        if (which == "filter") return filter;
        if (which == "other") return other;
        // "none" becomes null, both for the posted object and for the one expected.
        return nullptr;
    };
    Notifications::shared().post("x", pick(row.posted));
    if (!row.delivered) {
        EXPECT_TRUE(seen.empty());
        // A rejected row stops here, so its last column is never read.
        return;
    }
    ASSERT_EQ(seen.size(), 1u);
    // Compares identity: the handler must get the very object and not an equal one.
    EXPECT_EQ(seen[0], pick(row.received));
}

// The third row is the special one: a post without an object passes the filter, and the handler
// receives the filter object in place of null.
INSTANTIATE_TEST_SUITE_P(Notifications, FilterTable,
                         ::testing::Values(FilterCase{"noFilterNoObject", false, "none", true, "none"},
                                           FilterCase{"noFilterAnyObject", false, "other", true, "other"},
                                           FilterCase{"filterPassedBackWhenPostHasNone", true, "none", true, "filter"},
                                           FilterCase{"filterMatches", true, "filter", true, "filter"},
                                           FilterCase{"filterRejectsOther", true, "other", false, "none"}),
                         eng::test::RowName());

// A handler may drop the last outside reference to the posted object, which must stay usable until
// the post is over.
TEST_F(NotificationsTest, PostRetainsItsObjectForThePost)
{
    auto* target = eng::make<Probe>();
    eng::WeakRef<eng::Int> weak;
    // Created directly instead of through create(), so the pool holds no reference and the release
    // in the handler gives up the only outside one.
    eng::Int* boxed = new eng::Int();  // one reference, owned here
    weak = boxed;
    Notifications::shared().observe(target, "drop", [&](eng::Object* o) {
        boxed->release();  // the poster's reference goes away mid-post
        // Only the reference held by the running post keeps the object alive at this point.
        EXPECT_TRUE(weak);
        EXPECT_EQ(static_cast<eng::Int*>(o)->value(), 0);
    });
    Notifications::shared().post("drop", boxed);
    // The post has given up its reference on return, and that was the last one.
    EXPECT_FALSE(weak);
}

TEST_F(NotificationsTest, ForgettingMostObserversKeepsTheRestInRegistrationOrder)
{
    // 60 observers of "tick"; during the first post observer 0 forgets
    // every even one after it, then every third one goes outside a post.
    auto& centre = Notifications::shared();
    constexpr int kObservers = 60;
    std::vector<eng::Ref<Probe>> probes;
    std::vector<int> calls;
    bool forgotten = false;
    for (int i = 0; i < kObservers; ++i) probes.emplace_back(eng::make<Probe>());
    for (int i = 0; i < kObservers; ++i) {
        centre.observe(probes[i].get(), "tick", [&, i](eng::Object*) {
            calls.push_back(i);
            // Observer 0 is called first, so the even ones are removed before their turn and must
            // not be called even in this post.
            if (i == 0 && !forgotten) {
                forgotten = true;
                for (int k = 2; k < kObservers; k += 2) centre.forget(probes[k].get(), "tick");
            }
        });
    }
    centre.post("tick");
    std::vector<int> expected{0};
    // Observer 0 and the 30 odd ones remain, which makes 31 calls.
    for (int i = 1; i < kObservers; i += 2) expected.push_back(i);
    EXPECT_EQ(calls, expected);

    // Drops 3, 9, 15 and so on up to 57: ten of the odd observers, the ones with i % 6 equal to 3.
    for (int i = 3; i < kObservers; i += 6) centre.forget(probes[i].get(), "tick");
    centre.observe(probes[2].get(), "tick", [&](eng::Object*) { calls.push_back(2); });  // back, now last
    calls.clear();
    centre.post("tick");
    expected = {0};
    for (int i = 1; i < kObservers; i += 2) {
        if (i % 6 != 3) expected.push_back(i);
    }
    expected.push_back(2);
    EXPECT_EQ(calls, expected);
    // 31 less the 10 forgotten plus the one that came back gives 22; entries already removed must
    // not be counted.
    EXPECT_EQ(centre.observerCount("tick"), expected.size());
    EXPECT_TRUE(centre.isObserving(probes[2].get(), "tick"));
    EXPECT_FALSE(centre.isObserving(probes[4].get(), "tick"));
    // "tick" was the only name this probe observed, so nothing is left of it.
    EXPECT_FALSE(centre.observesAnything(probes[4].get()));
}

TEST_F(NotificationsTest, ForgetAllDropsEveryNameOfTheTargetOnly)
{
    auto& centre = Notifications::shared();
    eng::Ref<Probe> many = eng::make<Probe>();
    eng::Ref<Probe> other = eng::make<Probe>();
    int otherCalls = 0;
    // Any call to one of these handlers fails the test, so the posts below prove that all 50
    // registrations are gone.
    for (int i = 0; i < 50; ++i) centre.observe(many.get(), "cmd" + std::to_string(i), [](eng::Object*) { FAIL(); });
    // Shares the name "cmd7" with the forgotten target, to show that removal goes by target and
    // leaves others on the same name alone.
    centre.observe(other.get(), "cmd7", [&](eng::Object*) { ++otherCalls; });
    EXPECT_TRUE(centre.observesAnything(many.get()));
    centre.forgetAll(many.get());
    EXPECT_FALSE(centre.observesAnything(many.get()));
    for (int i = 0; i < 50; ++i) centre.post("cmd" + std::to_string(i));
    EXPECT_EQ(otherCalls, 1);
    EXPECT_EQ(centre.observerCount("cmd7"), 1u);
    EXPECT_EQ(centre.observerCount("cmd8"), 0u);
}

TEST_F(NotificationsTest, RecorderKeepsOrderFrameAndType)
{
    eng::Ref<eng::Int> boxed = eng::Int::create(3);
    Notifications::shared().post("first");
    h.step(2);
    Notifications::shared().post("second", boxed);
    ASSERT_EQ(h.posts().size(), 2u);
    EXPECT_EQ(h.posts()[0].frame, 0u);
    // The record keeps the frame of the post: two steps lie between the first and the second.
    EXPECT_EQ(h.posts()[1].frame, 2u);
    EXPECT_EQ(h.posts()[1].object, boxed.get());
    // The type is recorded as its run-time name, so it is compared with typeid and not with a
    // fixed string.
    EXPECT_EQ(h.posts()[1].objectType, typeid(eng::Int).name());
    EXPECT_TRUE(Notifications::shared().postedBefore("first", "second"));
    EXPECT_FALSE(Notifications::shared().postedBefore("second", "first"));
    EXPECT_EQ(Notifications::shared().postCount("first"), 1u);
}

}  // namespace
