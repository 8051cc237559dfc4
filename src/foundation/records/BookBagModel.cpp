/*
 * Fills a book pack from the server's JSON and derives the headings, styled texts and header
 * height that screens show. Reading goes through a table of keys and members; the publication time
 * goes through setPub_time, which also sets the short date and weekday. prefixTitle relies on
 * those two, so they must be set before it is called. The text and height methods compute their
 * results on each call and change nothing in the record.
 */
#include "foundation/records/BookBagModel.h"

#include "foundation/dates/DateTexts.h"
#include "foundation/text/TextStyles.h"
#include "foundation/text/TextTools.h"
#include "platform/core/Clock.h"

namespace {

// Dashes and blanks that the red tag covers, wide enough for it at either size.
constexpr char leadIn[] = "-------        ";
// time_type arrives as text; prefixTitle compares it as a number, so each type from here up shares
// one heading.
constexpr int firstArticleType = 4;

// Two plans of the service head their packs in ways of their own.
constexpr char dailyPlanId[] = "2";
// Compared as text with plan_id, so the id has to match character for character.
constexpr char weeklyPlanId[] = "4";

QString dayTitle(const QString &monthAndDay)
{
    // Takes the day from "MM-dd" and drops one leading zero: "05-09" gives "Day9" and "05-10"
    // gives "Day10". A text too short to hold a day leaves "Day" alone.
    const QString day = monthAndDay.size() < 3 ? QString() : monthAndDay.last(2);
    return "Day" + (day.startsWith('0') ? day.sliced(1) : day);
}

} // namespace

BookBagModel BookBagModel::from(const Value &json)
{
    using R = BookBagModel;
    // Pairs each JSON key with the member or setter that takes its value. The names differ in
    // places: "id" goes to bookBag_id, and "pub_time" to a setter rather than to the field of that
    // name.
    return record::read<R>(json, {
                                     {"id", &R::bookBag_id},
                                     {"pb_id", &R::pb_id},
                                     {"plan_id", &R::plan_id},
                                     {"plan_type", &R::plan_type},
                                     {"plan_name", &R::plan_name},
                                     {"is_qian", &R::is_qian},
                                     {"show_check", &R::show_check},
                                     {"is_show_checkmsg", &R::is_show_checkmsg},
                                     {"is_check", &R::is_check},
                                     {"is_fav", &R::is_fav},
                                     {"is_fresh", &R::is_fresh},
                                     {"book_id", &R::book_id},
                                     {"book_title", &R::book_title},
                                     {"book_cover", &R::book_cover},
                                     {"title", &R::title},
                                     {"join_nums", &R::join_nums},
                                     {"pack_abs", &R::pack_abs},
                                     {"target", &R::target},
                                     {"read_user", &R::read_user},
                                     {"read_time", &R::read_time},
                                     {"plan_info_url", &R::plan_info_url},
                                     {"share_url", &R::share_url},
                                     {"course", &R::course},
                                     {"act_data", &R::act_data},
                                     {"tryRead", &R::tryRead},
                                     {"pack_show", &R::pack_show},
                                     {"content", &R::content},
                                     {"read_count", &R::read_count},
                                     {"digg_count", &R::digg_count},
                                     {"comment_count", &R::comment_count},
                                     {"top_img", &R::top_img},
                                     {"time_type", &R::time_type},
                                     {"pub_time", &R::setPub_time},
                                     {"media_time", &R::media_time},
                                     {"media", &R::media},
                                     {"name", &R::name},
                                     {"oss_video", &R::oss_video},
                                 });
}

void BookBagModel::setPub_time(const QString &time)
{
    pubTime = time;
    const QStringList parts = time.split('-');
    // "2017-05-03 06:00:00" splits into "2017", "05" and "03 06:00:00"; left(2) cuts off the time,
    // which gives "05-03".
    pub_time = parts.size() < 3 ? QString() : parts[1] + '-' + parts[2].left(2);
    const QDateTime published = parseServerTime(time);
    // A text without the full server form falls back to today's weekday. A bare "2017-05-03"
    // therefore still sets pub_time, but not its own weekday.
    week = shortWeekday((published.isValid() ? published : Clock::now()).date());
}

QString BookBagModel::prefixTitle() const
{
    // The order of the tests is the order of precedence: article types beat a heading from the
    // server, which beats the headings of the two plans.
    if (integerValue(time_type) >= firstArticleType)
        return "Tavro推荐";
    // Tests for presence, so an empty heading from the server also wins.
    if (pack_show)
        return *pack_show;
    if (plan_id == dailyPlanId)
        return dayTitle(pub_time);
    if (plan_id == weeklyPlanId)
        return week + "共读";
    const QMap<QString, QString> kinds{{"1", "早读"}, {"2", "晚读"}, {"3", "预告"}};
    // The usual case: a Wednesday with type "1" gives "周三早读". For a type outside the map the
    // weekday stands alone.
    return week + kinds.value(time_type);
}

QString BookBagModel::timeTypeTitle() const
{
    const QMap<QString, QString> kinds{{"1", "早读"}, {"2", "晚读"}, {"4", "美文"},
                                       {"5", "名篇"}, {"6", "有料"}, {"7", "有趣"}};
    // A type without an entry comes back unchanged.
    return kinds.value(time_type, time_type);
}

ui::StyledText BookBagModel::abs_mustr() const
{
    // A missing abstract gives no text at all, while one that is present but empty gives "暂无内容"
    // behind the lead-in.
    if (!pack_abs)
        return {};
    ui::StyledText text =
        paragraphText(leadIn + (pack_abs->isEmpty() ? "暂无内容" : *pack_abs), 13, theme::greyText, 3);
    // Works on the finished text, so it has to follow paragraphText.
    linkTopics(text, ui::rgb(0x59A1CD));
    return text;
}

ui::StyledText BookBagModel::target_mustr() const
{
    return paragraphText(leadIn + target, 15, theme::darkText, 5);
}

int BookBagModel::height() const
{
    if (title.isEmpty())
        return 0;
    // The title is measured at 17 points in the screen's width less 110. A height above 25 means
    // that it wraps, and the header grows from 107 to 132.
    return ui::textSize(title, ui::font(17), ui::screenWidth - 110).height() > 25 ? 132 : 107;
}
