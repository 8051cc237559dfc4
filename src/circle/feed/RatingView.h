// The row that a list of notes can show among them to ask whether the reader likes the app.
#pragma once

#include "platform/core/Callback.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
class ScrollView;
} // namespace ui

// Two pages: the question with "喜欢" and "不感兴趣", then a plea that leads to the store's reviews or to
// the feedback screen. Either second answer reports the rating and posts RatingNotification.
class RatingView : public ui::View
{
public:
    static constexpr double height = 150;

    RatingView();

    // Told with 1 after the first answer.
    Callback<int> onClickTimes;

    void firstAnswer(bool likes);
    void secondAnswer();

    // The store's page of the app's reviews.
    static QString reviewAddress();
    // Tells the service that the reader was asked; every list then stops waiting to tell it.
    static void reportScore();

private:
    ui::ScrollView *m_pages;
    ui::Label *m_plea;
    ui::Button *m_pleaButton;
    bool m_likes = false;
};
