// The backend requests of the share cards and the invitation poster, in one place.
#pragma once

#include "services/network/Reply.h"

namespace sharingRequests {

// "plan/info" {plan_id}: "data" has "id", "plan_name", "plan_desc" and "plan_url".
void planInfo(const QString &planId, ReplyCallback done, FailureCallback failed);
// "book/card" {book_id}: "data" has "book_title", "author", "book_cover", "content" and "share_url".
void bookCard(const QString &bookId, ReplyCallback done, FailureCallback failed);
// "day/card": "data" has "date" (yyyy-MM-dd), "content", "source", "img" and "share_url".
void dayCard(ReplyCallback done, FailureCallback failed);

} // namespace sharingRequests
