/*
 * Builds styled texts by setting a base style for the whole and then restyling ranges by position.
 * The helpers for fixed phrases count characters from the start or the end, so they depend on the
 * exact length of the wording around the number. Topics are found by pattern instead and turned
 * into links.
 */
#include "foundation/text/TextStyles.h"

#include <QRegularExpression>

namespace {

// At least one character must stand between the marks, so "##" is no topic. A closing "#" is used
// up by its match: "#a#b#" holds only "#a#".
const QRegularExpression topicPattern("#[^#|.]+#");

} // namespace

ui::StyledText paragraphText(const QString &text, double fontSize, const QColor &color, double lineSpacing)
{
    return ui::StyledText(text, {.font = ui::font(fontSize), .color = color}).setLineSpacing(lineSpacing);
}

ui::StyledText setAttributedTextLineSpacing(const QString &text, double lineSpacing)
{
    return ui::StyledText(text).setLineSpacing(lineSpacing);
}

ui::StyledText readVCHeaderItemAttributedString(const QString &text)
{
    return ui::StyledText(text, {.color = ui::rgb(0xA5ABB8)}).setStyle(0, 4, {.color = ui::rgb(0x6C6F79)});
}

ui::StyledText counterFigureText(const QString &text)
{
    ui::StyledText styled(text, {.font = ui::font(20)});
    // In "1.4小时" the digits 1 and 4 keep 20 pt, while the point and both characters shrink.
    for (int i = 0; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            styled.setStyle(i, 1, {.font = ui::font(13)});
    return styled;
}

ui::StyledText getReadTopAttributedString(const QString &text)
{
    const int length = int(text.size());
    if (length <= 4)
        return ui::StyledText(text);
    // For "累计共读12天" the length is 7: two characters from position 4 are large, and the wider
    // spacing after positions 3 and 5 sets the number off from the words on both sides.
    return ui::StyledText(text, {.font = ui::font(12), .color = theme::white, .letterSpacing = 1})
        .setStyle(4, length - 5, {.font = ui::boldFont(20)})
        .setStyle(3, 1, {.letterSpacing = 5})
        .setStyle(length - 2, 1, {.letterSpacing = 5});
}

ui::StyledText getReadBookViewBottomAttributedString(const QString &text)
{
    // Seven characters of caption are taken off the end, so a text of nine has a two-digit number.
    // The extra spacing on its last digit separates it from the caption.
    const int numberLength = int(text.size()) - 7;
    if (numberLength <= 0)
        return ui::StyledText(text);
    return ui::StyledText(text, {.font = ui::font(13), .color = theme::lightText})
        .setStyle(0, numberLength, {.color = theme::red})
        .setStyle(numberLength - 1, 1, {.letterSpacing = 6});
}

QStringList topicsIn(const QString &text)
{
    QStringList topics;
    for (const QRegularExpressionMatch &match : topicPattern.globalMatch(text))
        topics.append(match.captured());
    return topics;
}

void linkTopics(ui::StyledText &text, const QColor &color)
{
    // The ranges count a picture as one character, while a link spells out its token.
    const QStringList links = topicsIn(text.sourceText());
    const QString shown = text.text();
    qsizetype index = 0;
    // Both passes must meet the topics in the same order, since the nth match here takes the nth
    // link. A match beyond the end of the list gets an empty link.
    for (const QRegularExpressionMatch &match : topicPattern.globalMatch(shown))
        text.setStyle(int(match.capturedStart()), int(match.capturedLength()),
                      {.color = color, .link = links.value(index++)});
}
