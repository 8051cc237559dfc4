/*
 * Loads recommended books page by page into the grid. The pager decides when loadData() runs and
 * which page it asks for; showBooks() hands the reply back to it together with the grid's own
 * list. A category pick arrives as a notification, replaces m_requestId and starts over.
 */
#include "home/recommended/TavroRecController.h"

#include "foundation/Notifications.h"
#include "home/recommended/BookCollectionView.h"
#include "platform/core/NotificationCenter.h"
#include "services/network/NetWorkTools.h"

namespace {

const char *const failureText = "推荐的书没有加载出来，请稍后再试";

} // namespace

TavroRecController::TavroRecController(const route::RecommendedBooks &)
{
    setTitle("Tavro推荐");
}

void TavroRecController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_grid = add<BookCollectionView>(bounds(), true);
    // Any page but an empty one may have another behind it.
    m_pager.attach(m_grid, {}, {this, &TavroRecController::loadData});
    NotificationCenter::observe(
        notice::RefreshRecdataNotification,
        {this, [this](const Notification &notification) { refreshDataNotification(notification.object); }});
    m_pager.refresh();
}

void TavroRecController::loadData()
{
    Dict parameters{{"page", m_pager.page()}};
    // No id is sent until a category has been picked.
    if (!m_requestId.isEmpty())
        parameters["id"] = m_requestId;
    NetWorkTools::postRequest("rec/bookData", parameters,
                              {&m_pager, [this](const Value &reply) { showBooks(reply); }},
                              {&m_pager, [this](const RequestFailure &) {
                                   // The message appears only when there are no books to keep on
                                   // screen; the pager hears of the failure either way.
                                   if (m_grid->books().isEmpty())
                                       showNullViewWithText(failureText);
                                   m_pager.fail();
                               }});
}

void TavroRecController::showBooks(const Value &reply)
{
    // A failure before this reply may have left its message up.
    hiddenNullText();
    // The header keeps the categories of the first reply.
    if (m_grid->category().isEmpty())
        m_grid->setCategory(reply["data"]["category"].list());
    m_pager.accept(m_grid->books(), reply["data"]["rec_book"].list());
}

// A reply for the category before is dropped with the refresh.
void TavroRecController::refreshDataNotification(const Value &categoryId)
{
    // The id is set before the refresh because loadData() reads it. Emptying the grid first keeps
    // the former category's books from standing under the new choice.
    m_requestId = categoryId.text();
    m_grid->books().clear();
    m_grid->reloadData();
    m_pager.refresh();
}
