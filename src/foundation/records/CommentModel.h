// A comment on a note or a book pack, or a reply to one, with the styled texts and heights of its cell.
#pragma once

#include "foundation/records/Derived.h"
#include "foundation/records/UserModel.h"
#include "platform/ui/StyledText.h"

struct CommentModel {
    static CommentModel from(const Value &json);

    // A text in the style of a comment.
    static ui::StyledText emojisWithString(const QString &text);

    // Takes "yyyy-MM-dd HH:mm:ss".
    void setCreate_time(const QString &time);

    bool isReply() const { return comment_type == "1"; }
    bool hasQuote() const { return isReply() && re_content && !re_content->isEmpty(); }

    ui::StyledText contentmustr() const;
    // Empty without a quote.
    ui::StyledText reply_contentmustr() const;

    double contentHeight() const;
    double reply_contentHeight() const;
    double cellHeight() const { return contentHeight() + reply_contentHeight() + 70; }

    UserModel user_data;
    UserModel reply_user_data;
    QString commentId;
    QString comment_type; // "1" for a reply.
    QString create_time;  // As it is shown, such as "5分钟前".
    QString content;
    std::optional<QString> re_content; // The quoted text. A reply without one names the user in its own text.
    QString comment_count;
    QString digg_count;
    QString is_digg;

private:
    Derived<double> m_contentHeight;
    Derived<double> m_quoteHeight;
};
