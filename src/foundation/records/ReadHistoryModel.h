// One book of the user's reading record or of a plan's past books.
#pragma once

#include "foundation/records/Record.h"

struct ReadHistoryModel {
    static ReadHistoryModel from(const Value &json);

    // Both keep "2017-05-03" as "5月3日".
    void setStart_time(const QString &day);
    void setEnd_time(const QString &day);

    QString pb_id;
    QString book_id;
    QString book_title;
    QString book_cover;
    QString start_time;
    QString end_time;
    QString check_sum;
    QString note_sum;
    QString qi; // The term.
    QString comment;
    QString author;
    QString intro;
};
