// A card over a dimmed backdrop that covers the window: the base of alerts, sheets and the app's pop-ups.
#pragma once

#include "platform/ui/Window.h"

namespace ui {

// A subclass fills card() and gives it its frame; a sheet only needs to give it a height.
//
//     Popup::show(std::make_unique<RatingAlertView>());
class Popup : public View, public Dismissible
{
public:
    enum class Style {
        Fade,
        Spring, // The card springs in from a smaller size.
        Sheet,  // The card slides up from the bottom edge; a tap on the backdrop cancels.
    };

    explicit Popup(Style style, const QColor &backdrop = theme::backdrop);

    // Lays the pop-up over `host`, or over the window, and brings it in.
    template <class T>
    static T *show(std::unique_ptr<T> popup, View *host = nullptr)
    {
        T *shown = (host ? host : &keyWindow())->add(std::move(popup));
        static_cast<Popup *>(shown)->enter();
        return shown;
    }

    // Takes no more taps, leaves and is destroyed. `done` may be owned by the pop-up.
    void dismiss(Callback<> done = {});
    bool isDismissed() const { return m_dismissed; }
    // Esc, and a tap on a sheet's backdrop. A sheet leaves; other styles stay until one of their buttons.
    void goBack() override;

    View *card() const { return m_card; }
    bool acceptsTapAt(QPointF point) const override;

protected:
    // The pop-up is in its host and about to come in.
    virtual void willShow() {}

private:
    void enter();

    Style m_style;
    QColor m_backdrop;
    View *m_card;
    bool m_dismissed = false;
};

} // namespace ui
