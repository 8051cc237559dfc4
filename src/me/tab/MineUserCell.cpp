/*
 * Draws the reader's head from stored session data. fill() copies the login record and counters
 * into the views and then lays them out, since the edit icon and the signature are placed from the
 * fitted name. signatureFrame and counterText are static and work from their arguments, apart from
 * the fixed fonts and colours. The two counter buttons report their index through
 * touchUpBottomBtnBlock, which the owner sets.
 */
#include "me/tab/MineUserCell.h"

#include "foundation/records/UserModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "services/config/ConfigModel.h"
#include "services/session/SaveInfo.h"

namespace {

constexpr QColor dark = ui::rgb(0x333333);
constexpr QColor grey = ui::rgb(0x999999);
constexpr double countersTop = 92;

QString orZero(const QString &count)
{
    return count.isEmpty() ? "0" : count;
}

} // namespace

MineUserCell::MineUserCell()
    : View(theme::white), m_avatarImgView(add<ui::ImageView>({15, 15, 60, 60})),
      m_levelImgView(add<ui::ImageView>({53, 53, 22, 22})),
      m_nameLab(add<ui::Label>({}, QString(), ui::font(18), dark)),
      m_editImgView(add<ui::ImageView>({}, "mine_edit")), m_medalImgView(add<ui::ImageView>(ui::Rect{})),
      m_descLab(add<ui::Label>({}, QString(), ui::font(12), grey))
{
    // Half of the side of 60, which makes the avatar a circle.
    m_avatarImgView->setCornerRadius(30, true);
    m_descLab->setNumberOfLines(2);
    m_descLab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_medalImgView->setContentMode(ui::ImageView::ContentMode::AspectFit);
    for (int index = 0; index < 2; ++index) {
        auto *button = add<ui::Button>(ui::Rect{});
        button->setImage(index == 0 ? "mine_qiandao" : "mine_yidu");
        button->setImagePlacement(Qt::LeftEdge, 8);
        button->onTap({this, [this, index] { touchUpBottomBtnBlock(index); }});
        m_btnArray.append(button);
    }
    // The two lines are not kept in members; layoutSubviews finds them by these object names, so
    // the names must match there.
    add({15, countersTop, 0, ui::hairline}, theme::line)->setObjectName("countersLine");
    add({0, 0, ui::hairline, 20}, theme::line)->setObjectName("countersDivider");
}

ui::Rect MineUserCell::signatureFrame(const QString &intro, double screenWidth, double nameBottom)
{
    // The text starts at 92 and ends 65 before the right edge, which leaves 13 to the medal. On a
    // width of 375 it is 218 wide.
    const double width = screenWidth - 157;
    const ui::StyledText text = ui::StyledText(intro, {.font = ui::font(12)}).setLineSpacing(4);
    const double oneLine = ui::StyledText("读", {.font = ui::font(12)}).size().height();
    // The height of one sample character stands for a single line, and the margin of 1 keeps a
    // small difference in measurement from counting as a second line. With the name's bottom at
    // 45.5, a short text starts at 47.5 and a longer one at 48.5.
    if (text.size(width, 0).height() > oneLine + 1)
        return {92, nameBottom + 3, width, 36};
    return {92, nameBottom + 2, width, 22.5};
}

ui::StyledText MineUserCell::counterText(const QString &format, const QString &count, double screenWidth)
{
    const QString text = QString(format).replace("%@", count);
    ui::StyledText styled(text, {.font = ui::font(12), .color = grey});
    // The styled part runs from after the four leading characters to before the last one, spaces
    // included. With the count 12 the text has 11 characters, so 6 are styled, from index 4 to 9.
    // A format with another number of leading characters would need other numbers here.
    const int length = int(text.size()) - 5;
    if (length > 0)
        styled.setStyle(4, length, {.font = ui::font(screenWidth == 320 ? 13 : 20), .color = dark});
    return styled;
}

void MineUserCell::fill()
{
    const UserModel user = SaveInfo::getLoginModel();
    m_avatarImgView->setImageUrl(user.avatar, "common_morentouxiang");
    m_levelImgView->setImage(user.levelImgName());
    m_nameLab->setText(user.name());
    m_descLab->setText(ui::StyledText(user.intro(), {.font = ui::font(12), .color = grey}).setLineSpacing(4));
    const QByteArray medal = user.medalData(ConfigModel::shareInstance().medals());
    // Without medal data a null image is set, so a reused cell does not keep an earlier medal.
    m_medalImgView->setImage(medal.isEmpty() ? QImage() : QImage::fromData(medal));
    m_btnArray[0]->setTitle(counterText("坚持签到  %@  次", orZero(SaveInfo::checkInDays()), width()));
    m_btnArray[1]->setTitle(counterText("已读图书  %@  本", orZero(SaveInfo::bookCount()), width()));
    // Runs after the texts are set, because the name's width and the signature's height decide the
    // frames.
    layoutSubviews();
}

void MineUserCell::layoutSubviews()
{
    const double screenWidth = width();
    m_nameLab->setFrame({92, 20.5, screenWidth - 127, 25});
    m_nameLab->sizeToFit();
    // sizeToFit may have changed the height and exceeded the limit, so the frame is set again with
    // the width capped and the height back at 25.
    m_nameLab->setFrame({92, 20.5, std::min(m_nameLab->width(), screenWidth - 127), 25});
    m_editImgView->setFrame({m_nameLab->right() + 10, 21, 17, 19});
    m_medalImgView->setFrame({screenWidth - 52, 23, 40, 44});
    m_descLab->setFrame(signatureFrame(m_descLab->text(), screenWidth, m_nameLab->bottom()));
    for (int index = 0; index < m_btnArray.size(); ++index)
        m_btnArray[index]->setFrame(
            {index * screenWidth / 2, countersTop, screenWidth / 2, rowHeight - countersTop});
    for (View *line : subviews()) {
        if (line->objectName() == "countersLine")
            line->setWidth(screenWidth - 15);
        else if (line->objectName() == "countersDivider")
            line->setOrigin({screenWidth / 2, countersTop + (rowHeight - countersTop - 20) / 2});
    }
}
