/*
 * Lists search records and opens the one tapped, as groups or as users according to m_cellType.
 * The source's functions read m_datas and m_cellType when they are called, so both may be set
 * after construction; whoever changes them has to reload the table for the change to show.
 */
#include "writing/search/GroupSearchTableView.h"

#include "navigation/GroupOpening.h"
#include "platform/standins/Analytics.h"
#include "writing/search/ASimpleCell.h"

GroupSearchTableView::GroupSearchTableView()
{
    setBackgroundColor(theme::background);
    setSeparator(theme::line, 14);
    setSource({.owner = this,
               .rows = [this](int) { return int(m_datas.size()); },
               .height = [](ui::IndexPath) { return 60.0; },
               .cell =
                   [this](ui::IndexPath at) {
                       // The kind goes in before the record, since setInfo chooses keys and layout
                       // by it.
                       return dequeue<ASimpleCell>()
                           ->setType(m_cellType == 1 ? ASimpleCell::Group : ASimpleCell::User)
                           ->setInfo(m_datas.value(at.row));
                   },
               .select = [this](ui::IndexPath at) { selectRow(at.row); }});
}

void GroupSearchTableView::selectRow(int row)
{
    BaseController *screen = screenOf(this);
    const Value record = m_datas.value(row);
    // Without a screen to push on, or with a record that is no dictionary, the tap ends before
    // anything is counted or opened.
    if (!screen || !record.isDict())
        return;
    if (m_cellType == 1) {
        openGroupByState(screen, record["id"].text(),
                         {.joinEvent = "Session_SearchGroup_join",
                          .homeEvent = "Session_SearchGroup_Click",
                          .responseEvent = "Session_search_group_response"});
        return;
    }
    const QString userId = record["user_id"].text();
    if (userId.isEmpty())
        return;
    Analytics::event("Session_SearchUser_Click");
    screen->push(route::OtherUser{.id = userId, .userEvent = "Session_SearchUser_follow"});
}
