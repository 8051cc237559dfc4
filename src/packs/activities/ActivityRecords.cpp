/*
 * Turns the server's JSON into an activity with its options and comments, and works out the texts,
 * row heights and colours that the screens draw from them. NoticePKVoteModel::from reads the plain
 * fields by a key table, then builds the options and the comments, handing its notice flag down to
 * each comment. That flag decides font, indent and height in rowText and cellHeight, so drawing
 * and measuring have to use the same one.
 */
#include "packs/activities/ActivityRecords.h"

#include "foundation/dates/DateTexts.h"
#include "foundation/dates/RelativeDates.h"
#include "platform/ui/Geometry.h"

#include <QPixmap>

namespace {

// A vote's row is measured with this indent whatever the tag's width.
constexpr double measuredIndent = 40;

} // namespace

OpinionModel OpinionModel::from(const Value &json)
{
    using R = OpinionModel;
    return record::read<R>(json, {
                                     {"id", &R::point_id},
                                     {"name", &R::name},
                                     {"color", &R::color},
                                     {"act_id", &R::act_id},
                                     {"content", &R::content},
                                     {"vote_count", &R::vote_count},
                                     {"percent", &R::percent},
                                     {"label", &R::label},
                                 });
}

QString OpinionModel::showInfoStr() const
{
    return name + QChar(0x00B7) + content;
}

PrivateCommentModel PrivateCommentModel::from(const Value &json, bool isNotice)
{
    using R = PrivateCommentModel;
    // The time goes through setCreate_time instead of straight into the field, so the record holds
    // the relative text as soon as it is read.
    R made = record::read<R>(json, {
                                       {"id", &R::comment_id},
                                       {"act_id", &R::act_id},
                                       {"point_id", &R::point_id},
                                       {"content", &R::content},
                                       {"create_time", &R::setCreate_time},
                                       {"is_digg", &R::is_digg},
                                       {"color", &R::color},
                                       {"name", &R::name},
                                       {"digg_count", &R::digg_count},
                                       {"user_data", &R::user_data},
                                   });
    // Not part of the reply's comment object: the caller knows what kind of activity it is
    // reading.
    made.is_notice = isNotice;
    return made;
}

void PrivateCommentModel::setCreate_time(const QString &time)
{
    // Worked out once, while reading, so the text does not move on while the record is kept.
    create_time = perfectDate(parseServerTime(time));
}

ui::StyledText PrivateCommentModel::rowText(const QString &content, bool isNotice, double indent)
{
    // Leaves before the spacer is added, so an empty comment has no indent either.
    if (content.isEmpty())
        return {};
    ui::StyledText text;
    text.setLineSpacing(3);
    // A transparent picture keeps the first line clear of the tag.
    if (!isNotice && indent > 0)
        text.appendImage(QPixmap(), QSizeF(indent, 1));
    text.append(content, {.font = ui::font(isNotice ? 15 : 14), .color = theme::greyText});
    return text;
}

double PrivateCommentModel::cellHeight(double screenWidth) const
{
    // On a screen 375 wide, a vote's comment wraps at 342 and a notice's at 291. With a text 34
    // high, the rows come to 154 and 162.
    const double width = screenWidth - (is_notice ? 84 : 33);
    // Rounded up, so that a fraction of a point is not cut from the last line. A notice passes the
    // indent too, but rowText ignores it there.
    const double text = std::ceil(rowText(content, is_notice, measuredIndent).size(width).height());
    return text + (is_notice ? 128 : 120);
}

double PrivateCommentModel::cellHeight() const
{
    return cellHeight(ui::screenWidth);
}

NoticePKVoteModel NoticePKVoteModel::from(const Value &json, bool isNotice)
{
    using R = NoticePKVoteModel;
    R made = record::read<R>(json, {
                                       {"id", &R::act_id},
                                       {"pack_id", &R::pack_id},
                                       {"title", &R::title},
                                       {"type", &R::type},
                                       {"content", &R::content},
                                       {"comment_count", &R::comment_count},
                                       {"join_count", &R::join_count},
                                       {"is_done", &R::is_done},
                                       {"user_point_id", &R::user_point_id},
                                       {"user_data", &R::user_data},
                                   });
    // Has to come before commentsFrom, which copies this flag into every comment it makes.
    made.isNotice = isNotice;
    made.setAct_point(json["act_point"]);
    made.comments = made.commentsFrom(json["comments"]);
    return made;
}

void NoticePKVoteModel::setAct_point(const Value &options)
{
    act_point = record::list<OpinionModel>(options);
}

// Returns new records and leaves `comments` as it is, so the caller decides whether they replace
// the list or extend it. Entries that are no dictionaries are skipped, so the result can be
// shorter than the server's list.
ActivityComments NoticePKVoteModel::commentsFrom(const Value &objects) const
{
    ActivityComments made;
    for (const Value &object : objects.list())
        if (object.isDict())
            made.append(std::make_shared<PrivateCommentModel>(PrivateCommentModel::from(object, isNotice)));
    return made;
}

// The pointer leads into act_point: it holds only while this record lives and its options are not
// replaced. If two options share an id, the first one wins.
const OpinionModel *NoticePKVoteModel::option(const QString &pointId) const
{
    // An empty id means that nothing was chosen, and must not match an option that came without an
    // id.
    if (pointId.isEmpty())
        return nullptr;
    for (const OpinionModel &each : act_point)
        if (each.point_id == pointId)
            return &each;
    return nullptr;
}

// Reads up to the first character that is no hexadecimal digit: " #ff8000 " gives 0xFF8000, "12G4"
// gives 0x12, and a text without leading digits gives 0.
qint32 numberWithHexString(const QString &text)
{
    QString rest = text.trimmed().toUpper();
    if (rest.startsWith('#'))
        rest.remove(0, 1);
    // Checked after the "#", so "#0x" followed by digits is read too.
    if (rest.startsWith("0X"))
        rest.remove(0, 2);
    // Unsigned, so that a long text wraps round instead of overflowing a signed number; of more
    // than eight digits the last eight count.
    quint32 value = 0;
    for (const QChar c : rest) {
        // Only the ASCII digits: other scripts' digits are no hexadecimal ones.
        const int digit = (c >= '0' && c <= '9')   ? c.unicode() - '0'
                          : (c >= 'A' && c <= 'F') ? c.unicode() - 'A' + 10
                                                   : -1;
        if (digit < 0)
            break;
        value = value * 16 + quint32(digit);
    }
    return qint32(value);
}

QColor colorWithHexString(const QString &text)
{
    // Back to unsigned before the shifts, since eight digits can give a negative number. The top
    // byte is dropped: "80FF0000" becomes an opaque (255, 0, 0).
    const quint32 value = quint32(numberWithHexString(text));
    return QColor(int((value >> 16) & 255), int((value >> 8) & 255), int(value & 255));
}
