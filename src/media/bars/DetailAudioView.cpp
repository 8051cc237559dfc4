/*
 * Lays out a white card with a lesson's heading, slider, times and buttons, and hands the picture,
 * slider, elapsed label and download button to a LessonAudioControl, which does the playing and
 * downloading. Taps on the play area go to that control. It is made after the views, since it
 * connects to them in its constructor.
 */
#include "media/bars/DetailAudioView.h"

#include "foundation/widgets/controls/CustomSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr QColor grey(int value)
{
    return {value, value, value};
}

} // namespace

DetailAudioView::DetailAudioView(const ui::Rect &frame, std::shared_ptr<BookBagModel> pack, unsigned type)
{
    // Comes first, as the card's width is taken from it.
    setFrame(frame);
    const double cardWidth = width() - 28;
    const QColor shadow = grey(150);
    auto *strip = add<View>({14, 0, 3, 105}, theme::white);
    strip->setShadow(QColor(shadow.red(), shadow.green(), shadow.blue(), 153), {-3, 0}, 3);
    auto *card = add<View>({14, 0, cardWidth, 105}, theme::white);
    card->setShadow(QColor(shadow.red(), shadow.green(), shadow.blue(), 153), {3, 3}, 3);

    auto *volumeView = card->add<ui::ImageView>({15, 14, 39, 39}, detailCardFlavour.idleImage);
    m_volumeView = volumeView;
    const bool named = pack && !pack->name.isEmpty();
    // Without a name the heading moves down from 10 to 24, about the middle of the space above the
    // separator at 67.
    auto *heading = card->add<ui::Label>({volumeView->right() + 10, named ? 10.0 : 24.0, cardWidth - 110, 20},
                                         pack ? pack->prefixTitle() : QString(), ui::font(16), grey(50));
    if (named)
        card->add<ui::Label>({heading->left(), 38, heading->width(), 15},
                             QString("来自Tavro共读主播%1").arg(pack->name), ui::font(14), grey(152));
    auto *separator = card->add<View>({10, 67, cardWidth - 20, 1}, grey(242));
    // Within the card, which cuts what lies outside it: a thumb at either end stays whole.
    auto *progress = card->add<CustomSlider>({0, 84, cardWidth, 30});
    progress->setTrackImages("book_progress_left", "book_music_plan");
    progress->setThumbImage("book_music_schedule");
    auto *elapsed =
        card->add<ui::Label>({10, separator->bottom() + 10, 50, 15}, "00:00", ui::font(14), grey(152));
    card->add<ui::Label>({cardWidth - 60, elapsed->top(), 50, 15}, pack ? pack->media_time : QString(),
                         ui::font(14), grey(152), Qt::AlignRight);
    // The area that takes the tap is 64 by 70, larger than the 39 by 39 picture under it.
    auto *playArea = card->add<View>({0, 0, 64, 70});
    playArea->setAccessibleName("播放");
    auto *download = card->add<ui::Button>({heading->right(), 18.5, 28, 28}, "download_qian");
    download->setImage("download_hou", ui::Button::Selected);
    download->setAccessibleName("下载");

    m_control = std::make_unique<LessonAudioControl>(
        detailCardFlavour, LessonAudioParts{volumeView, progress, elapsed, download}, type);
    playArea->onTap({this, [this] { m_control->playAction(); }});
    // Moved only here, after the labels above have read the pack. A null pack is refused by the
    // control, which then has none.
    m_control->setPack(std::move(pack));
}

void DetailAudioView::showPlaying(bool playing)
{
    m_volumeView->setImage(playing ? detailCardFlavour.playingImage : detailCardFlavour.idleImage);
}
