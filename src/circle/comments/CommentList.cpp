/*
 * Does arithmetic on counts kept as text and removes comments from a shared list by id.
 */
#include "circle/comments/CommentList.h"

namespace comments {

QString addedTo(const QString &count, int delta)
{
    // An empty count reads as 0, so adding 1 gives "1"; "0" minus 1 stays "0".
    return QString::number(std::max<qint64>(0, count.toLongLong() + delta));
}

bool removeById(CommentList *list, const QString &commentId)
{
    if (!list || commentId.isEmpty())
        return false;
    return list->removeIf([&](const auto &each) { return each && each->commentId == commentId; }) > 0;
}

} // namespace comments
