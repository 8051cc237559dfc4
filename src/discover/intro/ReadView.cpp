/*
 * Builds a four-page pager the first time the view is laid out, then keeps it centred on each
 * later layout. The first three pages come from a list of guides, the fourth from buildPlanView
 * with the join button and the link. Taps leave through three public blocks, which the owner sets
 * after making the view; the view does not close itself.
 */
#include "discover/intro/ReadView.h"

#include "discover/intro/NewGuidenView.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageDots.h"
#include "platform/ui/ScrollView.h"
#include "services/config/ConfigModel.h"

namespace {

constexpr double pagerWidth = 300;
constexpr double pagerHeight = 450;
constexpr int pageCount = 4;
constexpr char standingJoinNumber[] = "3294089";

} // namespace

ui::StyledText ReadView::convertString(const QString &text)
{
    const int length = int(text.size());
    ui::StyledText line(text, {.font = ui::font(12), .color = theme::greyText});
    // The offsets fit one wording: two characters before the number and eight after it. With seven
    // digits the text has 17 characters, so the bold run starts at 2 and is 7 long, and the blue
    // run covers 13 to 16. Another wording needs other offsets.
    line.setStyle(2, length - 10, {.font = ui::boldFont(12), .color = theme::darkText});
    line.setStyle(length - 4, 4, {.font = ui::font(12), .color = ui::rgb(0x3D4BBA)});
    return line;
}

QString ReadView::joinNumber()
{
    const QString configured = ConfigModel::shareInstance().tr_join_nums();
    return configured.isEmpty() ? standingJoinNumber : configured;
}

ReadView::ReadView()
{
    setTouches(Touches::Takes);
    setObjectName("discover_read_view");
}

void ReadView::layoutSubviews()
{
    // Until this first layout the pager, dots, buttons and link are null.
    if (!m_scrollView)
        setupViews();
    m_scrollView->setFrame(
        {(width() - pagerWidth) / 2, (height() - pagerHeight) / 2, pagerWidth, pagerHeight});
    m_pageCtrl->setSize({100, 30});
    // The dots centre on the screen while the pager centres on this view, so the two line up when
    // the view is as wide as the screen.
    m_pageCtrl->setCenter({ui::screenWidth / 2, m_scrollView->bottom() - 25});
    m_close->setOrigin(m_scrollView->origin());
}

void ReadView::setupViews()
{
    m_scrollView = add<ui::ScrollView>({0, 0, pagerWidth, pagerHeight});
    m_scrollView->setBackgroundColor(theme::white);
    m_scrollView->setCornerRadius(5, true);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setBounces(false);
    m_scrollView->setShowsScrollIndicator(false);
    m_scrollView->setContentSize({pagerWidth * pageCount, pagerHeight});
    // The offset is divided by the page width: resting at 600 gives 2, the third page.
    m_scrollView->didEndScrolling.add(
        {this, [this] { m_pageCtrl->setCurrentPage(int(m_scrollView->contentOffset().x() / pagerWidth)); }});

    const List guides{
        Dict{{"title", "结伴坚持读书"},
             {"content", "每天读书1小时"},
             {"img", "Home_guiden_one"},
             {"text", "每周一篇读书笔记"}},
        Dict{{"title", "拓展靠谱人脉"}, {"content", "和积极进取的朋友成为同学"}, {"img", "Home_guiden_two"}},
        Dict{{"title", "让时间成为朋友"},
             {"content", "每天更好一点"},
             {"img", "Home_guiden_three"},
             {"text", "成为更好的自己"}},
    };
    // The guides take x 0, 300 and 600, and the plan page follows at 900. Another guide means
    // raising pageCount and moving the plan page.
    for (int i = 0; i < int(guides.size()); ++i)
        m_scrollView->content()->add<NewGuidenView>({pagerWidth * i, 0, pagerWidth, pagerHeight}, guides[i]);
    buildPlanView();

    m_pageCtrl = add<ui::PageDots>({0, 0, 100, 30}, ui::rgb(0xF2F2F2), theme::darkText);
    m_pageCtrl->setNumberOfPages(pageCount);
    m_pageCtrl->setCurrentPage(0);
    // The dots lie over the pager, so they let touches through to it.
    m_pageCtrl->setTouches(Touches::Ignores);

    m_close = add<ui::Button>({0, 0, 30, 30}, "live_close");
    m_close->setObjectName("discover_intro_close");
    m_close->onTap({this, [this] { closeViewBlock(); }});
}

void ReadView::buildPlanView()
{
    m_planView =
        m_scrollView->content()->add<ui::View>({pagerWidth * 3, 0, pagerWidth, pagerHeight}, theme::white);
    m_planView->add<ui::ImageView>({0, 0, 300, 231.5}, "Home_guiden_top");
    m_planView->add<ui::Label>({15, 260, 270, 20}, "Tavro共读计划", ui::boldFont(15), theme::black,
                               Qt::AlignCenter);
    auto *intro = m_planView->add<ui::Label>(
        {15, 290, 270, 40}, "每周共读一本书，一年轻松汲取52本书的营养，结伴坚持读书，成为期待的自己",
        ui::font(13), theme::lightText, Qt::AlignCenter);
    intro->setNumberOfLines(0);
    m_join = m_planView->add<ui::Button>({15, 345, 270, 40}, "开始共读", ui::font(15), theme::white);
    m_join->setBackgroundColor(ui::rgb(0x17C052));
    m_join->setCornerRadius(3);
    m_join->onTap({this, [this] {
                       joinPlanBlock();
                       Analytics::event("Home_newJoinPlan");
                   }});
    m_link = m_planView->add<ui::Label>({15, 390, 270, 20}, QString(), ui::font(12), theme::greyText,
                                        Qt::AlignCenter);
    m_link->setText(convertString(QString("已有%1人参加，了解详情").arg(joinNumber())));
    m_link->setTouches(Touches::Takes);
    // The block may take this view down, so nothing of the view is used after it.
    m_link->onTap({this, [this](QPointF) {
                       planDescBlock();
                       Analytics::event("Home_realizePlan");
                   }});
}
