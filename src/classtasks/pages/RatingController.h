// Scoring an answer from 0 to 10 with a slider; the score and the new average go into the answer.
#pragma once

#include "classtasks/records/ClassTaskModel.h"
#include "navigation/BaseController.h"

class CustomSlider;

namespace ui {
class Button;
class Label;
} // namespace ui

class RatingController : public BaseController
{
public:
    // `refreshed` runs after a score was taken, before the screen closes.
    explicit RatingController(AnswerPointer model, Callback<> refreshed = {});

    // "7分" for 6.6.
    static QString badgeText(double value);
    // All but the last character large, and that one small.
    static ui::StyledText twoSizeText(const QString &text);

    const AnswerPointer &model() const { return m_model; }
    ui::Label *scoreLabel() const { return m_scoreLabel; }
    CustomSlider *scoreSlider() const { return m_slider; }
    ui::Button *sureBtn() const { return m_sure; }

    void setScore(double value);
    void sureAction();

protected:
    void viewDidLoad() override;
    void layoutSubviews() override;

private:
    AnswerPointer m_model;
    Callback<> m_refreshed;
    ui::View *m_ring = nullptr;
    ui::Label *m_scoreLabel = nullptr;
    ui::Label *m_hint = nullptr;
    CustomSlider *m_slider = nullptr;
    ui::Label *m_low = nullptr;
    ui::Label *m_high = nullptr;
    ui::Button *m_sure = nullptr;
};
