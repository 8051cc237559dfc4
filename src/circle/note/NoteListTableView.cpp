/*
 * Turns a list of shared note records into table rows and keeps the rows in step with events from
 * elsewhere. The source callbacks set in the constructor read m_notes live, so a screen changes
 * the list and then reloads. Cells report back with the row number captured in makeCell: a tap on
 * the bar records the row, a tap on the note opens it, a hold previews it. Observers change the
 * matching records and then the bars of cells that exist, without a reload; a deletion removes
 * rows and reloads.
 */
#include "circle/note/NoteListTableView.h"

#include "circle/detail/NotePreview.h"
#include "circle/feed/RatingView.h"
#include "circle/note/TRCellBottomView.h"
#include "circle/note/TavroCell.h"
#include "foundation/Notifications.h"
#include "foundation/widgets/Messages.h"
#include "navigation/BaseController.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"

namespace {

constexpr double band = 10;

class Band : public ui::View
{
public:
    Band() : ui::View(theme::background) {}
};

// A cell of its own type, so that the table never hands a manager's cell to a list without one.
class GroupManagerCell : public TavroCell
{
public:
    GroupManagerCell() : TavroCell(TavroCell::GroupManager) {}
};

} // namespace

NoteListTableView::NoteListTableView(Type type) : m_type(type)
{
    setBackgroundColor(theme::background);
    setAlwaysBounceVertical(true);
    // The band stands over the first note, under any header that the screen gives the list.
    if (type == Banded)
        setPinsHeaders(false);
    setSource({.owner = this,
               .rows = [this](int) { return int(m_notes.size()); },
               .height =
                   [this](ui::IndexPath at) {
                       if (at.row == ratingIndex())
                           return RatingView::height;
                       const QuestionModel &note = *m_notes[at.row];
                       // The band is added for just the rows that makeCell gives one: a pack's row
                       // 0 has none, while its row 1 is 10 points higher for it.
                       if (m_type == Pack)
                           return note.cellHeight() - 55 + (at.row > 0 ? band : 0);
                       return m_type == Own ? note.myNoteCellHeight() + band : note.cellHeight();
                   },
               .cell = [this](ui::IndexPath at) { return makeCell(at.row); },
               .headerHeight = [this](int) { return hasBand() ? band : 0.0; },
               .header = [this](int) -> View * { return hasBand() ? dequeue<Band>() : nullptr; },
               .select = [this](ui::IndexPath at) { open(at.row); }});
    didScroll.add({this, [this] { onScroll(); }});
    observe();
}

NoteListTableView::~NoteListTableView() = default;

void NoteListTableView::setDatas(const QList<NotePointer> &notes)
{
    m_notes = notes;
}

void NoteListTableView::setGroup(const QString &groupId, bool manages)
{
    m_groupId = groupId;
    m_managesGroup = manages;
}

void NoteListTableView::setShowRating(bool shows)
{
    m_showsRating = shows;
}

// Scans from the end, so with "0" at rows 2 and 5 the prompt takes row 5. It returns -1 when the
// prompt is off or no such note exists; that equals no row, so callers compare without a further
// test.
int NoteListTableView::ratingIndex() const
{
    if (!m_showsRating)
        return -1;
    for (qsizetype row = m_notes.size() - 1; row >= 0; --row)
        if (m_notes[row]->forum_id == "0")
            return int(row);
    return -1;
}

ui::View *NoteListTableView::makeCell(int row)
{
    if (row == ratingIndex()) {
        auto *prompt = dequeue<RatingView>();
        prompt->onClickTimes = {this, [this](int times) { ratingViewClicktimes(times); }};
        return prompt;
    }
    const TavroCell::Type look = m_type == Own    ? TavroCell::OwnNotes
                                 : m_type == Pack ? TavroCell::PackNotes
                                                  : TavroCell::Feed;
    // A managed group takes the manager cell whatever the type of the list, so the look counts
    // only in other lists.
    TavroCell *cell = m_managesGroup ? dequeue<GroupManagerCell>() : dequeue<TavroCell>(look);
    if (!m_groupId.isEmpty())
        cell->setGroupId(m_groupId);
    // Set for every note row, because a reused cell may still have another row's band.
    cell->setTopBand(m_type == Own || (m_type == Pack && row > 0) ? band : 0);
    cell->setModel(m_notes[row]);
    // The index and the callbacks hold the row by value, so they are renewed each time a cell is
    // reused.
    cell->bottomView()->setIndex(row);
    cell->setClickMoreBlock({this, [this, row] { m_selectRow = row; }});
    cell->setSelectBlock({this, [this, row] { open(row); }});
    // Holding a note, or a right click, previews it.
    const Callback<QPointF> preview{this, [this, row](QPointF) { previewRow(row); }};
    cell->onLongPress(preview);
    cell->onHardPress(preview);
    return cell;
}

