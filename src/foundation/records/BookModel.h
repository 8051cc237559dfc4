// A book.
#pragma once

#include "foundation/records/UserModel.h"

struct BookModel {
    static BookModel from(const Value &json);

    QString book_id;
    QString title;
    QString cover;
    QString author;
    QString score;
    QString isbn13;
    QString publisher;
    QString intro;
    QString share_content;
    UserModel user_data;
    QString user_score;
    QString read_status;
    QString href;
    bool selected = false; // Marked while its list is edited.
    bool showBook = false; // Not a book, but the entry that adds one.
};
