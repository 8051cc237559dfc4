// A strip of banners that loops endlessly and moves on by itself every five seconds while it shows: its
// timer stops while the carousel is hidden, covered by another screen or on another tab, and while the
// app is in the background.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class ScrollView;
}

// Of its frame only the top and the height count: it spans the screen but for its side margins.
class ADScrollView : public ui::View
{
public:
    enum class Dots { Centred, Right };

    explicit ADScrollView(Dots dots = Dots::Centred, double sideMargin = 0);

    // Dictionaries with the address of their picture under "img". Call it once the strip has its height.
    void setImgArr(const List &banners);
    // Told the banner and its position; of an empty strip, a null banner.
    void onBannerTap(Callback<const Value &, int> callback) { m_tapped = std::move(callback); }
    int currentBanner() const;

protected:
    void layoutSubviews() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void addPage(View *host, int slot, int banner);
    void buildLoop();
    void buildDots();
    bool isShowing() const;
    // Runs the timer exactly while the strip turns, shows and is not being dragged.
    void updateTimer();
    void beginDrag();
    void endDrag();
    void stopMoving();
    void advance();
    void leaveCopy();

    Dots m_dotsPlace;
    double m_sideMargin;
    List m_banners;
    Callback<const Value &, int> m_tapped;
    ui::ScrollView *m_strip = nullptr; // With fewer than two banners there is none.
    Timer m_timer;
    bool m_dragging = false;
    Owner m_slide;
};
