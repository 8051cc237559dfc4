/*
 * Posts the requests for a plan, a book card and the day's card, and moves the caller's two
 * callbacks on without looking at the reply itself.
 */
#include "sharing/SharingRequests.h"

#include "services/network/NetWorkTools.h"

namespace sharingRequests {

void planInfo(const QString &planId, ReplyCallback done, FailureCallback failed)
{
    NetWorkTools::postRequest("plan/info", {{"plan_id", planId}}, std::move(done), std::move(failed));
}

void bookCard(const QString &bookId, ReplyCallback done, FailureCallback failed)
{
    NetWorkTools::postRequest("book/card", {{"book_id", bookId}}, std::move(done), std::move(failed));
}

void dayCard(ReplyCallback done, FailureCallback failed)
{
    // Sends no parameters; the reply's own "date" tells which day it is for.
    NetWorkTools::postRequest("day/card", {}, std::move(done), std::move(failed));
}

} // namespace sharingRequests
