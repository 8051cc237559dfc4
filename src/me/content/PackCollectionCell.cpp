/*
 * Turns a pack's record into a picture tile with three centred lines over a dark shade. setData()
 * fills the views, with getReadWeek() composing the middle line from the kind, the weekday and the
 * publishing day, and layoutSubviews() stacks them.
 */
#include "me/content/PackCollectionCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QDateTime>
#include <QLocale>

namespace {

constexpr QColor tileGrey = ui::rgb(0xF0F0F0);
constexpr QColor faintWhite = ui::rgb(0xFFFFFF, 0.8);

QString kindName(const QString &timeType)
{
    static const QMap<QString, QString> names{{"1", "早读"}, {"2", "晚读"}, {"4", "美文"},
                                              {"5", "名篇"}, {"6", "有料"}, {"7", "有趣"}};
    // A type outside the table, such as "3", gives an empty name, which getReadWeek() takes as its
    // sign to show the type's own text.
    return names.value(timeType);
}

} // namespace

// Members are initialised in the order the class declares them, which is also the order the views
// are added: picture, shade, then labels. Moving the shade's declaration below the labels would
// put it over them.
PackCollectionCell::PackCollectionCell()
    : View(tileGrey), m_imgView(add<ui::ImageView>(ui::Rect{}, "book_loadFail")),
      m_shade(add(ui::Rect{}, ui::rgb(0x000000, 0.4))),
      m_titleLab(add<ui::Label>({}, QString(), ui::boldFont(17), theme::white, Qt::AlignCenter)),
      m_timeLab(add<ui::Label>({}, QString(), ui::font(12), faintWhite, Qt::AlignCenter)),
      m_bookTitle(add<ui::Label>({}, QString(), ui::font(14), theme::white, Qt::AlignCenter))
{
    m_imgView->setBackgroundColor(theme::background);
    m_imgView->setContentMode(ui::ImageView::ContentMode::AspectFill);
    m_imgView->setCornerRadius(0, true);
    m_shade->setTouches(Touches::Ignores);
}

QStringList PackCollectionCell::convertTimeWithString(const QString &time, const QString &format)
{
    QDateTime date = QDateTime::fromString(time, "yyyy-MM-dd HH:mm:ss");
    // Only the weekday uses this date; the month and day below are cut from the text itself, so
    // today's date does not get into them.
    if (!date.isValid())
        date = QDateTime::currentDateTime();
    const QString weekday = QLocale::system().toString(date.date(), format);
    // "MM-dd" from the month and the first two characters of the day, cut to what the text holds.
    const QStringList parts = time.section(' ', 0, 0).split('-');
    // value() gives an empty string past the end of the list, so a text with too few dashes needs
    // no check of its own.
    const QString month = parts.value(1);
    const QString day = parts.value(2).left(2);
    return {weekday, month.isEmpty() && day.isEmpty() ? QString() : QString("%1-%2").arg(month, day)};
}

ui::StyledText PackCollectionCell::getReadWeek(const Value &packInfo)
{
    const QString timeType = packInfo["time_type"].text();
    const QString pubTime = packInfo["pub_time"].text();
    const QString kind = kindName(timeType);
    const QStringList converted = convertTimeWithString(pubTime, "ddd");
    const QString first = kind.isEmpty() ? timeType : QString("%1%2 ").arg(converted.value(0), kind);
    ui::StyledText text(first, {.font = ui::font(12), .color = faintWhite});
    // Skips the five characters of "yyyy-" and takes the next five, "MM-dd". A shorter text gives
    // what is left of it.
    text.append(pubTime.mid(5, 5), {.font = ui::font(11), .color = faintWhite});
    return text;
}

void PackCollectionCell::setData(const Value &data)
{
    m_data = data;
    const Value info = data["packInfo"];
    m_imgView->setImageUrl(info["top_img"].text());
    m_titleLab->setText(info["title"].text());
    m_timeLab->setText(getReadWeek(info));
    const QString book = info["book_title"].text();
    // Without a book the label is empty, not a bare pair of title marks.
    m_bookTitle->setText(book.isEmpty() ? QString() : "《" + book + "》");
    setAccessibleName(info["title"].text());
}

void PackCollectionCell::layoutSubviews()
{
    const double w = width();
    m_imgView->setFrame({0, 10, w, 170});
    m_shade->setFrame({0, 10, w, 170});
    // The lines hang on one another: the title spans 50 to 70, the time 90 to 105 and the book 135
    // to 155, all within the picture's 10 to 180. Moving the title moves the other two.
    m_titleLab->setFrame({14, 50, w - 28, 20});
    m_timeLab->setFrame({14, m_titleLab->bottom() + 20, w - 28, 15});
    m_bookTitle->setFrame({14, m_timeLab->bottom() + 30, w - 28, 20});
}
