/*
 * Lays out the bar and turns its taps into player calls or callbacks. The play button's selected
 * state is what `playHandle` flips and then obeys, while the close button and the rest of the bar
 * only record an event and call the block their owner has set.
 */
#include "home/tab/AudioToolBar.h"

#include "media/player/AudioPlayer.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {

constexpr double buttonWidth = 55;

} // namespace

AudioToolBar::AudioToolBar() : ui::View(theme::white)
{
    const double W = ui::screenWidth;
    setFrame({0, 0, W, barHeight});
    m_playButton = add<ui::Button>({0, 0, buttonWidth, barHeight}, "book_audioPlay");
    m_playButton->setImage("book_audioPause", ui::Button::Selected);
    m_playButton->setObjectName("book_audioPlay");
    m_playButton->onTap({this, [this](QPointF) { playHandle(); }});
    m_closeButton = add<ui::Button>({W - buttonWidth, 0, buttonWidth, barHeight}, "book_audioClose");
    m_closeButton->setObjectName("book_audioClose");
    m_closeButton->onTap({this, [this](QPointF) {
                              Analytics::event("Home_audioBar");
                              closeBlock();
                          }});
    // The title starts 6 points after the play button, and the grey text ends 10 points before the
    // close button.
    m_planTitle = add<ui::Label>({61, 0, 110, barHeight}, QString(), ui::font(15), theme::darkText);
    m_planDesc = add<ui::Label>({176, 0, W - 241, barHeight}, QString(), ui::font(15), theme::lightText);
    onTap({this, [this](QPointF) {
               Analytics::event("Home_audioBar");
               tapBlock();
           }});
}

void AudioToolBar::setShowTitle(const QString &title)
{
    // Stored before the colon test, so `showTitle()` gives the new title even when the labels stay
    // as they were.
    m_showTitle = title;
    const QStringList parts = title.split(QStringLiteral("："));
    if (parts.size() < 2)
        return;
    const double W = ui::screenWidth;
    m_planTitle->setText(parts[0]);
    m_planTitle->sizeToFit();
    // Only the width of `sizeToFit` is kept; the height goes back to that of the bar.
    m_planTitle->setFrame({61, 0, m_planTitle->width(), barHeight});
    m_planDesc->setText(parts[1]);
    const double left = m_playButton->width() + 6 + m_planTitle->width() + 10;
    // On a 375-point screen an 80-point title puts this at 151 with a width of 159, ending 10
    // points before the close button at 320. A very long title leaves a width of 0, not a negative
    // one.
    m_planDesc->setFrame({left, 0, std::max(0.0, W - m_planTitle->right() - 10 - buttonWidth - 10), barHeight});
}

// Play and pause follow the button, which shows what is to happen next.
void AudioToolBar::playHandle()
{
    Analytics::event("Home_audioBar");
    AudioPlayer &player = AudioPlayer::shareInstance();
    // A lesson that has ended by itself leaves the bar with nothing to play.
    if (player.urlStr().isEmpty()) {
        m_playButton->setSelected(false);
        return;
    }
    // The flip comes before the test, so the test reads the new state: selected shows the pause
    // image and means play.
    m_playButton->setSelected(!m_playButton->isSelected());
    if (m_playButton->isSelected())
        player.startPlay();
    else
        player.stopPlay();
}
