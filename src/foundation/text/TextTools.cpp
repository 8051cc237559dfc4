/*
 * Small independent helpers that inspect, cut and convert texts. The emoji test walks the text by
 * visible characters and checks each against a table of code ranges, whereas cutting and counting
 * work on UTF-16 units. Numbers kept as text are read through Value, so the counter helper follows
 * the same reading rules as integerValue().
 */
#include "foundation/text/TextTools.h"

#include "foundation/text/Format.h"
#include "platform/core/Clock.h"

#include <QTextBoundaryFinder>

namespace {

constexpr char16_t enclosingKeycap = 0x20E3;

struct CodeRange {
    char32_t first;
    char32_t last;
};

// Both ends of a range belong to it. Only the last row lies above 0xFFFF and therefore needs a
// surrogate pair to be reached.
constexpr CodeRange emojiRanges[] = {
    {0xA9, 0xA9},     {0xAE, 0xAE},     {0x2100, 0x27FF}, {0x2934, 0x2935},
    {0x2B05, 0x2B07}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
    {0x3030, 0x3030}, {0x303D, 0x303D}, {0x3297, 0x3299}, {0x1D000, 0x1F77F},
};

// Judges a sequence by its first code point alone, except that a keycap mark as the second unit
// decides at once: a plain digit before it is in none of the ranges.
bool isEmojiSequence(QStringView sequence)
{
    const bool hasSecond = sequence.size() > 1;
    if (hasSecond && sequence[1] == enclosingKeycap)
        return true;
    const char32_t code = hasSecond && sequence[0].isHighSurrogate()
                              ? QChar::surrogateToUcs4(sequence[0], sequence[1])
                              : sequence[0].unicode();
    return std::ranges::any_of(emojiRanges,
                               [code](CodeRange range) { return code >= range.first && code <= range.last; });
}

} // namespace

QString trimWhitespace(const QString &text)
{
    return text.trimmed();
}

bool containsEmoji(const QString &text)
{
    QTextBoundaryFinder sequences(QTextBoundaryFinder::Grapheme, text);
    // At the end of the text toNextBoundary() returns -1, which is not above start and so ends the
    // loop.
    for (qsizetype start = 0; sequences.toNextBoundary() > start; start = sequences.position())
        if (isEmojiSequence(QStringView(text).sliced(start, sequences.position() - start)))
            return true;
    return false;
}

QString cutToLength(const QString &text, qsizetype length)
{
    if (length <= 0)
        return {};
    if (length >= text.size())
        return text;
    // Reading text[length] is in range because longer cuts have returned above. A letter, an emoji
    // of two units and a letter cut to 2 give only the first letter.
    const bool splitsPair = text[length - 1].isHighSurrogate() && text[length].isLowSurrogate();
    return text.first(splitsPair ? length - 1 : length);
}

qint64 integerValue(const QString &text)
{
    return Value(text).integer();
}

HexDigits hexDigitsOfColour(const QString &text)
{
    QString rest = text.trimmed().toUpper();
    if (rest.startsWith('#'))
        rest.remove(0, 1);
    // This comes after the "#" is dropped, so "#0x3DD571" loses both marks.
    if (rest.startsWith("0X"))
        rest.remove(0, 2);
    HexDigits digits;
    for (const QChar c : rest) {
        const int digit = (c >= '0' && c <= '9')   ? c.unicode() - '0'
                          : (c >= 'A' && c <= 'F') ? c.unicode() - 'A' + 10
                                                   : -1;
        if (digit < 0)
            break;
        // The value wraps at 32 bits: "123456789" leaves 0x23456789 with a count of 9.
        digits.value = digits.value * 16 + quint32(digit);
        ++digits.count;
    }
    // A text with nothing after its marks also counts as whole, with a count of 0, so a caller
    // needs to look at both.
    digits.whole = digits.count == rest.size();
    return digits;
}

QString addToCount(const QString &count, int change)
{
    qint64 sum = 0;
    // Where the sum does not fit 64 bits, the old text is returned unchanged. A text without a
    // leading number counts as 0, so "abc" and 1 give "1".
    return __builtin_add_overflow(integerValue(count), change, &sum) ? count : QString::number(sum);
}

QString generateLockCode(const QString &loginId)
{
    // Milliseconds become seconds rounded to the nearest: 1500000000600 is written as 1500000001.
    return formatText("pack|%@|%.0f", loginId, double(Clock::now().toMSecsSinceEpoch()) / 1000);
}
