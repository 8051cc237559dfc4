/*
 * Expands a pattern from left to right. A regular expression finds each placeholder, converted()
 * turns the next argument into text by the placeholder's kind, padded() brings it to the width,
 * and formatList() copies the plain text in between.
 */
#include "foundation/text/Format.h"

#include <QRegularExpression>

namespace {

// "%05.2f" is read as zero, width 5 and precision 2, so 3.14159 gives "03.14". The "l" marks are
// accepted and ignored.
const QRegularExpression
    placeholder(R"(%(?<zero>0)?(?<width>\d{0,2})(?:\.(?<precision>\d))?l{0,2}(?<kind>[@duxXf%]))");

QString converted(const Value &argument, const QRegularExpressionMatch &match)
{
    switch (match.capturedView(u"kind").front().unicode()) {
    case 'd':
    case 'u':
        return QString::number(argument.integer());
    case 'x':
        return QString::number(argument.integer(), 16);
    case 'X':
        return QString::number(argument.integer(), 16).toUpper();
    case 'f':
        // Testing for the capture tells "%.0f" from "%f", which gets six decimals as in C.
        return QString::number(argument.number(), 'f',
                               match.hasCaptured(u"precision") ? match.capturedView(u"precision").toInt()
                                                               : 6);
    default:
        return argument.text();
    }
}

QString padded(QString text, const QRegularExpressionMatch &match)
{
    const int width = match.capturedView(u"width").toInt();
    // Without a width this is 0 and the text stays as it is; a text longer than its width is not
    // cut.
    if (!match.hasCaptured(u"zero") || text.size() >= width)
        return text.rightJustified(width);
    // Zeros go behind a minus sign: -5 in "%04d" becomes "-005".
    return text.insert(text.startsWith('-') ? 1 : 0, QString(width - text.size(), '0'));
}

} // namespace

QString formatList(const QString &pattern, const List &arguments)
{
    QString result;
    qsizetype cursor = 0;
    qsizetype next = 0;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(pattern)) {
        result += QStringView(pattern).sliced(cursor, match.capturedStart() - cursor);
        // "%%" uses up no argument, so the following placeholder still gets the next one.
        if (match.capturedView(u"kind") == u"%")
            result += '%';
        else
            result += padded(converted(arguments.value(next++), match), match);
        cursor = match.capturedEnd();
    }
    return result + pattern.sliced(cursor);
}
