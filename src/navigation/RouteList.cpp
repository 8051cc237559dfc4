// The routes by class name, for tools and tests that open screens by name.
#include "navigation/Router.h"

namespace {

using namespace route;

template <class Route>
void setMainArgument([[maybe_unused]] Route &route, [[maybe_unused]] const QString &argument)
{
    if constexpr (requires { route.id; })
        route.id = argument;
    else if constexpr (requires { route.url; })
        route.url = argument;
    else if constexpr (requires { route.topic; })
        route.topic = argument;
}

void setMainArgument(CoachMarks &route, const QString &kind)
{
    route.kind = CoachMarks::Kind(kind.toInt());
}

void setMainArgument(SubmitOrders &route, const QString &planId)
{
    route.usageType = "plan_join";
    route.usageData = Value(Dict{{"id", planId}}).toJson();
}

struct Entry {
    const char *className;
    ui::ViewController *(*open)(Router &, const QString &);
};

template <class Route>
ui::ViewController *openWith(Router &router, const QString &mainArgument)
{
    Route route;
    if (!mainArgument.isEmpty())
        setMainArgument(route, mainArgument);
    return router.open(route);
}

template <class... Routes>
constexpr std::array entriesFor = {Entry{Routes::screen.className, &openWith<Routes>}...};

constexpr auto entries =
    entriesFor<Guiden, Login, PhoneLogin, RootTabBar, StartAd, NewVersion, Congratulations, ReadAlert,
               CoachMarks, Capture, Read, Discover, Session, Mine, WebPage, Product, PlayingAudio, BookPack,
               PackDetail, PublicNotice, VoteAndPK, ActivityComment, NetWeak, CheckInAlert, ServerAlert,
               ForcedUpdate, PlanCollection, PlanList, PlanIntro, RecommendedBooks, BookCollection, PastBooks,
               NoteDetail, CommentDetail, Talk, BookSession, WriteNote, NoteShare, PublishSuccess, SelectBook,
               Search, SessionSearch, TopicDetail, HotTopics, GroupSession, InGroupReview, AddFollow,
               SubmitOrders, PaySuccess, NewPaySuccess, MyWallet, PurchaseRecords, PrivilegeRule, ShareAlert,
               BookShare, DiaryCheck, BookDetail, ShuDanDetail, Articles, Talent, OtherUser, MyNotes,
               MineShuDan, MineReadPlan, Feedback, MineFruits, Experience, MessageCentre, LiveRoom>;

} // namespace

QStringList Router::classNames()
{
    QStringList names;
    for (const Entry &entry : entries)
        names << entry.className;
    return names;
}

ui::ViewController *Router::openClass(const QString &className, const QString &mainArgument)
{
    const auto found =
        std::ranges::find_if(entries, [&](const Entry &entry) { return className == entry.className; });
    return found == entries.end() ? nullptr : found->open(*this, mainArgument);
}
