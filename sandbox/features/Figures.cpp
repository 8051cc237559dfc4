/*
 * Reads a reader's totals in one query and builds the group points expression that rankings embed
 * in theirs.
 */
#include "sandbox/features/Figures.h"

namespace sandbox {

// The list binds the same id to all five placeholders, so its count must change with them.
ReaderFigures figuresOf(Call &call, const QString &readerId)
{
    // Each check-in from before counts one day; a day of the sandbox counts once, whatever its check-ins.
    const QJsonObject row = call.row(R"(
        SELECT (SELECT count(DISTINCT pb_id) FROM reading_record WHERE reader = ?) AS books,
               coalesce((SELECT days FROM home_history WHERE reader = ?), 0) AS before,
               (SELECT count(*) FROM pack_checkins WHERE reader = ?) AS check_ins,
               (SELECT count(DISTINCT day) FROM pack_checkins WHERE reader = ?) AS days,
               (SELECT count(*) FROM notes WHERE user_id = ?) AS notes)",
                                     QVariantList(5, readerId));
    const auto number = [&](const char *key) { return row[key].toVariant().toLongLong(); };
    // With 10 earlier days and 3 check-ins on 2 sandbox days: 13 check-ins, 12 reading days.
    return {.booksRead = number("books"),
            .checkIns = number("before") + number("check_ins"),
            .readingDays = number("before") + number("days"),
            .notes = number("notes")};
}

QString groupPointsOf(const QString &groupId)
{
    // Pasted in as SQL text, so a column needs its qualifier, as in "g.id": a bare group_id would
    // mean the inner table's own and sum every group.
    return QString("coalesce((SELECT sum(score) FROM group_scores WHERE group_id = %1), 0)").arg(groupId);
}

} // namespace sandbox
