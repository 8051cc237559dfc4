// The activity that a plan's lead reader attaches to a book pack (a notice, a vote or a topic PK),
// its options and its comments, as the activity screens, their rows and the composer share them.
#pragma once

#include "foundation/records/UserModel.h"
#include "platform/ui/StyledText.h"

#include <memory>

// One option of a vote, or one side of a PK.
struct OpinionModel {
    static OpinionModel from(const Value &json);

    // "name·content": the text of an option wherever options are listed.
    QString showInfoStr() const;

    QString point_id;
    QString name;
    QString color; // RRGGBB, with or without "#" or "0x".
    QString act_id;
    QString content;
    QString vote_count;
    QString percent; // 0 to 100, fractions allowed.
    QString label;   // The result text, as the server formats it.
};

// One comment on an activity. Rows and screens share it, so a like reaches the list it stands in.
struct PrivateCommentModel {
    static PrivateCommentModel from(const Value &json, bool isNotice = false);

    // Takes "yyyy-MM-dd HH:mm:ss" and keeps the relative text; anything else leaves it empty.
    void setCreate_time(const QString &time);

    // The text as its row draws it: a vote's comment leaves `indent` points free before its first line,
    // for the tag of the commenter's option.
    static ui::StyledText rowText(const QString &content, bool isNotice, double indent);
    // The row's height on a screen of this width; a vote's row is measured with a fixed indent of 40.
    double cellHeight(double screenWidth) const;
    double cellHeight() const;

    QString comment_id;
    QString act_id;
    QString point_id;
    QString content;
    QString create_time; // As it is shown, such as "5分钟前".
    QString is_digg;
    QString color;
    QString name;
    QString digg_count;
    UserModel user_data;
    bool is_notice = false;
};

using ActivityComments = QList<std::shared_ptr<PrivateCommentModel>>;

// The activity itself, as "pack/act_info" gives it.
struct NoticePKVoteModel {
    static NoticePKVoteModel from(const Value &json, bool isNotice = false);

    // From the option objects of a reply, in their order.
    void setAct_point(const Value &options);
    // Records made from comment objects, each marked with the activity's `isNotice`.
    ActivityComments commentsFrom(const Value &objects) const;
    // The option that this id names, or null.
    const OpinionModel *option(const QString &pointId) const;

    bool isDone() const { return is_done == "1"; }

    QString act_id;
    QString pack_id;
    QString title;
    QString type; // "10" a notice, "20" a vote, anything else a topic PK.
    QString content;
    QString comment_count;
    QString join_count;
    QString is_done; // "1" once the reader has answered.
    QString user_point_id;
    UserModel user_data;
    QList<OpinionModel> act_point;
    bool isNotice = false;
    ActivityComments comments;
};

// A colour text read as RRGGBB from the hexadecimal digits at its start (see hexDigitsOfColour); none
// gives black.
QColor colorWithHexString(const QString &text);
