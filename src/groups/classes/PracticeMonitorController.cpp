/*
 * Lays out a single card from the route's monitor record: picture, name with a tag, WeChat id and
 * the remark to add. Everything is built once in viewDidLoad, with positions worked out from the
 * width at that time. wechatLine makes the coloured id line and depends on nothing in the page.
 */
#include "groups/classes/PracticeMonitorController.h"

#include "foundation/text/Format.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

ui::StyledText wechatLine(const QString &wechatId)
{
    const QString text = formatText("微信号：%@", wechatId);
    ui::StyledText styled(text, {.font = ui::font(15), .color = theme::greyText});
    // The label takes characters 0 to 3. For the id abc12 the text has 9 characters, so 5 from
    // position 4 turn green; an empty id gives a length of 0.
    if (text.size() > 3)
        styled.setStyle(4, int(text.size()) - 4, {.color = theme::green});
    return styled;
}

PracticeMonitorController::PracticeMonitorController(const route::PracticeMonitor &route) : m_route(route)
{
    setTitle("联系班长");
}

void PracticeMonitorController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    const double w = width() - 28;
    auto *card = add<ui::View>({14, 15, w, 384}, theme::white);
    card->setCornerRadius(3, true);
    card->setBorder(0.5, theme::line);
    card->add<ui::Label>({0, 0, w, 65}, "若未加入班级群，请联系班长", ui::font(17), theme::darkText,
                         Qt::AlignCenter);
    card->add<ui::View>({0, 64.5, w, 0.5}, theme::line);
    auto *circle = card->add<ui::View>({(w - 100) / 2, 95, 100, 100}, theme::line);
    circle->setCornerRadius(50, true);
    // At 89 wide and 5.5 in from each side, the picture leaves a ring of the circle's colour
    // around it.
    auto *avatar = circle->add<ui::ImageView>({5.5, 5.5, 89, 89});
    avatar->setCornerRadius(44.5, true);
    avatar->setImageUrl(m_route.monitor["avatar"].text());
    const QString name = m_route.monitor["name"].text();
    // Name, gap of 12.5 and tag of 44 are centred as one group, so the name is measured first. On
    // a card 347 wide, a name measuring 60 gets 61 and starts at 114.75, the tag at 188.25. The
    // cap of w - 80 keeps room for the tag beside a long name.
    const double nameWidth =
        std::min(ui::StyledText(name, {.font = ui::font(17)}).size().width() + 1, w - 80);
    const double rowLeft = (w - nameWidth - 12.5 - 44) / 2;
    card->add<ui::Label>({rowLeft, circle->bottom(), nameWidth, 58}, name, ui::font(17), theme::darkText,
                         Qt::AlignLeft | Qt::AlignVCenter);
    auto *tag = card->add<ui::Label>({rowLeft + nameWidth + 12.5, circle->bottom() + 17.75, 44, 22.5}, "班长",
                                     ui::font(14), theme::green, Qt::AlignCenter);
    tag->setCornerRadius(2, true);
    tag->setBorder(0.5, theme::green);
    auto *wechat = card->add<ui::Label>({0, circle->bottom() + 58, w, 30});
    wechat->setAlignment(Qt::AlignCenter);
    wechat->setText(wechatLine(m_route.monitor["wechat_id"].text()));
    card->add<ui::Label>({0, wechat->bottom() + 5, w, 30},
                         formatText("添加班长微信请备注“%@”", m_route.groupName), ui::font(14),
                         theme::greyText, Qt::AlignCenter);
    card->add<ui::View>({0, 384 - 2.5, w, 2.5}, theme::line);
}
