// The prompt over the home tab that asks whether the user likes the app: one question card at a time,
// leading to the store's review page or to the feedback form.
#pragma once

#include "foundation/widgets/alerts/DimmedCard.h"
#include "platform/core/Value.h"

namespace ui {
class Button;
class Label;
} // namespace ui

// One question with two answers, 250 × 350 points.
class RatingGuidenView : public ui::View
{
public:
    // "title", "left" and "right".
    explicit RatingGuidenView(const Dict &info);

    void setClickLeftBlock(Callback<> callback) { m_left = std::move(callback); }
    void setClickRightBlock(Callback<> callback) { m_right = std::move(callback); }
    void leftAction() { m_left(); }
    void rightAction() { m_right(); }

    ui::Label *question() const { return m_question; }

private:
    ui::Label *m_question;
    Callback<> m_left;
    Callback<> m_right;
};

// Laid over the whole window by its creator, which closes it through the two callbacks. The store's
// review page is the deployment's "store_review_url".
class HomeRatingView : public DimmedCard
{
public:
    HomeRatingView();

    // Closes the prompt.
    void setRemoveRatingView(Callback<> callback) { m_remove = std::move(callback); }
    // Closes the prompt and opens the feedback form.
    void setFeedBackBlock(Callback<> callback) { m_feedback = std::move(callback); }

    RatingGuidenView *currentCard() const { return m_current; }

    // The second step after "不喜欢" and after "喜欢".
    void leftGoAction();
    void rightGoAction();

private:
    RatingGuidenView *showCard(const Dict &info);
    void openReviewPage();

    RatingGuidenView *m_current = nullptr;
    Callback<> m_remove;
    Callback<> m_feedback;
};
