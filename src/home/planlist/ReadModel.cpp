#include "home/planlist/ReadModel.h"

#include "foundation/text/Format.h"
#include "foundation/text/TextStyles.h"
#include "foundation/text/Validators.h"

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

ui::StyledText ReadModel::settingAttributedStringFont(const QString &text)
{
    ui::StyledText styled(text, {.font = ui::font(20)});
    if (isOnlyNumber(text))
        return styled;
    for (int i = 0; i < text.size(); ++i)
        if (!text[i].isDigit())
            styled.setStyle(i, 1, {.font = ui::font(13)});
    return styled;
}
