// A book list.
#pragma once

#include "foundation/records/BookModel.h"

struct ShuDanModel {
    static ShuDanModel from(const Value &json);

    QString shuDanID;
    QString name;
    QString cover_img;
    // Like fav_count, starts at "0" for a list built without from(), which itself puts "0" back
    // over an empty text.
    QString book_count = "0";
    QString desc;
    QString fav_count = "0";
    QString type;
    QString user_id;
    QList<BookModel> book_list_data;
    UserModel user_data;
    QString is_fav;
    QString book_list_share_url;
};
