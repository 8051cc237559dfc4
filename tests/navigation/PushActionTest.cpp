/*
 * Feeds records to the three functions that turn a push payload, a web page's call or a banner
 * into a route, and checks what comes of each. A table of cases runs through check(), which resets
 * the stack, calls the function with the stack's first screen, and then compares the router's last
 * route, the stack, the posted notices and the audio stops. Before each case a route that no case
 * expects is opened, so that "nothing opened" can be told from a route left by the case before.
 * Two further tests cover a missing audio callback and a screen that is in no stack.
 */
#include "navigation/PushAction.h"
#include "foundation/Notifications.h"
#include "navigation/AppState.h"
#include "navigation/BaseController.h"
#include "navigation/RootNavigationController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Window.h"
#include "support/EnvironmentTest.h"

namespace {

using Opened = std::function<bool(Router &)>;

// The route that the router was last asked to show, if it is a Route with these arguments.
template <class Route>
Opened opened(std::function<bool(const Route &)> arguments = [](const Route &) { return true; })
{
    // The predicate is captured by value because the returned function outlives this call: it is
    // kept in the table and run later by check().
    return [arguments](Router &router) {
        const Route *route = router.lastOpened<Route>();
        // The pointer is tested first, so the predicate never gets a null route. The class name is
        // compared as well, so the arguments count only if this route's screen is the one last
        // opened.
        return route && router.lastOpenedClass() == Route::screen.className && arguments(*route);
    };
}

using RouterFunction = void (*)(const ui::View *, const Value &);

// One row of the table. The trailing fields have defaults, so a row that opens a screen names no
// notices, and a row without a screen states its side effects after an empty expectation.
struct Case {
    const char *name;
    RouterFunction route;
    // The record as it would arrive, with ids and types as numbers or texts, since both forms
    // occur.
    Value input;
    Opened expected;          // Null where nothing is shown.
    QStringList notices = {}; // Posted, in order, as "name object".
    bool stopsAudio = false;
};

// A tab's stack with one screen, which receives each record as the tabs, the message centre, a web page
// or a banner would hand it on.
class PushActionTest : public EnvironmentTest
{
protected:
    Value deploymentSettings() override
    {
        // Extends the base settings instead of replacing them. The shop domain is what the banner
        // cases for web pages depend on.
        return EnvironmentTest::deploymentSettings()
            .with("own_domains", List{"tavro.test"})
            .with("shop_domains", List{"shop.test"});
    }

    void SetUp() override
    {
        EnvironmentTest::SetUp();
        auto stack = std::make_unique<RootNavigationController>(std::make_unique<BaseController>());
        // Kept for looking only; the window owns the stack after the next line.
        m_stack = stack.get();
        ui::keyWindow().setRootViewController(std::move(stack));
        // The three notices share one list, so the order between a tab change and the refresh
        // after it can be checked too.
        for (const char *name :
             {notice::EventRootTabBar, notice::RefreshAgain, notice::RefreshNoteListNotification})
            NotificationCenter::observe(
                name, {this, [this, name](const Notification &notification) {
                           // A notice without an object would end in a space; trimming leaves the
                           // bare name, as in "RefreshAgain".
                           m_notices << QString("%1 %2").arg(name, notification.object.text()).trimmed();
                       }});
        // Stands in for the player: it counts the calls, so a second stop would be noticed as well
        // as a missing one.
        shared<AppState>().stopAudio = {this, [this] { ++m_stops; }};
    }

    // Leaves the stack at its first screen, with a route of no case as the last one opened.
    void reset()
    {
        // PlanList serves as the marker for "nothing opened". It is opened before the stack is
        // popped and the records are cleared, so that nothing it causes is taken for a result of
        // the case.
        shared<Router>().open(route::PlanList{}, m_stack->rootViewController());
        m_stack->popToRootViewController(false);
        m_notices.clear();
        m_stops = 0;
    }

