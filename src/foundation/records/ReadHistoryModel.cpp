/*
 * Reads one book of a reading record from JSON and shortens its two dates on the way in. The table
 * names the setters instead of the members, so the conversion happens during the read.
 */
#include "foundation/records/ReadHistoryModel.h"

#include "foundation/dates/DateTexts.h"

ReadHistoryModel ReadHistoryModel::from(const Value &json)
{
    using R = ReadHistoryModel;
    // An absent date never reaches its setter, which leaves the text empty.
    return record::read<R>(json, {
                                     {"id", &R::pb_id},
                                     {"book_id", &R::book_id},
                                     {"book_title", &R::book_title},
                                     {"book_cover", &R::book_cover},
                                     {"start_time", &R::setStart_time},
                                     {"end_time", &R::setEnd_time},
                                     {"check_sum", &R::check_sum},
                                     {"note_sum", &R::note_sum},
                                     {"qi", &R::qi},
                                     {"comment", &R::comment},
                                     {"author", &R::author},
                                     {"intro", &R::intro},
                                 });
}

// Only the converted text is kept, so the year cannot be recovered from the record, and the setter
// must be given the full date.
void ReadHistoryModel::setStart_time(const QString &day)
{
    start_time = convertTimeToChinaMD(day);
}

void ReadHistoryModel::setEnd_time(const QString &day)
{
    end_time = convertTimeToChinaMD(day);
}
