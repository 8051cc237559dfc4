/*
 * Swaps emoji tokens in a text for pictures and back by way of three bundled lists. A picture name
 * leads to its token through one list, and a token to its picture through another; the static
 * methods read them from shared<EmojiManage>(). emojisWithString does the scanning, and
 * insertEmoji goes through it again after editing the source text. Each picture carries its token
 * as source, which is what makes the way back possible.
 */
#include "foundation/emoji/EmojiManage.h"

#include "foundation/records/BundleList.h"
#include "foundation/records/Record.h"
#include "foundation/text/TextStyles.h"
#include "platform/core/Environment.h"
#include "platform/ui/Images.h"
#include "platform/ui/TextEditor.h"

namespace {

// Counts both brackets, as in "[微笑脸]". The scan cuts pieces of this size, so the tokens in the
// lists must have exactly this length.
constexpr int tokenLength = 5;

// Where a position of the styled text lies in its source text.
qsizetype sourcePosition(const ui::StyledText &text, int location)
{
    // A picture takes one position in the styled text but its whole token in the source, so each
    // one before the location adds the difference. With "[微笑脸]ab", location 2 becomes 2 + 4 = 6,
    // just before the "b".
    qsizetype position = std::clamp(location, 0, text.length());
    for (const ui::StyledText::InlineImage &picture : text.images())
        if (picture.position < location)
            position += picture.source.size() - 1;
    return position;
}

} // namespace

EmojiManage::EmojiManage()
    : m_imageNames(bundleList("Emoji")), m_tokenByImage(bundleList("Emoji_code")),
      m_imageByToken(bundleList("Emoji_name"))
{}

QStringList EmojiManage::imageNames()
{
    return record::list<QString>(shared<EmojiManage>().m_imageNames);
}

QString EmojiManage::tokenFor(const QString &imageName)
{
    return shared<EmojiManage>().m_tokenByImage[imageName].text();
}

QString EmojiManage::imageNameFor(const QString &token)
{
    return shared<EmojiManage>().m_imageByToken[token].text();
}

bool EmojiManage::insertInto(ui::TextEditor &editor, const QString &imageName)
{
    // Looks the name up both ways and leaves the editor untouched if either list lacks it, so a
    // token that could not be shown again never enters the text.
    const QString token = tokenFor(imageName);
    const QString picture = imageNameFor(token);
    if (token.isEmpty() || picture.isEmpty())
        return false;
    const double side = pictureSide(14);
    editor.insertImage(ui::image(picture), {side, side}, token);
    return true;
}

ui::StyledText EmojiManage::emojisWithString(const QString &text, double fontSize, const QColor &textColor,
                                             double lineSpace, std::optional<double> emojiFontSize)
{
    const double side = pictureSide(emojiFontSize.value_or(fontSize));
    ui::StyledText result = paragraphText({}, fontSize, textColor, lineSpace);
    qsizetype cursor = 0;
    // After an unknown "[" the search moves on by one character, so "[[微笑脸]" still finds its token
    // at the second bracket. After a match it resumes behind the token, which keeps at from
    // falling below cursor and the slice length from going negative.
    for (qsizetype at = text.indexOf('['); at >= 0; at = text.indexOf('[', std::max(at + 1, cursor))) {
        const QString token = text.mid(at, tokenLength);
        const QString imageName = imageNameFor(token);
        // cursor stays where it is, so the unmatched bracket is copied as plain text with the next
        // slice.
        if (imageName.isEmpty())
            continue;
        result.append(text.sliced(cursor, at - cursor))
            .appendImage(ui::image(imageName), {side, side}, token);
        cursor = at + tokenLength;
    }
    return result.append(text.sliced(cursor));
}

ui::StyledText EmojiManage::insertEmoji(const ui::StyledText &text, const QString &imageName, int location)
{
    // Edits the source and builds the whole text anew, so formatting other than the base colour is
    // not carried over. For an unknown picture the token is empty and nothing is inserted.
    const QString source = text.sourceText().insert(sourcePosition(text, location), tokenFor(imageName));
    return emojisWithString(source, 14, text.baseStyle().color.value_or(theme::darkText), 0);
}
