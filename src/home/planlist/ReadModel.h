// The home screen's counts of the user's reading, as texts and as the styled texts that show them.
#pragma once

#include "foundation/text/TextStyles.h"

struct ReadModel {
    QString dayNum() const;
    QString bookNum() const;
    QString timeLengthText() const;
    QString noteLengthText() const;
    QString planCountText() const;

    ui::StyledText timeLength() const { return settingAttributedStringFont(timeLengthText()); }
    ui::StyledText noteLength() const { return settingAttributedStringFont(noteLengthText()); }
    ui::StyledText planCount() const;
    ui::StyledText booklistCount() const;

    // The text in 20 pt, and, unless it is all digits, each character that is not a digit in 13 pt.
    static ui::StyledText settingAttributedStringFont(const QString &text) { return counterFigureText(text); }

    QString day_num;
    QString book_num;
    QString time_length;
    QString note_length;
    std::optional<QString> plan_count;
    QString book_list_count;
};
