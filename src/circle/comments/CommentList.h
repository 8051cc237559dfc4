// The comments that a page loads and the table that shows them both hold, so that either sees the
// other's changes.
#pragma once

#include "foundation/records/CommentModel.h"
#include "foundation/records/QuestionModel.h"

#include <memory>

using CommentList = QList<std::shared_ptr<CommentModel>>;

namespace comments {

// Counts travel as decimal text; this adds `delta` to one, never going below 0.
QString addedTo(const QString &count, int delta);
// Removes the comment with that id; false when the list holds none.
bool removeById(CommentList *list, const QString &commentId);

} // namespace comments
