/*
 * Builds the bar's views once and leaves playing, seeking and downloading to a LessonAudioControl
 * that drives four of them. The texts and widths that depend on the pack are written by layOut(),
 * which runs when the control accepts a pack as a new one. The constructor takes the same way for
 * its first pack, so the control must exist before setBgModel() is called.
 */
#include "media/bars/PackAudioView.h"

#include "foundation/widgets/controls/CustomSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr QColor grey(int value)
{
    return {value, value, value};
}

// Between the heading and the anchor's line, which would touch otherwise.
constexpr double anchorGap = 6;

} // namespace

PackAudioView::PackAudioView(const ui::Rect &frame, std::shared_ptr<BookBagModel> pack, unsigned type)
    : View(theme::white)
{
    setFrame(frame);
    setBorder(0.5, grey(230));
    setCornerRadius(5);
    m_volumeView = add<ui::ImageView>({16, 18, 31, 31}, packBarFlavour.idleImage);
    // The width stays 0 until layOut() has measured the heading.
    m_bagTitle = add<ui::Label>({m_volumeView->right() + 14, 10, 0, 20}, QString(), ui::font(16), grey(50));
    m_upName = add<ui::Label>({0, 12, 0, 15}, QString(), ui::font(13), grey(152));
    m_progress = add<CustomSlider>({m_bagTitle->left(), m_bagTitle->bottom(), width() - 72, 30});
    m_progress->setTrackColors(grey(102), grey(230));
    m_progress->setThumbImage("book_music_huadong");
    m_timeLab = add<ui::Label>({}, QString(), ui::font(11), grey(153));
    m_proLab = add<ui::Label>({}, "00:00", ui::font(11), grey(153), Qt::AlignRight);
    auto *playArea = add<View>({0, 0, 64, 70});
    playArea->setAccessibleName("播放");
    m_downBtn = add<ui::Button>({width() - 38, 7, 28, 28}, "book_pack_xiazai");
    m_downBtn->setImage("book_pack_yixiazai", ui::Button::Selected);
    m_downBtn->setAccessibleName("下载");

    m_control = std::make_unique<LessonAudioControl>(
        packBarFlavour, LessonAudioParts{m_volumeView, m_progress, m_proLab, m_downBtn}, type);
    playArea->onTap({this, [this] { m_control->playAction(); }});
    setBgModel(std::move(pack));
}

void PackAudioView::setBgModel(std::shared_ptr<BookBagModel> pack)
{
    // A null pack or the same record is refused, so layOut() can count on a pack being there.
    if (m_control->setPack(std::move(pack)))
        layOut();
}

void PackAudioView::layOut()
{
    const BookBagModel &pack = *m_control->pack();
    const double room = width() - 110;
    m_bagTitle->setText(pack.prefixTitle());
    m_bagTitle->setWidth(std::min(m_bagTitle->sizeThatFits().width(), room));
    m_upName->setHidden(pack.name.isEmpty());
    m_upName->setText(pack.name.isEmpty() ? QString() : QString("来自Tavro共读主播%1").arg(pack.name));
    // The name gets what the heading leaves. In a bar 360 wide the room is 250: a heading of 100
    // leaves 144 after the gap, and one of 250 leaves 0 instead of a negative width.
    m_upName->setFrame(
        {m_bagTitle->right() + anchorGap, 12, std::max(0.0, room - m_bagTitle->width() - anchorGap), 15});

    m_timeLab->setText("/" + pack.media_time);
    const QSizeF time = m_timeLab->sizeThatFits().boundedTo({50, 15});
    // Placed from the bottom right corner, and before the elapsed label, whose place is reckoned
    // from this one.
    m_timeLab->setFrame(
        {width() - 14 - time.width(), height() - 5 - time.height(), time.width(), time.height()});
    // Measured with the text that the label holds now; its right edge meets the slash of the total
    // time.
    const QSizeF elapsed = m_proLab->sizeThatFits().boundedTo({50, 15});
    m_proLab->setFrame({m_timeLab->left() - elapsed.width(), m_timeLab->bottom() - elapsed.height(),
                        elapsed.width(), elapsed.height()});
}
