#include "foundation/widgets/alerts/DimmedCard.h"

DimmedCard::DimmedCard(const QColor &dim) : m_dim(dim), m_card(add({}, theme::white))
{
    setFrame(ui::screenBounds());
}

DimmedCard *DimmedCard::addTo(ui::View *host, const QColor &dim)
{
    auto *shown = host->add<DimmedCard>(host->bounds(), dim);
    return shown;
}

void DimmedCard::setCard(const ui::Rect &frame, double cornerRadius)
{
    m_card->setFrame(frame);
    m_card->setCornerRadius(cornerRadius, true);
}

void DimmedCard::dimIn(const ui::Timing &timing)
{
    if (timing.seconds <= 0) {
        setBackgroundColor(m_dim);
        return;
    }
    setBackgroundColor(theme::clear);
    ui::animate(timing, [this] { setBackgroundColor(m_dim); });
}

void DimmedCard::dimOut(const ui::Timing &timing, const QColor &to, double alpha, Callback<> done)
{
    m_leaving = true;
    setTouches(Touches::Ignores);
    ui::animate(
        timing,
        [this, to, alpha] {
            setBackgroundColor(to);
            setAlpha(alpha);
        },
        std::move(done));
}
