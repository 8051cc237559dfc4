/*
 * Reads a comment from JSON and prepares its body, the quoted comment and the heights of both.
 * Texts pass through emojisWithString, so names and contents show pictures for their tokens and
 * are measured that way. A reply either names its addressee in the body or leaves that to a
 * separate quote, depending on whether re_content is present. The heights are measured from the
 * same styled texts that are shown.
 */
#include "foundation/records/CommentModel.h"

#include "foundation/dates/DateTexts.h"
#include "foundation/dates/RelativeDates.h"
#include "foundation/emoji/EmojiManage.h"
#include "foundation/text/Format.h"

namespace {

// The name is measured after its own emoji have become pictures.
int shownLength(const QString &name)
{
    // A token shrinks from five characters to one picture, so the raw length of such a name would
    // colour too much.
    return CommentModel::emojisWithString(name).length();
}

} // namespace

CommentModel CommentModel::from(const Value &json)
{
    using R = CommentModel;
    // "create_time" goes through a setter that stores the relative wording, so a text such as
    // "5分钟前" is fixed when the comment is read and does not age with it.
    return record::read<R>(json, {
                                     {"user_data", &R::user_data},
                                     {"reply_user_data", &R::reply_user_data},
                                     {"id", &R::commentId},
                                     {"comment_type", &R::comment_type},
                                     {"create_time", &R::setCreate_time},
                                     {"content", &R::content},
                                     {"re_content", &R::re_content},
                                     {"comment_count", &R::comment_count},
                                     {"digg_count", &R::digg_count},
                                     {"is_digg", &R::is_digg},
                                 });
}

ui::StyledText CommentModel::emojisWithString(const QString &text)
{
    // The text is 15 points, but pictures are sized for 14, which makes them 14 * 1.2 = 16.8 wide.
    return EmojiManage::emojisWithString(text, 15, theme::greyText, 5, 14);
}

void CommentModel::setCreate_time(const QString &time)
{
    // A time that does not parse becomes the empty text.
    create_time = perfectDate(parseServerTime(time));
}

ui::StyledText CommentModel::contentmustr() const
{
    // With re_content present the addressee stands in the quote, so the body needs no "回复@" in
    // front.
    if (!isReply() || re_content)
        return emojisWithString(content);
    const QString name = reply_user_data.name();
    // Colouring starts at 2, behind "回复", and covers the "@", the name and the blank after it,
    // hence the name's length + 2.
    return emojisWithString(formatText("回复@%@ %@", name, content))
        .setStyle(2, shownLength(name) + 2, {.color = theme::green});
}

ui::StyledText CommentModel::reply_contentmustr() const
{
    // Guards the *re_content below, which must not be read while it is empty.
    if (!hasQuote())
        return {};
    const QString name = reply_user_data.name();
    // Here the name comes first, so colouring starts at 0 and the + 1 takes in the colon.
    return emojisWithString(formatText("%@：%@", name, *re_content))
        .setStyle(0, shownLength(name) + 1, {.color = theme::green});
}

double CommentModel::contentHeight() const
{
    // The body wraps at the screen's width less 77 and gets 10 of padding: a measured 40 becomes
    // 50. These numbers have to agree with the layout that draws the text.
    return m_contentHeight.get(content,
                               [this] { return contentmustr().size(ui::screenWidth - 77).height() + 10; });
}

double CommentModel::reply_contentHeight() const
{
    // Without a quote no room is kept, not even the 30 of padding added below.
    if (!hasQuote())
        return 0;
    return m_quoteHeight.get(
        *re_content, [this] { return reply_contentmustr().size(ui::screenWidth - 97).height() + 30; });
}
