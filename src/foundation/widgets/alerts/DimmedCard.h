// A white card over a dimmed backdrop that covers its host: the body of the app's modal cards, held by a
// presented screen or laid straight over the window.
#pragma once

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

// What lies behind stays visible through the backdrop. The card clips what it holds; a view that must
// stand out of it, as a stamp over its edge, goes on the backdrop above it. Taps on either that no control
// takes reach the backdrop's onTap(), if it has one; without one they go nowhere.
class DimmedCard : public ui::View
{
public:
    explicit DimmedCard(const QColor &dim = theme::backdrop);

    // Lays a new one over the host, filling it, its backdrop still clear.
    static DimmedCard *addTo(ui::View *host, const QColor &dim = theme::backdrop);

    QColor dim() const { return m_dim; }
    ui::View *card() const { return m_card; }
    // The card's frame in the backdrop and its corners.
    void setCard(const ui::Rect &frame, double cornerRadius);

    // Brings the backdrop from clear to its dim; a timing of 0 seconds dims it at once.
    void dimIn(const ui::Timing &timing = 0.25);
    // Takes the backdrop to `to` and the whole view to `alpha`, takes no more taps, and runs `done`.
    void dimOut(const ui::Timing &timing, const QColor &to, double alpha, Callback<> done = {});
    bool isLeaving() const { return m_leaving; }

private:
    QColor m_dim;
    ui::View *m_card;
    bool m_leaving = false;
};