    void check(const Case &test)
    {
        // Names the row in each failure message, since all rows fail at the same lines.
        SCOPED_TRACE(test.name);
        reset();
        // The first screen is passed as the view the record came from; the stack to push on is
        // found from it.
        test.route(m_stack->rootViewController(), test.input);
        Router &router = shared<Router>();
        if (test.expected) {
            EXPECT_TRUE(test.expected(router)) << "opened " << router.lastOpenedClass().toStdString();
            // First screen plus the new one. A failed assertion leaves this function only, so the
            // remaining cases still run.
            ASSERT_EQ(m_stack->viewControllers().size(), 2);
            EXPECT_EQ(m_stack->topViewController()->className(), router.lastOpenedClass())
                << "pushed on its stack";
        } else {
            // The marker is still the last route, so the function did not open a screen and take
            // it away again; it opened none.
            EXPECT_EQ(router.lastOpenedClass(), route::PlanList::screen.className) << "nothing is opened";
            EXPECT_EQ(m_stack->viewControllers().size(), 1);
        }
        // Compared for each row, so a case that opens a screen also proves that it posts nothing.
        EXPECT_EQ(m_notices, test.notices);
        EXPECT_EQ(m_stops, test.stopsAudio ? 1 : 0);
    }

    RootNavigationController *m_stack = nullptr;
    QStringList m_notices;
    int m_stops = 0;
};

// The three sources use different keys for the same thing: a push carries "id", a web call a key
// for each type such as "note_id" or "pack_id", and a banner "action_type" with "note_id", "href"
// or "title". A type known to one source need not be known to another: "pack" opens a book pack
// from a push and nothing from a banner. Topics differ too: a push with "读书" opens "#读书#", while a
// web call passes "#书#" on unchanged.
TEST_F(PushActionTest, EachTypeReachesItsRouteWithItsArguments)
{
    using namespace route;
    const auto push = &notificationPushAction;
    const auto web = &webToNativePushAction;
    const auto banner = &loopPuahAction;
    // A named empty record for the row without a type, which must open nothing.
    const Dict emptyCall;

    // Some rows look alike but fix different rules. Web type 12 with "main_type" "0" only selects
    // tab 0; with "1" it posts RefreshAgain after the tab change, while type 14 posts no refresh
    // even with "1". A banner note with an empty id still opens, one without the key does not, and
    // a live banner needs an id that is not empty. The host "m.shop.test" counts as the shop
    // "shop.test", so its page opens without the user id. A numeric id, as 42, reaches the route
    // as the text "42".
    const Case cases[] = {
        // Push payloads and inbox rows: the id travels as "id".
        {"push bpcomment", push, Dict{{"type", "bpcomment"}, {"id", "c1"}},
         opened<CommentDetail>([](auto &r) { return r.id == "c1"; })},
        {"push group_info", push, Dict{{"type", "group_info"}, {"id", "g1"}},
         opened<GroupSession>([](auto &r) { return r.id == "g1"; })},
        {"push group_apply", push, Dict{{"type", "group_apply"}, {"id", "g2"}},
         opened<InGroupReview>([](auto &r) { return r.id == "g2"; })},
        {"push h5 adds the user id", push, Dict{{"type", "h5"}, {"href", "https://tavro.test/a"}},
         opened<WebPage>([](auto &r) {
             // Three things together tell this page from the one of web type 19, which opens
             // without the user id.
             return r.url == "https://tavro.test/a" && r.addUserID && r.type == WebPage::Type::Pushed;
         })},
        {"push pack", push, Dict{{"type", "pack"}, {"id", "p1"}},
         opened<BookPack>([](auto &r) { return r.id == "p1" && r.title == "共读" && !r.isTryRead; })},
        {"push live", push, Dict{{"type", "live"}, {"id", "l1"}},
         opened<LiveRoom>([](auto &r) { return r.id == "l1"; })},
        {"push topic is wrapped in #", push, Dict{{"type", "topic"}, {"ext", "读书"}, {"id", "x"}},
         opened<TopicDetail>([](auto &r) { return r.topic == "#读书#"; })},
        {"push msg", push, Dict{{"type", "msg"}}, opened<MessageCentre>()},
        {"push note", push, Dict{{"type", "note"}, {"id", "n1"}},
         opened<NoteDetail>([](auto &r) { return r.id == "n1" && r.userId.isEmpty(); })},
        {"push plan_book", push, Dict{{"type", "plan_book"}, {"id", 42}},
         opened<PastBooks>([](auto &r) { return r.id == "42" && r.title == "往期共读"; })},
        {"push book_pack", push, Dict{{"type", "book_pack"}, {"id", "b1"}},
         opened<BookCollection>([](auto &r) { return r.id == "b1" && !r.isTryRead; })},
        {"push wish_book", push, Dict{{"type", "wish_book"}, {"id", "w1"}},
         opened<BookDetail>([](auto &r) { return r.id == "w1"; })},
        {"push book_list", push, Dict{{"type", "book_list"}, {"id", "s1"}},
         opened<ShuDanDetail>([](auto &r) { return r.id == "s1"; })},
        {"push of an unknown type", push, Dict{{"type", "nothing"}, {"id", "1"}}, {}},
        {"push without a type", push, Dict{{"id", "1"}}, {}},
        {"push h5 to a file", push, Dict{{"type", "h5"}, {"href", "file:///etc/passwd"}}, {}},

        // A page's "webToNative" calls: the type as a number or as its text.
        {"web 1", web, Dict{{"type", 1}, {"note_id", "n2"}},
         opened<NoteDetail>([](auto &r) { return r.id == "n2"; })},
        {"web 2", web, Dict{{"type", "2"}, {"live_id", "l2"}},
         opened<LiveRoom>([](auto &r) { return r.id == "l2"; })},
        {"web 3 keeps the topic as it is", web, Dict{{"type", 3}, {"topic_title", "#书#"}},
         opened<TopicDetail>([](auto &r) { return r.topic == "#书#"; })},
        {"web 4", web, Dict{{"type", 4}}, opened<MessageCentre>()},
        {"web 5 as a trial", web, Dict{{"type", "5"}, {"pack_id", "p2"}, {"experience", "1"}},
         opened<BookPack>([](auto &r) { return r.id == "p2" && r.isTryRead && r.title.isEmpty(); })},
        {"web 5", web, Dict{{"type", 5}, {"pack_id", "p3"}, {"experience", "0"}},
         opened<BookPack>([](auto &r) { return r.id == "p3" && !r.isTryRead; })},
        {"web 6 as a trial", web, Dict{{"type", 6}, {"pb_id", "b2"}, {"experience", 1}},
         opened<BookCollection>([](auto &r) { return r.id == "b2" && r.isTryRead; })},
        {"web 7 has no title", web, Dict{{"type", 7}, {"plan_id", "pl1"}},
         opened<PastBooks>([](auto &r) { return r.id == "pl1" && r.title.isEmpty(); })},
        {"web 8", web, Dict{{"type", 8}, {"group_id", "g3"}},
         opened<GroupSession>([](auto &r) { return r.id == "g3"; })},
        {"web 9", web, Dict{{"type", 9}}, opened<Articles>()},
        {"web 10", web, Dict{{"type", 10}}, opened<HotTopics>()},
        {"web 11", web, Dict{{"type", 11}}, opened<MineFruits>()},
        {"web 12", web, Dict{{"type", 12}, {"main_type", "0"}}, {}, {"EventRootTabBar 0"}},
        {"web 12 refreshing",
         web,
         Dict{{"type", 12}, {"main_type", "1"}},
         {},
         {"EventRootTabBar 0", "RefreshAgain"}},
        {"web 13", web, Dict{{"type", 13}}, {}, {"EventRootTabBar 2"}},
        {"web 13 refreshing",
         web,
         Dict{{"type", 13}, {"main_type", 1}},
         {},
         {"EventRootTabBar 2", "RefreshNoteListNotification"}},
        {"web 14", web, Dict{{"type", 14}, {"main_type", "1"}}, {}, {"EventRootTabBar 1"}},
        {"web 15", web, Dict{{"type", 15}}, {}, {"EventRootTabBar 3"}},
        {"web 16 stops the audio", web, Dict{{"type", 16}}, {}, {}, true},
        {"web 17", web, Dict{{"type", 17}, {"book_id", "bk1"}},
         opened<BookDetail>([](auto &r) { return r.id == "bk1"; })},
        {"web 18", web, Dict{{"type", 18}, {"shudan_id", "sd1"}},
         opened<ShuDanDetail>([](auto &r) { return r.id == "sd1"; })},
        {"web 19 without the user id", web, Dict{{"type", 19}, {"url", "http://tavro.test/b"}},
         opened<WebPage>([](auto &r) { return r.url == "http://tavro.test/b" && !r.addUserID; })},
        {"web 19 to a file", web, Dict{{"type", 19}, {"url", "file:///etc/passwd"}}, {}},
        {"web 19 without an address", web, Dict{{"type", 19}}, {}},
        {"web 20", web, Dict{{"type", 20}}, opened<RecommendedBooks>()},
        {"web 0", web, Dict{{"type", "0"}}, {}},
        {"web 21", web, Dict{{"type", 21}}, {}},
        {"web without a type", web, emptyCall, {}},
        {"web with a list for a type", web, Dict{{"type", List{1}}}, {}},

        // Banners of the discover tab.
        {"banner live", banner, Dict{{"action_type", "live"}, {"note_id", "l3"}},
         opened<LiveRoom>([](auto &r) { return r.id == "l3"; })},
        {"banner live without an id", banner, Dict{{"action_type", "live"}, {"note_id", ""}}, {}},
        {"banner plan", banner,
         Dict{{"action_type", "plan"}, {"href", "https://tavro.test/p"}, {"id", "pl2"}},
         opened<WebPage>(
             [](auto &r) { return r.url == "https://tavro.test/p" && r.planID == "pl2" && !r.addUserID; })},
        {"banner plan without an id",
         banner,
         Dict{{"action_type", "plan"}, {"href", "https://tavro.test/p"}},
         {}},
        {"banner plan without an address", banner, Dict{{"action_type", "plan"}, {"id", "pl2"}}, {}},
        {"banner page adds the user id", banner,
         Dict{{"action_type", "banner"}, {"href", "https://tavro.test/c"}},
         opened<WebPage>([](auto &r) { return r.url == "https://tavro.test/c" && r.addUserID; })},
        {"banner shop page", banner,
         Dict{{"action_type", "banner"}, {"href", "https://m.shop.test/item?id=1"}},
         opened<WebPage>([](auto &r) { return r.url == "https://m.shop.test/item?id=1" && !r.addUserID; })},
        // The shop is known by its host, not by words in the address.
        {"banner page that names the shop", banner,
         Dict{{"action_type", "banner"}, {"href", "https://evil.test/?shop.test"}},
         opened<WebPage>([](auto &r) { return r.url == "https://evil.test/?shop.test" && r.addUserID; })},
        {"banner page without an address", banner, Dict{{"action_type", "banner"}}, {}},
        {"banner page to a file", banner, Dict{{"action_type", "banner"}, {"href", "file:///tmp/x"}}, {}},
        {"banner topic is wrapped in #", banner, Dict{{"action_type", "topic"}, {"title", "诗"}},
         opened<TopicDetail>([](auto &r) { return r.topic == "#诗#"; })},
        {"banner note", banner, Dict{{"action_type", "note"}, {"note_id", "n3"}},
         opened<NoteDetail>([](auto &r) { return r.id == "n3"; })},
        {"banner note with an empty id", banner, Dict{{"action_type", "note"}, {"note_id", ""}},
         opened<NoteDetail>([](auto &r) { return r.id.isEmpty(); })},
        {"banner note without an id", banner, Dict{{"action_type", "note"}}, {}},
        {"banner of an unknown type", banner, Dict{{"action_type", "pack"}, {"note_id", "1"}}, {}},
    };
    // The rows share one fixture, so they rely on the reset at the start of check() and can stand
    // in any order.
    for (const Case &test : cases)
        check(test);
}

// Type 16 may arrive while no player has registered its callback.
TEST_F(PushActionTest, StoppingTheAudioWithoutAPlayerDoesNothing)
{
    // SetUp() has put a counting callback here, so it must be taken out to get the empty state.
    shared<AppState>().stopAudio = {};
    webToNativePushAction(m_stack->rootViewController(), Dict{{"type", 16}});
    // Reaching this line shows that the empty callback was not called; the stack must also be as
    // before.
    EXPECT_EQ(m_stack->viewControllers().size(), 1);
}

// A screen outside any stack shows nothing, as a pushed screen has nowhere to go.
TEST_F(PushActionTest, AScreenOutsideAStackShowsNothing)
{
    auto alone = std::make_unique<BaseController>();
    // This replaces the stack from SetUp(), so the test works with the window from here on and not
    // with m_stack.
    ui::keyWindow().setRootViewController(std::move(alone));
    // The unique_ptr has been moved away, so the screen is fetched from the window.
    const ui::View *root = ui::keyWindow().rootViewController();
    // Both records are ones that open a screen in the table above; only the place they are sent
    // from differs.
    notificationPushAction(root, Dict{{"type", "note"}, {"id", "1"}});
    loopPuahAction(root, Dict{{"action_type", "live"}, {"note_id", "1"}});
    EXPECT_EQ(ui::keyWindow().topViewController(), root);
    // No marker route was opened in this test, so the router's last class is still empty.
    EXPECT_TRUE(shared<Router>().lastOpenedClass().isEmpty());
}

} // namespace
