// A comment on a class member's answer, or a reply to such a comment, with its line as shown.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/StyledText.h"

#include <memory>

struct TaskCommentModel {
    static TaskCommentModel from(const Value &json);

    // The comment label's width: the answer's comment block less its insets.
    static constexpr double lineInset = 102;

    // "Name：text", or "Name回复Other：text" for a reply, made at the first read and kept.
    const ui::StyledText &content_mustr() const;
    double content_Height() const;
    bool isReply() const { return !receive_name.isEmpty(); }

    QString com_id;
    QString tres_id;
    QString pid;
    QString send_user;
    QString receive_user;
    QString com_content;
    QString send_name;
    QString receive_name;
    QString create_time;

private:
    mutable std::optional<ui::StyledText> m_line;
    mutable double m_height = 0;
};

using TaskCommentPointer = std::shared_ptr<TaskCommentModel>;

// The text in one font, colour and a line spacing of 5.
ui::StyledText lineSpacedText(const QString &text, const QFont &font, const QColor &color);
