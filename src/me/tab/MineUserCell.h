// The head of the me tab: the reader's avatar, level, name, signature, worn medal and two counters.
#pragma once

#include "platform/ui/StyledText.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class MineUserCell : public ui::View
{
public:
    static constexpr double rowHeight = 151;

    MineUserCell();

    // Reads the stored login record and counters again.
    void fill();

    // The signature's frame for a text: one line 22.5 high 2 below the name, else two lines 36 high 3 below.
    static ui::Rect signatureFrame(const QString &intro, double screenWidth, double nameBottom);
    // "坚持签到  %@  次" or "已读图书  %@  本" with the count large and dark.
    static ui::StyledText counterText(const QString &format, const QString &count, double screenWidth);

    ui::ImageView *avatarImgView() const { return m_avatarImgView; }
    ui::Label *nameLab() const { return m_nameLab; }
    ui::Label *descLab() const { return m_descLab; }
    ui::ImageView *medalImgView() const { return m_medalImgView; }
    const QList<ui::Button *> &btnArray() const { return m_btnArray; }

    // 0 for the check-in counter, 1 for the books read.
    Callback<int> touchUpBottomBtnBlock;

protected:
    void layoutSubviews() override;

private:
    ui::ImageView *m_avatarImgView;
    ui::ImageView *m_levelImgView;
    ui::Label *m_nameLab;
    ui::ImageView *m_editImgView;
    ui::ImageView *m_medalImgView;
    ui::Label *m_descLab;
    QList<ui::Button *> m_btnArray;
};
