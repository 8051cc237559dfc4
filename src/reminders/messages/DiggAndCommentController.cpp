/*
 * Shows the stored messages of one kind, read from DBManager into m_dataSource, which the table's
 * callbacks index by row; a change to the list is therefore followed by reloadData. If the route
 * says that something is unread, the unread rows are loaded alone and a footer button offers the
 * read ones. Tapping it marks the kind read and replaces the list with all read rows. A tap on a
 * message opens a screen chosen by its type.
 */
#include "reminders/messages/DiggAndCommentController.h"

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "reminders/messages/NotificationDetailTableViewCell.h"
#include "services/storage/DBManager.h"

namespace {

constexpr double moreHeight = 60;

} // namespace

// A type outside 0 to 2 is pulled to the nearest end, so 5 is treated as 2. m_source is worked out
// from the clamped member, which has to be declared before it.
DiggAndCommentController::DiggAndCommentController(const route::MessageList &route)
    : m_messageType(std::clamp(route.type, 0, 2)), m_isHasUnread(route.isHasUnread),
      m_source(sourceOf(m_messageType))
{
    setTitle(titleOf(m_messageType));
}

QString DiggAndCommentController::sourceOf(int type)
{
    return type == 1 ? "comment" : type == 2 ? "group" : "digg";
}

QString DiggAndCommentController::titleOf(int type)
{
    return type == 1 ? "评论" : type == 2 ? "群组" : "赞";
}

void DiggAndCommentController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(ui::rgb(0xF0F0F0));
    m_table->setSource({.owner = this,
                        .rows = [this](int) { return int(m_dataSource.size()); },
                        .height = [](ui::IndexPath) { return NotificationDetailTableViewCell::height; },
                        .cell =
                            [this](ui::IndexPath at) {
                                return m_table->dequeue<NotificationDetailTableViewCell>()->show(
                                    m_dataSource[at.row]);
                            },
                        .select = [this](ui::IndexPath at) { openMessage(m_dataSource[at.row]); },
                        .canRemove = [](ui::IndexPath) { return true; },
                        .remove = [this](ui::IndexPath at) { removeMessage(at.row); }});
    loadMessages();
}

void DiggAndCommentController::loadMessages()
{
    DBManager &inbox = DBManager::shareInstance();
    const List read = inbox.arrayOfSystemType(m_source, true);
    List shown = read;
    // Without unread messages the read rows are shown straight away and no button is needed.
    if (m_isHasUnread) {
        if (!read.isEmpty()) {
            auto button =
                std::make_unique<ui::Button>("查看更多更早的消息...", ui::font(15), ui::rgb(0x989898));
            button->setFrame({0, 0, width(), moreHeight});
            button->setBackgroundColor(theme::white);
            button->insertBottomLine(0, theme::line);
            button->onTap({this, &DiggAndCommentController::showEarlier});
            // The table takes over the button; the member is a plain pointer that stays null when
            // there is nothing earlier to show.
            m_loadMoreButton = m_table->setTableFooterView(std::move(button));
        }
        shown = inbox.arrayOfSystemType(m_source, false);
    }
    for (const Value &row : shown)
        m_dataSource.append(SystemModel::from(row));
    // The placeholder is for a kind with no messages at all. If read ones exist, the button is
    // there to reach them. For likes the image is "mine_digg_none".
    if (m_dataSource.isEmpty() && read.isEmpty())
        showNullViewWithImage("mine_" + m_source + "_none");
    m_table->reloadData();
}

void DiggAndCommentController::showEarlier()
{
    DBManager &inbox = DBManager::shareInstance();
    // Marking comes before fetching, so that the unread messages already on show are among the
    // read ones fetched next.
    inbox.setReadSystemType(m_source);
    const List all = inbox.arrayOfSystemType(m_source, true);
    // The fetched rows include those on show, so the list is emptied first to avoid duplicates.
    // The button's pointer is cleared along with the button, because loadMoreButton() hands it
    // out.
    if (!all.isEmpty()) {
        m_table->removeTableFooterView();
        m_loadMoreButton = nullptr;
        m_dataSource.clear();
    }
    for (const Value &row : all)
        m_dataSource.append(SystemModel::from(row));
    m_table->reloadData();
}

void DiggAndCommentController::removeMessage(int row)
{
    if (row < 0 || row >= m_dataSource.size())
        return;
    // The stored message is deleted first, as its sid is taken from the entry that removeAt drops.
    DBManager::shareInstance().deleteSystemContentforType(m_source, m_dataSource[row].sid);
    m_dataSource.removeAt(row);
    m_table->reloadData();
}

void DiggAndCommentController::openMessage(const SystemModel &message)
{
    if (message.note_id.isEmpty())
        return;
    // note_id holds the id of whatever the type refers to: a comment, a group or, for types not
    // named here, a note.
    if (message.type == "bpcomment")
        push(route::CommentDetail{message.note_id});
    else if (message.type == "group_info")
        push(route::GroupSession{message.note_id});
    else if (message.type == "group_apply")
        push(route::InGroupReview{message.note_id});
    else
        push(route::NoteDetail{message.note_id});
}

// Leaving, or covered by what it opened: the kind has been seen.
void DiggAndCommentController::viewWillDisappear()
{
    DBManager::shareInstance().setReadSystemType(m_source);
}
