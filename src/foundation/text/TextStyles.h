// Styled texts that several screens share. To measure a text, see ui::textSize() and StyledText::size().
#pragma once

#include "platform/ui/StyledText.h"

// The whole text in one size and colour.
ui::StyledText paragraphText(const QString &text, double fontSize, const QColor &color, double lineSpacing);
// Leaves font and colour to the label.
ui::StyledText setAttributedTextLineSpacing(const QString &text, double lineSpacing);

// "我的计划（3）": the four-character label darker than the count.
ui::StyledText readVCHeaderItemAttributedString(const QString &text);
// A counter such as "1.4小时": the whole in 20 pt and, unless it is all digits, every other character
// in 13 pt.
ui::StyledText counterFigureText(const QString &text);
// "累计共读12天": white, with the number after the first four characters large.
ui::StyledText getReadTopAttributedString(const QString &text);
// A number in red before seven grey characters.
ui::StyledText getReadBookViewBottomAttributedString(const QString &text);

// A topic is a name between two "#"; each is given with them.
QStringList topicsIn(const QString &text);
// Colours each topic and makes it a link to itself.
void linkTopics(ui::StyledText &text, const QColor &color);
