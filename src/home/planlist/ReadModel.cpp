/*
 * Turns raw reading counts into texts for display, with "0" in place of an empty day, book, time
 * or note count, and sets the plan and book list counts into headings.
 */
#include "home/planlist/ReadModel.h"

#include "foundation/text/Format.h"
#include "foundation/text/TextStyles.h"

namespace {

QString orZero(const QString &text)
{
    return text.isEmpty() ? QString("0") : text;
}

} // namespace

QString ReadModel::dayNum() const
{
    return orZero(day_num);
}

QString ReadModel::bookNum() const
{
    return orZero(book_num);
}

QString ReadModel::timeLengthText() const
{
    return orZero(time_length);
}

QString ReadModel::noteLengthText() const
{
    return orZero(note_length);
}

QString ReadModel::planCountText() const
{
    // Only an absent count becomes "0"; one that is present but empty stays empty.
    return plan_count.value_or("0");
}

ui::StyledText ReadModel::planCount() const
{
    return readVCHeaderItemAttributedString(formatText("我的计划（%@）", planCountText()));
}

ui::StyledText ReadModel::booklistCount() const
{
    return readVCHeaderItemAttributedString(formatText("我的书单（%@）", book_list_count));
}
