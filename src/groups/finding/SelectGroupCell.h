// A group to join: its round cover, name, members and today's notes flush right, and its introduction.
#pragma once

#include "foundation/records/GroupModel.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class SelectGroupCell : public ui::View
{
public:
    static constexpr double rowHeight = 70;

    SelectGroupCell();

    SelectGroupCell *setModel(const GroupModel &model);
    const GroupModel &model() const { return m_model; }
    ui::Label *titleLab() const { return m_titleLab; }
    ui::Label *memberLab() const { return m_memberLab; }
    ui::Label *dynamicLab() const { return m_dynamicLab; }
    ui::Label *introLab() const { return m_introLab; }

protected:
    void layoutSubviews() override;

private:
    GroupModel m_model;
    ui::ImageView *m_coverView;
    ui::Label *m_titleLab;
    ui::Label *m_memberLab;
    ui::View *m_sepcLine;
    ui::Label *m_dynamicLab;
    ui::Label *m_introLab;
    ui::View *m_bottomLine;
};
