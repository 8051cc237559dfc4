// The home tab's mini player: the lesson loaded in the shared player, with play and pause, a close
// button, and a tap anywhere else that opens the full player.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
} // namespace ui

class AudioToolBar : public ui::View
{
public:
    static constexpr double barHeight = 44;

    AudioToolBar();

    // "早读：学而时习之": the part before the full-width colon, then the rest in grey. A title without
    // the colon leaves both as they were.
    void setShowTitle(const QString &title);
    const QString &showTitle() const { return m_showTitle; }

    ui::Button *playButton() const { return m_playButton; }
    ui::Button *closeButton() const { return m_closeButton; }
    ui::Label *planTitleLab() const { return m_planTitle; }
    ui::Label *planDescLab() const { return m_planDesc; }

    Callback<> closeBlock;
    Callback<> tapBlock;

    void playHandle();

private:
    ui::Button *m_playButton;
    ui::Button *m_closeButton;
    ui::Label *m_planTitle;
    ui::Label *m_planDesc;
    QString m_showTitle;
};
