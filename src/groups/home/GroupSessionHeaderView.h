// The head of a group's or a class's home page: cover, name, counts, owner or monitor, the group's points
// and its notice. It opens the ranking, the notice, the owner's page and the monitor's card itself, and
// follows a new cover or notice of its own group.
#pragma once

#include "foundation/records/GroupModel.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/View.h"

#include <memory>

namespace ui {
class ImageView;
class Label;
} // namespace ui

class GroupSessionHeaderView : public ui::View
{
public:
    // The notice's height, at most 40 points, and the 160 of the rest.
    static double heightFor(const QString &notice, double width);
    static ui::StyledText noticeText(const QString &notice);

    GroupSessionHeaderView();

    // Set before the model.
    void setIsClass(bool isClass) { m_isClass = isClass; }
    bool isClass() const { return m_isClass; }
    void setModel(std::shared_ptr<GroupModel> model);
    const std::shared_ptr<GroupModel> &model() const { return m_model; }

    ui::Label *countLab() const { return m_countLab; }
    ui::Label *noticeLab() const { return m_noticeLab; }
    ui::View *scoreView() const { return m_scoreView; }

    void openRanking();
    void openNotice();
    void openOwner();
    void contactMonitor();

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<GroupModel> m_model;
    bool m_isClass = false;
    ui::ImageView *m_cover;
    ui::Label *m_nameLab;
    ui::Label *m_countLab;
    ui::Label *m_ownerLab;
    ui::Label *m_contactLab;
    ui::View *m_scoreView;
    ui::Label *m_scoreLab;
    ui::View *m_band;
    ui::View *m_noticeArea;
    ui::Label *m_noticeTitle;
    ui::Label *m_noticeLab;
};
