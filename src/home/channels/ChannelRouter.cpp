/*
 * Turns a type string and a parameter into a pushed screen by means of one table. Each entry pairs
 * a type with a function that builds the route and opens it through the shared Router. jump checks
 * that the calling view sits in a navigation stack, then searches the table; jumpTypes lists the
 * same entries, so the two cannot disagree.
 */
#include "home/channels/ChannelRouter.h"

#include "navigation/Router.h"
#include "platform/ui/NavigationController.h"

namespace channels {
namespace {

using Open = ui::ViewController *(*)(const QString &parameter, const ui::View *from);

// Every entry opens its screen through here, so all are shown as pushed. The Router's result is
// passed on, and jump takes null to mean that nothing opened.
template <class Route>
ui::ViewController *pushed(const Route &route, const ui::View *from)
{
    return shared<Router>().open(route, from, route::Shown::Pushed);
}

// `open` is a plain function pointer, so an entry's lambda cannot capture anything; all it needs
// must come in through its two arguments.
struct Jump {
    const char *type;
    Open open;
};

// Each screen gets the parameter and nothing else: no plan id, no check-in callback, no offline mode.
constexpr Jump jumps[] = {
    {"h5",
     [](const QString &url, const ui::View *from) {
         return pushed(route::WebPage{.url = url, .type = route::WebPage::Type::Pushed, .addUserID = false},
                       from);
     }},
    {"pack", [](const QString &id, const ui::View *from) { return pushed(route::BookPack{.id = id}, from); }},
    {"live", [](const QString &id, const ui::View *from) { return pushed(route::LiveRoom{.id = id}, from); }},
    {"topic",
     [](const QString &name, const ui::View *from) {
         // The route takes the topic's name between hash signs: "abc" becomes "#abc#".
         return pushed(route::TopicDetail{.topic = "#" + name + "#"}, from);
     }},
    {"more_topic", [](const QString &, const ui::View *from) { return pushed(route::HotTopics{}, from); }},
    {"note",
     [](const QString &id, const ui::View *from) { return pushed(route::NoteDetail{.id = id}, from); }},
    {"plan_book",
     [](const QString &id, const ui::View *from) { return pushed(route::PastBooks{.id = id}, from); }},
    {"book_pack",
     [](const QString &id, const ui::View *from) { return pushed(route::BookCollection{.id = id}, from); }},
    {"group",
     [](const QString &id, const ui::View *from) { return pushed(route::GroupSession{.id = id}, from); }},
    {"user_sort", [](const QString &, const ui::View *from) { return pushed(route::MineFruits{}, from); }},
    {"book_list",
     [](const QString &id, const ui::View *from) { return pushed(route::ShuDanDetail{.id = id}, from); }},
    {"wish_book",
     [](const QString &id, const ui::View *from) { return pushed(route::BookDetail{.id = id}, from); }},
    {"book_rec",
     [](const QString &, const ui::View *from) { return pushed(route::RecommendedBooks{}, from); }},
    {"plan_list", [](const QString &, const ui::View *from) { return pushed(route::PlanList{}, from); }},
};

} // namespace

QStringList jumpTypes()
{
    QStringList types;
    for (const Jump &each : jumps)
        types << each.type;
    return types;
}

bool jump(const QString &type, const QString &parameter, const ui::View *from)
{
    // The router would fall back to whatever screen shows; a block that no screen holds opens nothing.
    const ui::ViewController *owner = from ? from->viewController() : nullptr;
    // A null `from` ends here too, as it leaves `owner` null.
    if (!owner || !owner->navigationController())
        return false;
    // The comparison is case-sensitive, so "H5" does not find "h5". A matched type ends the search
    // even if its screen fails to open, and the result is then false.
    for (const Jump &each : jumps)
        if (type == QLatin1String(each.type))
            return each.open(parameter, from) != nullptr;
    return false;
}

} // namespace channels