// Null when the row has no cell or shows the rating prompt, which is not a TavroCell, so callers
// have to test the result.
TavroCell *NoteListTableView::cellForRow(int row) const
{
    return dynamic_cast<TavroCell *>(RecyclingView::cellAt(ui::IndexPath{0, row}));
}

route::NoteDetail NoteListTableView::detailRoute(int row) const
{
    const QuestionModel &note = *m_notes[row];
    const BaseController *screen = screenOf(this);
    const bool withAuthor = screen && screen->opensNotesWithAuthor();
    return {.id = note.forum_id, .userId = withAuthor ? note.user_data.user_id : QString()};
}

void NoteListTableView::open(int row)
{
    // The row was captured when the cell was made, so it is checked against the list as it is now.
    if (row < 0 || row >= m_notes.size() || row == ratingIndex())
        return;
    // Recorded before the refusal is tested, so a refused tap still moves selectRow().
    m_selectRow = row;
    if (!m_refusal.isEmpty()) {
        hud::show(m_refusal);
        return;
    }
    openRoute(detailRoute(row), this);
    if (m_countsOpenings)
        Analytics::event("Session_suibiDetail");
}

NotePreview *NoteListTableView::previewRow(int row)
{
    if (row < 0 || row >= m_notes.size() || row == ratingIndex())
        return nullptr;
    if (!m_refusal.isEmpty()) {
        hud::show(m_refusal);
        return nullptr;
    }
    // A preview names no author, on a reader's page too: only a tap on the row does.
    route::NoteDetail route = detailRoute(row);
    route.userId.clear();
    return NotePreview::show(route, this, {this, [this, row] { m_selectRow = row; }});
}

// Every row that holds the named note changes, in this list and in any other that shows it.
template <class Change>
void NoteListTableView::changeRows(const QString &noteId, Change change)
{
    // An event that names no note must not match records whose own id is empty.
    if (noteId.isEmpty())
        return;
    // The loop runs on after a match, since a note can stand in several rows. The bar passed on is
    // null for a row without a cell, and the record still changes.
    for (int row = 0; row < m_notes.size(); ++row) {
        if (m_notes[row]->forum_id != noteId)
            continue;
        QuestionModel &note = *m_notes[row];
        auto *cell = cellForRow(row);
        change(note, cell ? cell->bottomView() : nullptr);
    }
}

void NoteListTableView::observe()
{
    NotificationCenter::observe(
        notice::CommentAddNotification,
        {this, [this](const Notification &event) {
             changeRows(circle::noteIdOf(event), [](QuestionModel &note, TRCellBottomView *bar) {
                 note.comment_count = circle::countPlus(note.comment_count, 1);
                 if (bar)
                     bar->setCom_count(note.comment_count);
             });
         }});
    NotificationCenter::observe(
        notice::CommentDeleteNotification,
        {this, [this](const Notification &event) {
             changeRows(circle::noteIdOf(event), [](QuestionModel &note, TRCellBottomView *bar) {
                 note.comment_count = circle::countPlus(note.comment_count, -1);
                 if (bar)
                     bar->setCom_count(note.comment_count);
             });
         }});
    NotificationCenter::observe(notice::DiggNotification,
                                {this, [this](const Notification &event) {
                                     // The event carries the resulting count and state, not a
                                     // difference, so a record that toggleLike has already changed
                                     // ends up the same.
                                     const QString count = event.userInfo["count"].text();
                                     const QString liked = event.userInfo["is_digg"].text();
                                     changeRows(circle::noteIdOf(event),
                                                [&](QuestionModel &note, TRCellBottomView *bar) {
                                                    // The record comes first, because setDigg_count
                                                    // reads is_digg from the bar's note.
                                                    note.digg_count = count;
                                                    note.is_digg = liked;
                                                    if (bar) {
                                                        bar->setDigg_count(count);
                                                        bar->setDiggType(liked == "1");
                                                    }
                                                });
                                 }});
    NotificationCenter::observe(notice::DeleteNoteNotification,
                                {this, [this](const Notification &event) {
                                     const QString id = circle::noteIdOf(event);
                                     // Every row with that id goes at once, and a list that held
                                     // none is not reloaded.
                                     const auto removed = m_notes.removeIf(
                                         [&](const NotePointer &note) { return note->forum_id == id; });
                                     if (removed > 0)
                                         reloadData();
                                 }});
    // A rating event from anywhere ends this list's wait, so its own timer no longer reports.
    NotificationCenter::observe(notice::RatingNotification, {this, [this] { m_ratingTimer.stop(); }});
}

// Only a count of 1 starts the timer; later clicks neither restart nor extend the 300 seconds.
void NoteListTableView::ratingViewClicktimes(int times)
{
    if (times == 1)
        m_ratingTimer.startOnce(300, {this, [this] { reportRating(); }});
}

void NoteListTableView::reportRating()
{
    RatingView::reportScore();
}
