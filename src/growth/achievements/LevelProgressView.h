// The level row of the achievements page: the current and next level's badges, the bar from one
// threshold to the next with the experience riding on it, and how much is still missing.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class LevelProgressView : public ui::View
{
public:
    static constexpr double rowHeight = 83;

    LevelProgressView();

    // Shows the experience and, when it stands below the table's last threshold, the level, the bar and
    // the hint, and writes the level into the login record. Beyond it the rest stays as it was.
    void setExpStr(const QString &experience);

    ui::Label *scoreLabel() const { return m_score; }
    ui::Label *hintLabel() const { return m_hint; }
    ui::ImageView *leftLevelView() const { return m_left; }
    ui::ImageView *rightLevelView() const { return m_right; }
    ui::View *marker() const { return m_line; }
    double progress() const { return m_progress; }

protected:
    void layoutSubviews() override;
    void draw(QPainter &painter) override;

private:
    void placeScore();

    ui::ImageView *m_left;
    ui::ImageView *m_right;
    ui::Label *m_score;
    ui::Label *m_hint;
    ui::View *m_line;
    double m_progress = 0;
};
