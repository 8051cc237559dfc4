/*
 * Turns push messages, calls from web pages and banner taps into routes, tab switches or other
 * actions. Each of the three entry functions reads a type from its Value and picks the target by
 * it; a type that matches nothing is ignored without a message. Pages open from the view passed
 * in, and web addresses go through openWebPage(), which checks them first.
 */
#include "navigation/PushAction.h"

#include "foundation/Notifications.h"
#include "navigation/AppState.h"
#include "navigation/Router.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/Addresses.h"

namespace {

// The values are the numbers that web pages send, counted up from 1 to 20. Inserting or moving a
// name shifts those after it, so a new one belongs at the end, along with the range check in
// webToNativePushAction().
enum class WebCall {
    Note = 1,
    Live,
    Topic,
    Messages,
    Pack,
    PackCollection,
    PastBooks,
    Group,
    Articles,
    HotTopics,
    Achievements,
    HomeTab,
    CircleTab,
    DiscoverTab,
    MeTab,
    StopAudio,
    Book,
    BookList,
    WebPage,
    RecommendedBooks,
};

route::TopicDetail topicNamed(const Value &name)
{
    // A name such as "history" becomes "#history#".
    return {"#" + name.text() + "#"};
}

void openWebPage(const route::WebPage &page, const ui::View *from)
{
    // Any address that isHttp() refuses is dropped silently.
    if (addresses::isHttp(QUrl(page.url)))
        openRoute(page, from);
}

void switchTab(const route::Screen &tab, const Value &call, const char *refreshNotice)
{
    selectTab(tab);
    // The refresh is asked for by a "1" in main_type; otherwise the tab is just selected. The
    // notice is posted after the switch.
    if (call["main_type"].text() == "1")
        NotificationCenter::post(refreshNotice);
}

} // namespace

void notificationPushAction(const ui::View *from, const Value &message)
{
    const QString type = message["type"].text();
    // Serves most types as the id of whatever record they name, be it a note, a group or a live
    // room; "h5" reads href and "topic" reads ext instead.
    const QString id = message["id"].text();
    if (type == "bpcomment")
        openRoute(route::CommentDetail{id}, from);
    else if (type == "group_info")
        openRoute(route::GroupSession{id}, from);
    else if (type == "group_apply")
        openRoute(route::InGroupReview{id}, from);
    else if (type == "h5")
        openWebPage({.url = message["href"].text(), .addUserID = true}, from);
    else if (type == "pack")
        openRoute(route::BookPack{.id = id, .title = "共读"}, from);
    else if (type == "live")
        openRoute(route::LiveRoom{id}, from);
    else if (type == "topic")
        openRoute(topicNamed(message["ext"]), from);
    else if (type == "msg")
        openRoute(route::MessageCentre{}, from);
    else if (type == "note")
        openRoute(route::NoteDetail{id}, from);
    else if (type == "plan_book")
        openRoute(route::PastBooks{.id = id, .title = "往期共读"}, from);
    else if (type == "book_pack")
        openRoute(route::BookCollection{id}, from);
    else if (type == "wish_book")
        openRoute(route::BookDetail{id}, from);
    else if (type == "book_list")
        openRoute(route::ShuDanDetail{id}, from);
}

void webToNativePushAction(const ui::View *from, const Value &call)
{
    const qint64 type = call["type"].integer();
    // Compared as a 64-bit number before the cast, so 0, 21 or a huge value does not reach the
    // switch, which has no default case.
    if (type < int(WebCall::Note) || type > int(WebCall::RecommendedBooks))
        return;
    const auto text = [&](const char *key) { return call[key].text(); };
    // Generic, so that one lambda opens every route type from the same view.
    const auto push = [from](const auto &route) { openRoute(route, from); };
    // Anything but "1", a missing value included, means no trial reading.
    const bool isTryRead = text("experience") == "1";

    using enum WebCall;
    switch (WebCall(type)) {
    case Note:
        return push(route::NoteDetail{text("note_id")});
    case Live:
        return push(route::LiveRoom{text("live_id")});
    case Topic:
        // Passes the title on as it comes, while topicNamed() would put marks around it.
        return push(route::TopicDetail{text("topic_title")});
    case Messages:
        return push(route::MessageCentre{});
    case Pack:
        return push(route::BookPack{.id = text("pack_id"), .isTryRead = isTryRead});
    case PackCollection:
        return push(route::BookCollection{.id = text("pb_id"), .isTryRead = isTryRead});
    case PastBooks:
        return push(route::PastBooks{text("plan_id")});
    case Group:
        return push(route::GroupSession{text("group_id")});
    case Articles:
        return push(route::Articles{});
    case HotTopics:
        return push(route::HotTopics{});
    case Achievements:
        return push(route::MineFruits{});
    case HomeTab:
        return switchTab(route::Read::screen, call, notice::RefreshAgain);
    case CircleTab:
        return switchTab(route::Session::screen, call, notice::RefreshNoteListNotification);
    case DiscoverTab:
        // This tab and the next ignore main_type and post no notice.
        return selectTab(route::Discover::screen);
    case MeTab:
        return selectTab(route::Mine::screen);
    case StopAudio:
        // Opens no page: it runs the callback that was set at launch.
        return shared<AppState>().stopAudio();
    case Book:
        return push(route::BookDetail{text("book_id")});
    case BookList:
        return push(route::ShuDanDetail{text("shudan_id")});
    case WebPage:
        // Goes through openWebPage() instead of push(), so that the address is checked.
        return openWebPage({text("url")}, from);
    case RecommendedBooks:
        return push(route::RecommendedBooks{});
    }
}

void loopPuahAction(const ui::View *from, const Value &banner)
{
    const QString type = banner["action_type"].text();
    const QString href = banner["href"].text();
    // For a "live" banner this field holds the room's id. If it is empty, or a "plan" banner has
    // no id, the later branches do not match either, and the tap opens nothing.
    const QString noteId = banner["note_id"].text();
    if (type == "live" && !noteId.isEmpty())
        openRoute(route::LiveRoom{noteId}, from);
    else if (type == "plan" && !banner["id"].text().isEmpty())
        openWebPage({.url = href, .planID = banner["id"].text()}, from);
    else if (type == "banner")
        openWebPage({.url = href, .addUserID = !addresses::isShop(QUrl(href))}, from);
    else if (type == "topic")
        openRoute(topicNamed(banner["title"]), from);
    else if (type == "note" && banner.has("note_id"))
        openRoute(route::NoteDetail{noteId}, from);
}
