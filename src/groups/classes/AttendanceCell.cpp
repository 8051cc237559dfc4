/*
 * Turns a member's check-in entries into one or two marks and draws them beside the picture and
 * name. setInfoDic asks the virtual marksFor for the marks, so the subclass changes only that
 * choice, and rebuilds one small view per mark. layoutSubviews then places those views from the
 * right edge and gives the name what is left.
 */
#include "groups/classes/AttendanceCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

// Takes the hour and minute from characters 11 to 15, so 2024-05-01 07:35:10 gives 07:35; a text
// under 16 characters gives the fallback.
QString timeOf(const Value &entry, const QString &fallback)
{
    const QString when = entry["check_time"].text();
    return when.size() <= 15 ? fallback : when.mid(11, 5);
}

CheckMark lit(const Value &entry, bool morning)
{
    if (entry["is_check"].text() != "1")
        return {morning ? "attMorGray" : "attAfterGray", "——"};
    return {morning ? "attMorLight" : "attAfterLight", timeOf(entry, morning ? "08:00" : "20:00")};
}

} // namespace

QList<CheckMark> checkMarks(const Value &checks)
{
    const List entries = checks.list();
    // A lone entry counts as the morning one whatever its time_type; with two or more, the slots
    // go by type, not by position.
    if (entries.size() < 2)
        return {entries.isEmpty() ? CheckMark{"attMorGray", "——"} : lit(entries.first(), true)};
    const auto slot = [&](const QString &type, bool morning) {
        for (const Value &entry : entries)
            if (entry["time_type"].text() == type && entry["is_check"].text() == "1")
                return lit(entry, morning);
        return CheckMark{morning ? "attMorGray" : "attAfterGray", "——"};
    };
    return {slot("1", true), slot("2", false)};
}

QList<CheckMark> uncheckedMarks(const Value &checks)
{
    if (checks.list().size() < 2)
        return {{"attMorGray", "——"}};
    return {{"attMorGray", "——"}, {"attAfterGray", "——"}};
}

AttendanceCell::AttendanceCell() : ui::View(theme::white)
{
    m_avatar = add<ui::ImageView>({14, 6, 30, 30});
    m_avatar->setCornerRadius(15, true);
    m_name = add<ui::Label>(ui::Rect{}, QString(), ui::font(14), theme::darkText,
                            Qt::AlignLeft | Qt::AlignVCenter);
}

AttendanceCell *AttendanceCell::setInfoDic(const Value &member)
{
    m_avatar->setImageUrl(member["avatar"].text(), "common_morentouxiang");
    m_name->setText(member["name"].text());
    m_marks = marksFor(member["check"]);
    // Rows are reused, so the former member's marks must go before new ones are added.
    for (ui::View *view : m_markViews)
        view->removeFromSuperview();
    m_markViews.clear();
    for (const CheckMark &mark : m_marks) {
        auto *view = add<ui::View>(ui::Rect{});
        view->add<ui::ImageView>({0, 10, 22, 22})->setImage(mark.image);
        view->add<ui::Label>({26, 0, 44, rowHeight}, mark.time, ui::font(12), theme::greyText,
                             Qt::AlignLeft | Qt::AlignVCenter);
        m_markViews << view;
    }
    layoutSubviews();
    return this;
}

void AttendanceCell::layoutSubviews()
{
    const double w = width();
    double right = w - 14;
    // At width 375 two marks start at 291 and 211, and the name gets 201 - 54 = 147.
    for (qsizetype i = m_markViews.size() - 1; i >= 0; --i) {
        m_markViews[i]->setFrame({right - 70, 0, 70, rowHeight});
        right -= 80;
    }
    m_name->setFrame({54, 0, right - 54, rowHeight});
}
