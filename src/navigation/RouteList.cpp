// The routes by class name, for tools and tests that open screens by name.
#include "navigation/Router.h"

namespace {

using namespace route;

// Fills the first member that exists, in the order id, url, topic: ServerAlert gets its url, while
// a route with none of them, such as Login, ignores the argument. A route whose argument belongs
// elsewhere needs a plain overload, which is preferred to this template; it must stand above
// routeWith, or the call there silently falls back to this one.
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
    // Takes the enumerator's number, so "2" gives Discover; text that is no number converts to 0,
    // which is Home.
    route.kind = CoachMarks::Kind(kind.toInt());
}

void setMainArgument(SubmitOrders &route, const QString &planId)
{
    route.usageType = "plan_join";
    route.usageData = Value(Dict{{"id", planId}}).toJson();
}

void setMainArgument(DrawContext &route, const QString &text)
{
    route.text = text;
}

void setMainArgument(TaskRuler &route, const QString &type)
{
    route.requestType = type;
}

void setMainArgument(MoreData &route, const QString &searchKey)
{
    route.searchKey = searchKey;
}

void setMainArgument(Attendance &route, const QString &planId)
{
    route.planId = planId;
}

// "TASK,PLAN,GROUP".
void setMainArgument(TaskList &route, const QString &ids)
{
    // Empty parts keep their place and missing ones read as empty strings: "7,,9" leaves the plan
    // empty, and "7" sets the task alone.
    const QStringList parts = ids.split(',');
    route.taskId = parts.value(0);
    route.planId = parts.value(1);
    route.groupId = parts.value(2);
}

void setMainArgument(MessageList &route, const QString &type)
{
    route.type = type.toInt();
}

// Whether the main argument is an address rather than an id.
template <class Route>
constexpr bool takesAddress = !requires(Route route)
{
    // The id comes first here as in setMainArgument, so a route with both members would count as
    // taking an id; PlanIntro, with a url and no id, takes an address.
    route.id;
}
&&requires(Route route)
{
    route.url;
};

// One row per route type. The function pointers hide that type, so a class name known only at run
// time still reaches the typed open and make.
struct Entry {
    route::Screen screen;
    bool takesAddress;
    ui::ViewController *(*open)(Router &, const QString &);
    Router::ScreenPointer (*make)(Router &, const QString &);
};

template <class Route>
Route routeWith(const QString &mainArgument)
{
    Route route;
    // An empty argument must leave the defaults alone: converted, it would turn CoachMarks from
    // Circle into Home and give SubmitOrders an order for an empty plan id.
    if (!mainArgument.isEmpty())
        setMainArgument(route, mainArgument);
    return route;
}

template <class Route>
ui::ViewController *openWith(Router &router, const QString &mainArgument)
{
    return router.open(routeWith<Route>(mainArgument));
}

template <class Route>
Router::ScreenPointer makeWith(Router &router, const QString &mainArgument)
{
    return router.make(routeWith<Route>(mainArgument));
}

template <class... Routes>
constexpr std::array entriesFor = {
    Entry{Routes::screen, takesAddress<Routes>, &openWith<Routes>, &makeWith<Routes>}...};

// clang-format off
constexpr auto entries = entriesFor<
    Guiden,
    Login,
    PhoneLogin,
    RootTabBar,
    StartAd,
    NewVersion,
    Congratulations,
    CoachMarks,
    Capture,
    Read,
    Discover,
    Session,
    Mine,
    WebPage,
    Product,
    PlayingAudio,
    BookPack,
    PackDetail,
    PublicNotice,
    VoteAndPK,
    ActivityComment,
    NetWeak,
    CheckInAlert,
    ServerAlert,
    ForcedUpdate,
    PlanCollection,
    PlanList,
    PlanIntro,
    RecommendedBooks,
    BookCollection,
    PastBooks,
    NoteDetail,
    CommentDetail,
    Talk,
    BookSession,
    WriteNote,
    NoteShare,
    PublishSuccess,
    SelectBook,
    Search,
    SessionSearch,
    TopicDetail,
    HotTopics,
    GroupSession,
    InGroupReview,
    AddFollow,
    SubmitOrders,
    PaySuccess,
    NewPaySuccess,
    MyWallet,
    PurchaseRecords,
    PrivilegeRule,
    ShareAlert,
    BookShare,
    DiaryCheck,
    BookDetail,
    ShuDanDetail,
    Articles,
    Talent,
    OtherUser,
    MyNotes,
    MineShuDan,
    MineReadPlan,
    Feedback,
    MineFruits,
    Experience,
    MessageCentre,
    LiveRoom,
    Groups,
    CreateGroup,
    GroupGathering,
    GroupNotice,
    EditGroupNotice,
    GroupMembers,
    Attendance,
    GroupInfo,
    GroupRanking,
    PracticeMonitor,
    Medals,
    UserInfo,
    EditName,
    EditSex,
    EditSignature,
    AccountSettings,
    AboutUs,
    ReminderSettings,
    SelectTopic,
    IsOpen,
    DrawContext,
    BookLabels,
    BookChart,
    TaskRuler,
    JoinMineShuDan,
    CreateShuDan,
    RemindSetting,
    MessageList,
    Music,
    Collection,
    MyOffline,
    MoreData,
    GroupRespond,
    JoinGroup,
    ClassSession,
    TaskList>;
// clang-format on

const Entry *entryFor(const QString &className)
{
    const auto found = std::ranges::find_if(
        entries, [&](const Entry &entry) { return className == entry.screen.className; });
    // The table has static storage, so the pointer into it stays valid after the return.
    return found == entries.end() ? nullptr : &*found;
}

} // namespace

QStringList Router::classNames()
{
    QStringList names;
    for (const Entry &entry : entries)
        names << entry.screen.className;
    return names;
}

ui::ViewController *Router::openClass(const QString &className, const QString &mainArgument)
{
    // Null also comes back for a known class that the router did not show, for instance a pushed
    // screen where there is no stack.
    const Entry *entry = entryFor(className);
    return entry ? entry->open(*this, mainArgument) : nullptr;
}

Router::ScreenPointer Router::makeClass(const QString &className, const QString &mainArgument)
{
    // A known class without a factory still gives a screen, the placeholder, so null here means an
    // unknown name.
    const Entry *entry = entryFor(className);
    return entry ? entry->make(*this, mainArgument) : nullptr;
}

route::Screen Router::screenOf(const QString &className)
{
    const Entry *entry = entryFor(className);
    // The empty Screen still reads as Shown::Pushed with tab 0, so only className tells it from a
    // real one.
    return entry ? entry->screen : route::Screen{};
}

bool Router::takesAddress(const QString &className)
{
    const Entry *entry = entryFor(className);
    return entry && entry->takesAddress;
}
