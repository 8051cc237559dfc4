// The row of one co-reading plan in the plan lists: its author in a column on the left and, beside a
// thin divider, the plan's name, description, members and price or validity. The list decides what a
// tap opens.
#pragma once

#include "foundation/records/PlanListModel.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class PlanListCell : public ui::View
{
public:
    PlanListCell();

    // "mine" for the user's own lists; set it, and then infoType, before the model.
    void setType(const QString &type);
    const QString &type() const { return m_type; }
    // With "mine": "join" shows how long a joined plan stays valid; anything else shows no price line.
    void setInfoType(const QString &infoType) { m_infoType = infoType; }
    PlanListCell *setModel(const PlanListModel &model);
    const PlanListModel &model() const { return m_model; }

    // The price or validity line for a row of that kind.
    static QString priceText(const PlanListModel &plan, const QString &type, const QString &infoType);
    // The height of the author's name under the picture.
    static double nameHeight(const QString &name);

    ui::ImageView *planImgView() const { return m_planImg; }
    ui::Label *planNameLab() const { return m_planName; }
    ui::Label *planTitleLab() const { return m_planTitle; }
    ui::Label *tuijianLab() const { return m_tuijian; }
    ui::Label *planIntroLab() const { return m_planIntro; }
    ui::Label *planPriceLab() const { return m_planPrice; }
    ui::Label *planJoinNumberLab() const { return m_planJoinNumber; }

protected:
    void layoutSubviews() override;

private:
    PlanListModel m_model;
    QString m_type;
    QString m_infoType;
    ui::ImageView *m_planImg;
    ui::Label *m_planName;
    ui::View *m_divider;
    ui::Label *m_planTitle;
    ui::Label *m_tuijian;
    ui::Label *m_planIntro;
    ui::Label *m_planPrice;
    ui::Label *m_planJoinNumber;
    ui::View *m_bottomLine;
    ui::Button *m_detail;
};
