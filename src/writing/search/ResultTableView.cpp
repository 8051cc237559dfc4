/*
 * Shows the results of a search in one table, a section for each kind, with a title row, the
 * entries and a footer that leads to the full list. setData replaces the lists and reloads, and
 * the source's functions then work from those lists. Row 0 of a section is its title, so entry n
 * stands in row n + 1, and the code that sizes, fills and opens rows makes that shift.
 */
#include "writing/search/ResultTableView.h"

#include "circle/note/TRCellBottomView.h"
#include "circle/note/TavroCell.h"
#include "foundation/Notifications.h"
#include "foundation/records/QuestionModel.h"
#include "navigation/GroupOpening.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/ArrowView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "writing/search/ASimpleCell.h"

namespace {

constexpr double titleHeight = 44;
constexpr double entryHeight = 60;
constexpr double footerHeight = 44;
// Given as the height where a section has no header or footer to show.
constexpr double lowest = 0.01;

class TitleCell : public ui::View
{
public:
    TitleCell() : ui::View(theme::white)
    {
        m_title = add<ui::Label>({14, 0, 300, titleHeight}, QString(), ui::font(13), ui::rgb(0x999999));
        insertBottomLine(14, theme::line);
    }
    TitleCell *show(const QString &title)
    {
        m_title->setText(title);
        return this;
    }

private:
    ui::Label *m_title;
};

class MoreFooter : public ui::View
{
public:
    MoreFooter() : ui::View(theme::white)
    {
        m_text = add<ui::Label>({14, 10, 150, 24}, QString(), ui::font(13), ui::rgb(0x999999));
        m_arrow = add<ui::ArrowView>({0, 0, 22, 44}, "mine_detail");
        insertTopLine(14, theme::line);
    }
    MoreFooter *show(const QString &text)
    {
        m_text->setText(text);
        return this;
    }

protected:
    void layoutSubviews() override { m_arrow->setLeft(width() - 14 - 22); }

private:
    ui::Label *m_text;
    ui::ImageView *m_arrow;
};

// A note without its bar of buttons, closed by a line from the text's margin.
class ResultNoteCell : public TavroCell
{
public:
    ResultNoteCell() : TavroCell(TavroCell::Feed)
    {
        bottomView()->setHidden(true);
        insertBottomLine(14, theme::line);
    }
};

// The default is the notes' title. The books section has no rows, so it asks for none.
const char *titleOf(int section)
{
    switch (section) {
    case ResultTableView::Groups:
        return "相关群组";
    case ResultTableView::Users:
        return "相关书友";
    default:
        return "相关随笔";
    }
}

const char *moreOf(int section)
{
    switch (section) {
    case ResultTableView::Groups:
        return "查看更多相关群组";
    case ResultTableView::Users:
        return "查看更多相关书友";
    default:
        return "查看更多相关随笔";
    }
}

} // namespace

ResultTableView::ResultTableView()
{
    setBackgroundColor(theme::background);
    setPinsHeaders(false);
    // An empty section has 0 rows and so no title either; 3 groups make 4 rows, 44 + 3 * 60 = 224
    // high.
    setSource(
        {.owner = this,
         .sections = [] { return 4; },
         .rows = [this](int section) { return count(section) ? count(section) + 1 : 0; },
         .height = [this](ui::IndexPath at) { return heightAt(at); },
         .cell = [this](ui::IndexPath at) { return cellAt(at); },
         .headerHeight = [this](int section) { return section != Books && count(section) ? 10 : lowest; },
         .footerHeight = [this](int section) { return hasMoreFooter(section) ? footerHeight : lowest; },
         .footer = [this](int section) { return footerOf(section); },
         .select = [this](ui::IndexPath at) { selectRow(at); }});
    // onScroll is looked up at each scroll, so it may be set after construction or not at all.
    didScroll.add({this, [this] {
                       if (onScroll)
                           onScroll();
                   }});
}

void ResultTableView::setData(const Value &data)
{
    // A reply that is no dictionary keeps the lists of the last one; the table is reloaded all the
    // same.
    if (data.isDict()) {
        m_groupList = data["group"].list();
        m_userList = data["user"].list();
        m_noteList = record::sharedList<QuestionModel>(data["note"]);
    }
    reloadData();
}

// Books fall to the default and count 0, so their section stays empty although the table has four.
int ResultTableView::count(int section) const
{
    switch (section) {
    case Groups:
        return int(m_groupList.size());
    case Users:
        return int(m_userList.size());
    case Notes:
        return int(m_noteList.size());
    default:
        return 0;
    }
}

double ResultTableView::heightAt(ui::IndexPath at) const
{
    if (at.row == 0)
        return titleHeight;
    // A note brings its own height: a cellHeight of 200 gives a row of 166, and a null note gives
    // 0.
    if (at.section == Notes)
        return m_noteList.value(at.row - 1) ? m_noteList[at.row - 1]->cellHeight() - 34 : 0;
    return entryHeight;
}

ui::View *ResultTableView::cellAt(ui::IndexPath at)
{
    if (at.row == 0)
        return dequeue<TitleCell>()->show(titleOf(at.section));
    const int entry = at.row - 1;
    if (at.section == Notes) {
        auto *cell = dequeue<ResultNoteCell>();
        cell->setModel(m_noteList.value(entry));
        // Repeated after setModel, so the bar is hidden whatever the filling did to it.
        cell->bottomView()->setHidden(true);
        return cell;
    }
    const bool groups = at.section == Groups;
    // Both kinds share the cell class, so the type is set at each use; a reused row may have shown
    // the other kind.
    return dequeue<ASimpleCell>()
        ->setType(groups ? ASimpleCell::Group : ASimpleCell::User)
        ->setInfo((groups ? m_groupList : m_userList).value(entry));
}

ui::View *ResultTableView::footerOf(int section)
{
    if (!hasMoreFooter(section))
        return nullptr;
    auto *footer = dequeue<MoreFooter>()->show(moreOf(section));
    // Set at each use with the section the footer now stands under, because a dequeued one may
    // have served another.
    footer->onTap({this, [this, section](QPointF) { openMore(section); }});
    return footer;
}

void ResultTableView::selectRow(ui::IndexPath at)
{
    // Posted ahead of the checks, so a tap on a title row sends it too.
    NotificationCenter::post(notice::CancleSearchKeyboard);
    BaseController *screen = screenOf(this);
    if (at.row == 0 || !screen)
        return;
    const int entry = at.row - 1;
    switch (at.section) {
    case Groups:
        openGroupByState(screen, m_groupList.value(entry)["id"].text(),
                         {.joinEvent = "Session_Search_group_join", .homeEvent = "Session_search_group"});
        break;
    case Users:
        Analytics::event("Session_search_user");
        screen->push(route::OtherUser{.id = m_userList.value(entry)["user_id"].text(),
                                      .userEvent = "Session_search_follow"});
        break;
    case Notes:
        if (const NotePointer note = m_noteList.value(entry))
            screen->push(route::NoteDetail{.id = note->forum_id});
        break;
    default:
        break;
    }
}

// The section number goes out as the route's type, so the order of the sections has to match the
// kinds of the page it opens: 0 books, 1 groups, 2 users, 3 notes.
void ResultTableView::openMore(int section)
{
    if (BaseController *screen = screenOf(this))
        screen->push(route::MoreData{.type = section, .searchKey = m_searchKey});
}
