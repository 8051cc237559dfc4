// A summary cell of a member's or a group's rank: the member or group on top, its place and its points
// side by side below, and for a group the share of groups that it leads.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// A big number over its caption; it takes no taps.
class MutableTitleButton : public ui::View
{
public:
    MutableTitleButton();
    void fillRankTitle(const QString &rank, const QString &desc);
    ui::Label *rankLabel() const { return m_rankLabel; }
    ui::Label *descLabel() const { return m_descLabel; }

protected:
    void layoutSubviews() override;

private:
    ui::Label *m_rankLabel;
    ui::Label *m_descLabel;
};

// The member's avatar and name, or the group's name, with the kind of rank at the right.
class GroupDetailCellTopView : public ui::View
{
public:
    GroupDetailCellTopView();
    // 0: with the avatar, "群内排名"; 1: without it, "群间排名".
    void layoutViewsWithFlag(int flag);
    void rankButtonClicked() { buttonBlock(); }

    ui::ImageView *leftImageView() const { return m_leftImageView; }
    ui::Label *titleLabel() const { return m_titleLabel; }
    ui::Button *rightButton() const { return m_rightButton; }
    Callback<> buttonBlock;

protected:
    void layoutSubviews() override;

private:
    ui::ImageView *m_leftImageView;
    ui::Label *m_titleLabel;
    ui::Button *m_rightButton;
    bool m_showsImage = true;
};

class GroupDetailCell : public ui::View
{
public:
    enum CellType { Member = 0, Group = 1 };

    static double cellHeightWithType(int type);
    // "领先全国%@的群组" in grey, the share between its first four and last three characters in green.
    static ui::StyledText leadText(const QString &rate);

    GroupDetailCell();
    void fillViewsWithDictionary(const Value &info, int cellType);

    GroupDetailCellTopView *topView() const { return m_topView; }
    MutableTitleButton *rankButton() const { return m_rankButton; }
    MutableTitleButton *integrationButton() const { return m_integrationButton; }
    ui::Label *descLabel() const { return m_descLabel; }
    Callback<> groupRankBlock;

protected:
    void layoutSubviews() override;

private:
    GroupDetailCellTopView *m_topView;
    MutableTitleButton *m_rankButton;
    MutableTitleButton *m_integrationButton;
    ui::View *m_divider;
    ui::Label *m_descLabel;
    ui::View *m_descLines[2];
    double m_topHeight = 67;
};
