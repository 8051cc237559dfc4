/*
 * Reads a note from JSON and works out the styled texts and heights that its cells need. Styling
 * and text layout are costly, so those results sit in Derived caches keyed by the title or the
 * content, and are redone on the first call after that text changes. The cell heights add the
 * cached text heights to fixed room for the other parts on each call, so they follow changes to
 * the pictures or the forwarded item at once.
 */
#include "foundation/records/QuestionModel.h"

#include "foundation/dates/DateTexts.h"
#include "foundation/dates/RelativeDates.h"
#include "foundation/emoji/EmojiManage.h"
#include "foundation/text/TextStyles.h"
#include "platform/ui/TextLayout.h"

namespace {

// Three pictures to a row, in a cell that keeps `sideRoom` for margins and gaps.
double imageGridHeight(qsizetype images, double sideRoom)
{
    // Without pictures the 14 points of padding go too.
    if (images == 0)
        return 0;
    // Rounds up to whole rows: 3 pictures give 5 / 3 = 1, 4 give 6 / 3 = 2.
    const qsizetype rows = (images + 2) / 3;
    // Pictures are square, with 5 points added per row. On a screen 375 wide with 38 of side room,
    // 4 pictures take 2 * (337 / 3 + 5) + 14, about 248.7.
    return double(rows) * ((ui::screenWidth - sideRoom) / 3 + 5) + 14;
}

} // namespace

QuestionModel QuestionModel::from(const Value &json)
{
    using R = QuestionModel;
    // "create_time" goes through its setter, so one key fills two members. Without that key the
    // setter is not called and create_time_session stays an invalid QDateTime.
    return record::read<R>(json, {
                                     {"user_data", &R::user_data},
                                     {"id", &R::forum_id},
                                     {"book_id", &R::book_id},
                                     {"pb_id", &R::pb_id},
                                     {"book_title", &R::book_title},
                                     {"title", &R::title},
                                     {"content", &R::content},
                                     {"digg_count", &R::digg_count},
                                     {"is_digg", &R::is_digg},
                                     {"comment_count", &R::comment_count},
                                     {"word_count", &R::word_count},
                                     {"read_count", &R::read_count},
                                     {"create_time", &R::setCreate_time},
                                     {"pub_time", &R::pub_time},
                                     {"is_fav", &R::is_fav},
                                     {"is_pub", &R::is_pub},
                                     {"is_top", &R::is_top},
                                     {"stick", &R::stick},
                                     {"is_hot", &R::is_hot},
                                     {"is_follow", &R::is_follow},
                                     {"share_data", &R::share_data},
                                     {"share_type", &R::share_type},
                                     {"img", &R::img},
                                 });
}

ui::StyledText QuestionModel::emojisWithString(const QString &text)
{
    return EmojiManage::emojisWithString(text, 16, theme::greyText, 8, 14);
}

// Parses first, since the shown text is made from the parsed time.
void QuestionModel::setCreate_time(const QString &time)
{
    create_time_session = parseServerTime(time);
    create_time = perfectDate(create_time_session);
}

ui::StyledText QuestionModel::title_mustr() const
{
    return paragraphText(title, 19, theme::darkText, 5);
}

const ui::StyledText &QuestionModel::content_mustr() const
{
    // The reference points into this record's cache: it must not outlive the record, and a call
    // after content has changed overwrites the text behind it.
    return m_content.get(content, [this] {
        ui::StyledText text = emojisWithString(content);
        linkTopics(text, ui::rgb(0x17C052));
        return text;
    });
}

QStringList QuestionModel::topics() const
{
    return topicsIn(content);
}

ui::StyledText QuestionModel::ctime_str() const
{
    const QString day = session_noteTime(create_time_session);
    // A text of two characters is set large as a whole; a longer one is set small, with its first
    // two characters raised to 20.
    const bool isWord = day.size() == 2;
    ui::StyledText text(day, {.font = ui::font(isWord ? 19 : 11), .color = ui::rgb(0xB2B2B2)});
    if (!isWord)
        text.setStyle(0, 2, {.font = ui::font(20)});
    return text;
}

double QuestionModel::titleHeight() const
{
    return m_titleHeight.get(title, [this] { return title_mustr().size(ui::screenWidth - 28).height(); });
}

double QuestionModel::contentHeight() const
{
    // Measures the cached styled text, so content_mustr() and both content heights share one
    // styling pass.
    return m_contentHeight.get(content,
                               [this] { return content_mustr().size(ui::screenWidth - 24).height(); });
}

double QuestionModel::shownContentHeight() const
{
    static constexpr double shown = 101;
    return m_shownContentHeight.get(content, [this] {
        const ui::TextLayout layout(content_mustr(), ui::font(17),
                                    {.width = ui::screenWidth - 24, .height = shown});
        // A truncated text fills the whole 101 points; a shorter one, say 60 tall, takes just its
        // 60.
        return layout.isTruncated() ? shown : std::min(layout.size().height(), shown);
    });
}

double QuestionModel::imgsHeight() const
{
    return imageGridHeight(img.size(), 38);
}

double QuestionModel::cellHeight() const
{
    return shownContentHeight() + imgsHeight() + 114 + titleAndForwardHeight();
}

double QuestionModel::myNoteCellHeight() const
{
    // The wider side room of 87 makes the pictures smaller than in cellHeight(): 96 a side instead
    // of about 112 on a screen 375 wide.
    return shownContentHeight() + imageGridHeight(img.size(), 87) + 59 + titleAndForwardHeight();
}

// A title counts as a flat 30 here, whatever titleHeight() gives. A forwarded note with a title
// adds 130.
double QuestionModel::titleAndForwardHeight() const
{
    return (title.isEmpty() ? 0 : 30) + (isForward() ? 100 : 0);
}
