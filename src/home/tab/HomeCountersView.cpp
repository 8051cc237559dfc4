/*
 * Builds a panel of fixed size once, then only changes its texts. The constructor creates the
 * labels and buttons and ends with an empty `fill`; later replies go through the same `fill`, so
 * zeros and real figures are formatted alike. A tap on a button calls that button's own callback,
 * and `tapBlock` serves the panel itself.
 */
#include "home/tab/HomeCountersView.h"

#include "foundation/text/TextStyles.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double columnFigureTop = 105;
constexpr double buttonHeight = 45;

QString countOf(const Value &response, const char *key)
{
    const QString text = response[key].text();
    return text.isEmpty() ? QString("0") : text;
}

ui::Label *caption(ui::View *panel, const ui::Rect &frame, const QString &text, double size)
{
    auto *label = panel->add<ui::Label>(frame, text, ui::font(size), theme::lightText, Qt::AlignCenter);
    // Lets a tap on the caption reach the panel's own handler.
    label->setTouches(ui::View::Touches::Ignores);
    return label;
}

} // namespace

HomeCountersView::HomeCountersView() : ui::View(theme::white)
{
    const double W = panelWidth;
    setFrame({0, 0, W, panelHeight});
    setObjectName("counters");
    onTap({this, [this](QPointF) { tapBlock(); }});

    m_readNum =
        add<ui::Label>({(W - 140) / 2, 0, 140, 95}, "0", ui::boldFont(60), theme::darkText, Qt::AlignCenter);
    // Starts at 78 while the figure's box runs down to 95, so the two frames share 17 points.
    caption(this, {(W - 140) / 2, 78, 140, 20}, "已读图书", 15);
    // The two grains flank the 140-point figure: on 375 points they start at 86.5 and 257.5.
    add<ui::ImageView>({(W - 140) / 2 - 31, 22, 31, 50}, "leftGrain")->setTouches(Touches::Ignores);
    add<ui::ImageView>({(W + 140) / 2, 22, 31, 50}, "rightGrain")->setTouches(Touches::Ignores);

    const double column = W / 3;
    const QStringList captions{"签到次数", "随笔字数", "阅读时长"};
    QList<ui::Label *> figures;
    for (int i = 0; i < 3; ++i) {
        figures << add<ui::Label>({i * column, columnFigureTop, column, 35}, "0", ui::font(20),
                                  theme::darkText, Qt::AlignCenter);
        caption(this, {i * column, columnFigureTop + 35, column, 26}, captions[i], 13);
    }
    // The indexes follow the order of `captions`; reordering the captions means reordering these
    // three lines too, or figures land under the wrong caption.
    m_checkNum = figures[0];
    m_noteWords = figures[1];
    m_length = figures[2];

    const double buttonTop = panelHeight - buttonHeight;
    add<ui::View>({0, buttonTop - 0.5, W, 0.5}, theme::line);
    // Each button gives up a quarter point at the middle, which leaves 187.25 to 187.75 for the
    // upright divider.
    m_myBooklist = add<ui::Button>({0, buttonTop, W / 2 - 0.25, buttonHeight});
    m_myBooklist->setFont(ui::font(15));
    m_myBooklist->onTap({this, [this](QPointF) { onBookLists(); }});
    m_myPlanlist = add<ui::Button>({W / 2 + 0.25, buttonTop, W / 2 - 0.25, buttonHeight});
    m_myPlanlist->setFont(ui::font(15));
    m_myPlanlist->onTap({this, [this](QPointF) { onPlans(); }});
    add<ui::View>({W / 2 - 0.25, buttonTop + (buttonHeight - 19) / 2, 0.5, 19}, theme::line);
    // Must come last, since `fill` writes to labels and buttons that have to exist by now.
    fill(Value());
}

void HomeCountersView::fill(const Value &response)
{
    m_readNum->setText(countOf(response, "book_num"));
    m_checkNum->setText(countOf(response, "day_num"));
    // Note words and reading time pass through `counterFigureText`; books and check-ins are shown
    // as received.
    m_noteWords->setText(counterFigureText(countOf(response, "note_length")));
    m_length->setText(counterFigureText(countOf(response, "time_length")));
    m_myPlanlist->setTitle(
        readVCHeaderItemAttributedString("我的计划（" + countOf(response, "plan_count") + "）"));
    m_myBooklist->setTitle(
        readVCHeaderItemAttributedString("我的书单（" + countOf(response, "book_list_count") + "）"));
}
