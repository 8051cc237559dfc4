// A book pack: one day's lesson.
#pragma once

#include "foundation/records/PackActModel.h"
#include "platform/ui/StyledText.h"

struct BookBagModel {
    static BookBagModel from(const Value &json);

    // Sets pubTime, pub_time and week.
    void setPub_time(const QString &time);

    // The heading, such as "周三早读" or "Day9".
    QString prefixTitle() const;
    QString timeTypeTitle() const;
    // Empty for a pack without an abstract. Its topics are links.
    ui::StyledText abs_mustr() const;
    ui::StyledText target_mustr() const;
    // Of the header that shows the title; 0 without a title.
    int height() const;

    QString bookBag_id;
    QString pb_id; // The collection of all packs of the book.
    QString plan_id;
    QString plan_type;
    QString plan_name;
    QString is_qian; // "1" once checked in.
    QString show_check;
    std::optional<QString> is_show_checkmsg; // Present, of any value, means a note on the times.
    QString is_check;
    QString is_fav;
    QString is_fresh;
    QString book_id;
    QString book_title;
    QString book_cover;
    QString title;
    QString join_nums;
    std::optional<QString> pack_abs; // The abstract.
    QString target;
    List read_user; // Each with an "avatar".
    QString read_time;
    QString plan_info_url;
    QString share_url;
    QString course;
    PackActModel act_data;
    bool tryRead = false;             // May be read as a trial.
    std::optional<QString> pack_show; // A heading from the server.
    QString content;                  // HTML.
    QString read_count;
    QString digg_count;
    QString comment_count;
    QString top_img;
    QString time_type;  // "1" morning, "2" evening, "3" preview, from "4" on kinds of article.
    QString pubTime;    // "2017-05-03 06:00:00"
    QString pub_time;   // "05-03"
    QString week;       // "周三"
    QString media_time; // "m:ss"
    QString media;
    QString name;
    QString oss_video;
};
