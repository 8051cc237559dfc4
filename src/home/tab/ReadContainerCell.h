// The card of one joined plan on the home tab: its name, the current book, the progress, how many have
// finished, the term, today's target with its badge or postmark, and for some plans the renewal.
#pragma once

#include "foundation/records/PlanModel.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class ReadContainerCell : public ui::View
{
public:
    static constexpr double rowHeight = 200;
    static constexpr double renewRowHeight = 245;

    ReadContainerCell();

    static double heightFor(const PlanModel &plan) { return plan.is_show_renew == "1" ? renewRowHeight : rowHeight; }

    // Sets every part again, so that nothing of a former plan stays.
    ReadContainerCell *setModel(const std::shared_ptr<PlanModel> &plan);
    const std::shared_ptr<PlanModel> &model() const { return m_model; }

    // What the card shows beside today's target.
    struct Mark {
        enum Kind { None, NotStarted, Unchecked, Complete };
        Kind kind = None;
        QString badge; // "未开始" or "2篇"
        QString description;
    };
    static Mark markFor(const PlanModel &plan);
    // "2017-03-05 08:00:00" as "2017.03.05"; a text in another form is shown as it is.
    static QString convertTime(const QString &time);
    // "3/30" with the 3 larger; empty when either is.
    static ui::StyledText convertCurNum(const QString &current, const QString &total);

    Callback<> todayTargetBlock;
    Callback<const QString &> renewBlock;

    ui::Label *planTitleLab() const { return m_planTitle; }
    ui::Label *bookNameLab() const { return m_bookName; }
    ui::Label *stepperLab() const { return m_stepper; }
    ui::Label *finishNumsLab() const { return m_finishNums; }
    ui::Label *durationLab() const { return m_duration; }
    ui::Label *bookBagDescLab() const { return m_bookBagDesc; }
    ui::Label *newBadgeLab() const { return m_newBadge; }
    ui::ImageView *postmarkImgView() const { return m_postmark; }
    ui::ImageView *leftImgView() const { return m_leftImg; }
    ui::Button *renewBtn() const { return m_renew; }
    ui::View *todayTargetView() const { return m_todayTarget; }

private:
    std::shared_ptr<PlanModel> m_model;
    ui::View *m_card;
    ui::ImageView *m_leftImg;
    ui::Label *m_planTitle;
    ui::ImageView *m_bookCover;
    ui::Label *m_bookName;
    ui::Label *m_stepper;
    ui::Label *m_newBadge;
    ui::Label *m_finishNums;
    ui::Label *m_duration;
    ui::Label *m_bookBagDesc;
    ui::ImageView *m_postmark;
    ui::View *m_bottomLine;
    ui::Button *m_renew;
    ui::View *m_todayTarget;
};
