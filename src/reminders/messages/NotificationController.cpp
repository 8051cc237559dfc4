/*
 * Fills one table from two sources: section 0 has a fixed row for each kind of message, and every
 * later section has one system message. countUnread runs when the screen appears and when the push
 * server prompts, and sets the row badges and the app's badge together. A kind row opens that
 * kind's list; a system message opens a product page or goes through notificationPushAction. The
 * kinds table, m_kindCells and m_counts share the same row index and must stay in the same order.
 */
#include "reminders/messages/NotificationController.h"

#include "navigation/PushAction.h"
#include "platform/system/Addresses.h"
#include "platform/system/LocalNotifications.h"
#include "platform/ui/Animation.h"
#include "platform/ui/TableView.h"
#include "reminders/messages/NofiticationCell.h"
#include "reminders/messages/XiaozhushouCell.h"
#include "services/bridges/PushServer.h"
#include "services/storage/DBManager.h"

namespace {

constexpr double headerHeight = 10;

struct Kind {
    const char *title;
    const char *image;
    const char *source;
    // It differs from the row's own index: comments are row 0 but type 1, likes row 1 but type 0.
    // It has to agree with DiggAndCommentController::sourceOf.
    int listType; // Of the list that the row opens.
};

constexpr Kind kinds[] = {{"评论", "xiaoxi_pinglun", "comment", 1},
                          {"点赞", "xiaoxi_zan", "digg", 0},
                          {"群组", "xiaoxi_group", "group", 2}};

} // namespace

NotificationController::NotificationController(const route::MessageCentre &)
{
    setTitle("消息");
}

void NotificationController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    // The callback uses the kind cells and the table created further down, so it must not run
    // before they exist.
    PushServer::pushServerPromptAdd(this, [this] {
        countUnread();
        loadMessages();
    });

    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(theme::background);
    m_table->setPinsHeaders(false);
    // These cells are made once and returned as they are instead of being dequeued, so countUnread
    // can update them at any time.
    for (int row = 0; row < 3; ++row) {
        m_kindCells[row] = m_table->content()->add<NofiticationCell>(ui::Rect{});
        m_kindCells[row]->setTitle(kinds[row].title, kinds[row].image);
        m_kindCells[row]->setBottomLineHidden(row == 2);
    }
    // Message i is in section i + 1: with four messages there are five sections, and section 3
    // shows m_dataSource[2].
    m_table->setSource({.owner = this,
                        .sections = [this] { return 1 + int(m_dataSource.size()); },
                        .rows = [](int section) { return section == 0 ? 3 : 1; },
                        .height =
                            [this](ui::IndexPath at) {
                                return at.section == 0 ? NofiticationCell::height
                                                       : m_dataSource[at.section - 1].cellHeight();
                            },
                        .cell = [this](ui::IndexPath at) -> ui::View * {
                            if (at.section == 0)
                                return m_kindCells[at.row];
                            return m_table->dequeue<XiaozhushouCell>()->show(m_dataSource[at.section - 1]);
                        },
                        .headerHeight = [](int) { return headerHeight; },
                        .header = [](int) { return nullptr; },
                        .select =
                            [this](ui::IndexPath at) {
                                if (at.section == 0)
                                    openKind(at.row);
                                else
                                    openMessage(m_dataSource[at.section - 1]);
                            },
                        .canRemove = [](ui::IndexPath at) { return at.section > 0; },
                        .remove = [this](ui::IndexPath at) { removeMessage(at.section - 1); }});
    loadMessages();
}

void NotificationController::viewWillAppear()
{
    // This also runs on coming back from a list, so a kind that was read meanwhile loses its
    // number.
    countUnread();
}

// Leaving, or covered by what it opened: the system messages have been seen.
void NotificationController::viewWillDisappear()
{
    DBManager::shareInstance().setReadSystemType("system");
}

void NotificationController::loadMessages()
{
    m_dataSource.clear();
    for (const Value &row : DBManager::shareInstance().arrayOfSystemType("system", false))
        m_dataSource.append(SystemModel::from(row));
    m_table->reloadData();
}

void NotificationController::countUnread()
{
    DBManager &inbox = DBManager::shareInstance();
    int total = 0;
    for (int row = 0; row < 3; ++row) {
        m_counts[row] = inbox.unreadCountWithType(kinds[row].source);
        // The count is kept as well as shown, because openKind needs it for the app's badge and
        // for the route.
        m_kindCells[row]->setNotifyCount(m_counts[row]);
        total += m_counts[row];
    }
    // System messages never count toward the badge.
    LocalNotifications::setBadge(total);
}

void NotificationController::openKind(int row)
{
    if (row < 0 || row >= 3)
        return;
    // The opened kind is about to be seen, so the app's badge drops to the sum of the others: with
    // counts 3, 2 and 1, opening row 0 leaves 3. m_counts itself is not changed, as the route
    // still has to say whether this kind had unread messages.
    int others = 0;
    for (int each = 0; each < 3; ++each)
        others += each == row ? 0 : m_counts[each];
    LocalNotifications::setBadge(others);
    push(route::MessageList{.type = kinds[row].listType, .isHasUnread = m_counts[row] > 0});
}

void NotificationController::openMessage(const SystemModel &message)
{
    // A shop link wins over the message's type.
    if (addresses::isShop(QUrl(message.href))) {
        push(route::Product{message.href});
        return;
    }
    // The message is repacked under the keys of a push, with note_id passed as "id".
    notificationPushAction(
        this,
        Dict{{"type", message.type}, {"id", message.note_id}, {"href", message.href}, {"ext", message.ext}});
}

void NotificationController::removeMessage(int index)
{
    if (index < 0 || index >= m_dataSource.size())
        return;
    DBManager::shareInstance().deleteSystemContentforType("system", m_dataSource[index].sid);
    m_dataSource.removeAt(index);
    // The entry is already gone from the list here, so the reload finds one section fewer and the
    // rows below close up in the animation.
    ui::animate(0.25, [this] { m_table->reloadData(); });
}
