/*
 * Gives a screen its own navigation bar with back and share buttons and restyles it by scroll
 * offset. The constructor ends with follow(0) to set the starting look; after that the owner has
 * to pass on each new offset, since nothing here listens to scrolling. The screen is held by
 * reference and must outlive this object.
 */
#include "growth/OwnBar.h"

#include "growth/GrowthRules.h"
#include "platform/ui/Button.h"

OwnBar::OwnBar(BaseController &screen, const QString &title, Callback<> back, Callback<> share)
    : m_screen(screen)
{
    screen.setCustomNavigationBarTitle(title);
    ui::View *bar = screen.customNavigationBar();
    m_share = bar->add<ui::Button>({ui::screenWidth - 60, ui::statusBarHeight, 44, 44}, "book_share");
    m_share->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_share->setAccessibleName("分享");
    m_share->onTap({m_share, [share](QPointF) { share(); }});
    m_back = bar->add<ui::Button>({16, ui::statusBarHeight, 44, 44}, "common_back_white");
    m_back->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_back->setAccessibleName("返回");
    m_back->onTap({m_back, [back](QPointF) { back(); }});
    follow(0);
}

void OwnBar::follow(double offset)
{
    // The icons switch at the first offset above 0, while the bar fades in gradually: at 16 its
    // alpha is 0.25.
    const bool scrolled = offset > 0;
    m_share->setImage(scrolled ? "session_share_gai" : "book_share");
    m_back->setImage(scrolled ? "common_back" : "common_back_white");
    const double alpha = growth::barAlpha(offset);
    m_screen.setCustomNavigationBarColor(ui::rgb(0xFAFAFA, alpha), alpha);
}
