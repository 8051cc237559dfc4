/*
 * Fills the day's card from a reply that is asked for without an id, and words its date. The date
 * text is parsed once and feeds both the large day number and the line beneath it. A text that is
 * not an ISO date leaves these two labels empty, and the rest of the card is still drawn.
 */
#include "sharing/cards/DiaryCheckController.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "sharing/SharingRequests.h"

#include <array>

QString dayCardDateLine(QDate date)
{
    static constexpr std::array<const char *, 7> weekdays{"星期一", "星期二", "星期三", "星期四",
                                                          "星期五", "星期六", "星期日"};
    if (!date.isValid())
        return {};
    // QDate counts Monday as 1 and Sunday as 7, so one is taken off for the index: 3 May 2024 is a
    // Friday, day 5, index 4. The month gets no leading zero.
    return QString("%1年%2月 · %3")
        .arg(date.year())
        .arg(date.month())
        .arg(QString::fromUtf8(weekdays.at(std::size_t(date.dayOfWeek() - 1))));
}

DiaryCheckController::DiaryCheckController()
{
    setTitle("日签");
}

void DiaryCheckController::request(ReplyCallback done, FailureCallback failed)
{
    sharingRequests::dayCard(std::move(done), std::move(failed));
}

void DiaryCheckController::fillCard(ui::View &card, const Value &data)
{
    const double width = card.width();
    auto picture = std::make_unique<ui::ImageView>();
    // Must be set before addTopBand(), which reads this colour for the rectangle behind the band's
    // lower corners.
    picture->setBackgroundColor(ui::rgb(0xECEEF1));
    picture->setContentMode(ui::ImageView::ContentMode::AspectFill);
    picture->setImageUrl(data["img"].text(), "banner_placeholderImg");
    addTopBand(card, std::move(picture), 200);

    const QDate date = QDate::fromString(data["date"].text(), Qt::ISODate);
    card.add<ui::Label>({20, 210, 80, 50}, date.isValid() ? QString::number(date.day()) : QString(),
                        ui::boldFont(42), theme::green);
    card.add<ui::Label>({20, 260, 200, 18}, dayCardDateLine(date), ui::font(13), theme::lightText);
    auto *tag = card.add<ui::Label>({width - 70, 222, 50, 24}, "日签", ui::font(13), theme::deepGreen,
                                    Qt::AlignHCenter);
    tag->setBorder(1, theme::green);
    tag->setCornerRadius(12);

    // The places are fixed: the text ends at 360, the source takes 364 to 384, and the code strip
    // begins at 394.
    auto *line = card.add<ui::Label>({20, 290, width - 40, 70}, data["content"].text(), ui::font(16),
                                     theme::darkText, Qt::AlignLeft | Qt::AlignTop);
    line->setNumberOfLines(0);
    card.add<ui::Label>({20, 364, width - 40, 20}, "—— " + data["source"].text(), ui::font(13),
                        theme::greyText, Qt::AlignRight);
    addCodeStrip(card, data["share_url"].text(), "扫码领取今天的日签");
}
