/*
 * Shows one paged list of notes, drawn either from a book or from a reading group. viewDidLoad
 * builds the list and attaches it to the pager with loadPage as the loader, so refreshes and
 * further pages take the same path. loadPage asks for the page that the pager names and hands the
 * reply or the failure back to it.
 */
#include "circle/feed/BookSessionController.h"

#include "circle/note/NoteListTableView.h"
#include "services/network/NetWorkTools.h"

BookSessionController::BookSessionController(const route::BookSession &route) : m_route(route)
{
    setTitle(route.title.isEmpty() ? "随笔" : route.title);
}

void BookSessionController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_list = add<NoteListTableView>(bounds());
    m_pager.attach(m_list,
                   {.pullsToRefresh = true,
                    .fullPage = 10,
                    .firstPageMinimum = 4,
                    .endMark = PagerRules::EndMark::Footer,
                    .emptyImage = "session_null_noessay",
                    .showsFailure = true},
                   {this, &BookSessionController::loadPage});
    m_pager.refresh();
}

void BookSessionController::layoutSubviews()
{
    BaseController::layoutSubviews();
    // A layout can come before viewDidLoad has built the list.
    if (m_list)
        m_list->setFrame(bounds());
}

void BookSessionController::loadPage()
{
    // The activity sign is for a list with nothing in it; later loads keep the notes in view
    // without it.
    if (m_list->notes().isEmpty())
        showActive();
    // A group id changes both the address and the type: "group/info" with "new", against
    // "note/list" with "book".
    const bool inGroup = !m_route.groupId.isEmpty();
    Dict parameters{{"page", m_pager.page()},
                    {"type", inGroup ? "new" : "book"},
                    {"book_id", m_route.id},
                    {"last_id", m_pager.lastId()}};
    if (inGroup)
        parameters.insert("group_id", m_route.groupId);
    NetWorkTools::postRequest(inGroup ? "group/info" : "note/list", parameters,
                              {&m_pager,
                               [this](const Value &reply) {
                                   hiddenActive();
                                   m_pager.accept(m_list->notes(),
                                                  record::sharedList<QuestionModel>(reply["data"]),
                                                  &QuestionModel::forum_id);
                               }},
                              {&m_pager, [this](const RequestFailure &) {
                                   hiddenActive();
                                   m_pager.fail();
                               }});
}
