// A user's reading note, with the styled texts and heights that its cells need.
#pragma once

#include "foundation/records/Derived.h"
#include "foundation/records/UserModel.h"
#include "platform/ui/StyledText.h"

struct QuestionModel {
    static QuestionModel from(const Value &json);

    // A text in the style of a note's content, without its topics marked.
    static ui::StyledText emojisWithString(const QString &text);

    // Takes "yyyy-MM-dd HH:mm:ss"; sets create_time and create_time_session.
    void setCreate_time(const QString &time);

    bool isPrivate() const { return is_pub == "1"; }
    bool isForward() const { return share_data.isDict(); }

    ui::StyledText title_mustr() const;
    // Each topic is a link that gives the topic with its two "#".
    const ui::StyledText &content_mustr() const;
    QStringList topics() const;
    // The date column of one's own notes, for a centred label of two lines.
    ui::StyledText ctime_str() const;

    double titleHeight() const;
    double contentHeight() const;
    // What a list shows of it, at most 101 points; only that much of the text is laid out.
    double shownContentHeight() const;
    double imgsHeight() const;
    double cellHeight() const;
    double myNoteCellHeight() const;

    UserModel user_data;
    QString forum_id;
    QString book_id;
    QString pb_id;
    QString book_title;
    QString title;
    QString content; // With emoji tokens and topics.
    QString digg_count;
    QString is_digg;
    QString comment_count;
    QString word_count;
    QString read_count;
    QString create_time; // As it is shown, such as "5分钟前".
    QDateTime create_time_session;
    QString pub_time;
    QString is_fav;
    QString is_pub; // Despite its name, "1" is private.
    QString is_top; // Featured.
    QString stick;  // Pinned.
    QString is_hot;
    QString is_follow;
    Value share_data; // The summary of a forwarded item.
    QString share_type;
    List img; // Each with a "small" and a "large" address.

private:
    double titleAndForwardHeight() const;

    Derived<ui::StyledText> m_content;
    Derived<double> m_contentHeight;
    Derived<double> m_shownContentHeight;
    Derived<double> m_titleHeight;
};
