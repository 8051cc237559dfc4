// A message to the user, from a push payload or from a row of the inbox.
#pragma once

#include "foundation/records/Derived.h"
#include "foundation/records/Record.h"
#include "platform/ui/StyledText.h"

struct SystemModel {
    static SystemModel from(const Value &json);

    // A text in the style of a comment, like or group message.
    static ui::StyledText emojisWithString(const QString &text);

    bool hasPicture() const { return right.contains("http"); }

    ui::StyledText conmustr() const { return emojisWithString(content); }
    // A system message: the content, then its link.
    ui::StyledText content_mustr() const;
    double contentHeight() const;
    double cellHeight() const;

    QString note_id; // What it points to, by type.
    QString type;
    QString href;
    QString ext; // The name of a topic.
    QString content;
    QString name;
    QString avatar;
    QString sex;
    QString level;
    QString notify_user_id; // The sender.
    QString right;          // The address of a picture, or a short text.
    QString create_time;
    QString source; // "system", "comment", "digg" or "group".
    QString sid;    // The row in the inbox.

private:
    Derived<double> m_contentHeight;
};
