// A class member's row in today's attendance: picture, name and the morning and evening check-ins, lit
// with their times (AttendanceCell) or grey for a member who has not reached the goal
// (AttendanceUncheckCell).
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

// What one indicator shows: its image and its text.
struct CheckMark {
    QString image;
    QString time;
    bool operator==(const CheckMark &) const = default;
};
// The marks of a member who reached the goal: one for fewer than two entries, else morning and evening.
QList<CheckMark> checkMarks(const Value &checks);
// The grey marks of a member who did not.
QList<CheckMark> uncheckedMarks(const Value &checks);

class AttendanceCell : public ui::View
{
public:
    static constexpr double rowHeight = 42;

    AttendanceCell();

    AttendanceCell *setInfoDic(const Value &member);
    const QList<CheckMark> &marks() const { return m_marks; }

protected:
    virtual QList<CheckMark> marksFor(const Value &checks) const { return checkMarks(checks); }
    void layoutSubviews() override;

private:
    ui::ImageView *m_avatar;
    ui::Label *m_name;
    QList<ui::View *> m_markViews;
    QList<CheckMark> m_marks;
};

class AttendanceUncheckCell : public AttendanceCell
{
protected:
    QList<CheckMark> marksFor(const Value &checks) const override { return uncheckedMarks(checks); }
};
