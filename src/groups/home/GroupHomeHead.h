// What heads a group's note list: the group's header, once its record is known, and the bar of "动态",
// "推荐" and "筛选".
#pragma once

#include "platform/ui/View.h"

#include <memory>

struct GroupModel;
class GroupSessionHeaderView;

namespace ui {
class Button;
}

class GroupHomeHead : public ui::View
{
public:
    static constexpr double barHeight = 44;

    // A class's homework page has other tabs, and no filter; each tab then takes half the bar.
    explicit GroupHomeHead(const QString &leftTitle = "动态", const QString &rightTitle = "推荐",
                           bool filters = true);

    // Makes the header anew for the record, as a group's or a class's.
    void setGroup(const std::shared_ptr<GroupModel> &group, bool isClass);
    GroupSessionHeaderView *header() const { return m_header; }

    // The tabs' titles, and the selected one's title and bar under it.
    void setTabColors(const QColor &normal, const QColor &selected);
    void selectTab(bool recommended);
    bool showsRecommended() const { return m_showsRecommended; }

    Callback<bool> onTab; // True for "推荐".
    Callback<> onFilter;

protected:
    void layoutSubviews() override;

private:
    GroupSessionHeaderView *m_header = nullptr;
    ui::View *m_bar;
    ui::Button *m_newButton;
    ui::Button *m_recButton;
    ui::Button *m_filterButton = nullptr;
    ui::View *m_line;
    ui::View *m_selection;
    bool m_showsRecommended = false;
};
