/*
 * Builds a fixed row of avatar, level badge, name and time once, then fills it on each call of
 * show, so the same view can take another record later.
 */
#include "circle/detail/AuthorHead.h"

#include "foundation/records/QuestionModel.h"
#include "foundation/text/Format.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

AuthorHead::AuthorHead() : ui::View(theme::white)
{
    m_avatar = add<ui::ImageView>({14, 0, 40, 40}, "common_morentouxiang");
    m_avatar->setCornerRadius(20, true);
    m_avatar->setBackgroundColor(theme::line);
    m_level = add<ui::ImageView>({42, 28, 12, 12});
    m_name = add<ui::Label>({64, 2, ui::screenWidth - 64 - 88, 18}, QString(), ui::font(15), theme::darkText);
    m_time =
        add<ui::Label>({64, 23, ui::screenWidth - 64 - 88, 14}, QString(), ui::font(11), theme::lightText);
}

void AuthorHead::show(const QuestionModel &record, bool showsReadCount)
{
    m_avatar->setImageUrl(record.user_data.avatar, "common_morentouxiang");
    m_level->setImage(record.user_data.levelImgName());
    m_name->setText(record.user_data.name());
    QString when = record.create_time;
    // The count joins the time after two spaces, or stands alone when the record has no time:
    // "05-01" and "12" give "05-01  阅读 12".
    if (showsReadCount && !record.read_count.isEmpty())
        when += (when.isEmpty() ? "" : "  ") + formatText("阅读 %@", record.read_count);
    m_time->setText(when);
}
