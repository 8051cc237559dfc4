/*
 * Builds the bar once and places its parts anew in each layout pass, with the skip label aligned
 * to the bottom of the logo. The seconds label is a child of the skip label, so it moves with it.
 * A tap on the skip label runs the callback given to setSkipAdsBlock().
 */
#include "shell/popups/AdIconView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"

namespace {

constexpr QColor faintGrey = ui::rgb(0xBFBFBF);
constexpr QSizeF skipSize{76, 34};
constexpr double rightInset = 15;
constexpr double timeLeft = 40;

} // namespace

// The members are initialised in the order of their declaration: m_timeLab is added to
// m_skipLabel, which must therefore be declared before it.
AdIconView::AdIconView()
    : View(theme::white), m_logo(add<ui::ImageView>(ui::Rect(), "ad_logo")),
      m_skipLabel(add<ui::Label>(ui::Rect(), "   跳过", ui::font(14), theme::lightText,
                                 Qt::AlignLeft | Qt::AlignVCenter)),
      m_timeLab(m_skipLabel->add<ui::Label>(ui::Rect(), QString(), ui::font(12), faintGrey,
                                            Qt::AlignRight | Qt::AlignVCenter))
{
    m_skipLabel->setBorder(ui::hairline, faintGrey);
    m_skipLabel->setCornerRadius(skipSize.height() / 2);
    m_skipLabel->setTouches(Touches::Takes);
    m_skipLabel->onTap({this, [this] { m_skip(); }});
    setInterval(3);
}

void AdIconView::setInterval(int seconds)
{
    m_interval = seconds;
    m_timeLab->setText(QString("%1s").arg(seconds));
}

void AdIconView::layoutSubviews()
{
    const QSizeF logo = ui::imageSize("ad_logo");
    m_logo->setFrame(
        {(width() - logo.width()) / 2, (height() - logo.height()) / 2, logo.width(), logo.height()});
    // Reads the logo's bottom edge, so the logo's frame has to be set first.
    m_skipLabel->setFrame({width() - rightInset - skipSize.width(), m_logo->bottom() - skipSize.height(),
                           skipSize.width(), skipSize.height()});
    // In the skip label's own coordinates: from 40 to 61 of its 76, which leaves rightInset free
    // at the end.
    m_timeLab->setFrame({timeLeft, 0, skipSize.width() - rightInset - timeLeft, skipSize.height()});
}
