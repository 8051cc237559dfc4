// A homework task of a class: its book, its period, its text and how many members have answered it.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/StyledText.h"

struct PastTaskModel {
    static PastTaskModel from(const Value &json);

    // Times come as "yyyy-MM-dd HH-mm-ss", with dashes in the time too.
    static constexpr char timePattern[] = "yyyy-MM-dd HH-mm-ss";
    // "MM.dd" of a task time, or an empty text for one that does not read.
    static QString shortDate(const QString &time);

    // A missing text changes nothing.
    void setTask_content(const QString &content);
    const QString &task_content() const { return m_content; }
    const ui::StyledText &task_content_mustr() const { return m_contentText; }
    // The text block's height in a past task's row.
    double task_height() const { return m_height; }
    // The text block's height inside the task header, which is narrower.
    double task_newHeight() const;
    // "05.02-05.08日作业".
    QString periodText() const;

    QString task_id;
    QString pack_id;
    QString plan_id;
    QString book_id;
    QString book_title;
    QString start_time;
    QString end_time;
    QString today_task_count;
    QString create_time;
    QString is_tijiao;
    QString groupId; // The class, set by the page that loaded the task.

private:
    QString m_content;
    ui::StyledText m_contentText;
    double m_height = 60;
};
