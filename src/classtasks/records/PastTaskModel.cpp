/*
 * Reads a task record and derives what its rows show. The content is styled and measured for a row
 * while the record is read, the header's height is measured at each call, and the dates are cut to
 * month and day on demand.
 */
#include "classtasks/records/PastTaskModel.h"

#include "foundation/records/Record.h"
#include "platform/ui/Geometry.h"

#include <QDateTime>

namespace {

// Added even to an empty text, so such a task is 60 high, the same as a record whose text was
// never set.
constexpr double blockMargins = 60;

double textHeight(const ui::StyledText &text, double width)
{
    return text.isEmpty() ? 0 : text.size(width).height();
}

} // namespace

PastTaskModel PastTaskModel::from(const Value &json)
{
    return record::read<PastTaskModel>(json, {{"id", &PastTaskModel::task_id},
                                              {"pack_id", &PastTaskModel::pack_id},
                                              {"plan_id", &PastTaskModel::plan_id},
                                              {"book_id", &PastTaskModel::book_id},
                                              {"book_title", &PastTaskModel::book_title},
                                              {"task_content", &PastTaskModel::setTask_content},
                                              {"start_time", &PastTaskModel::start_time},
                                              {"end_time", &PastTaskModel::end_time},
                                              {"today_task_count", &PastTaskModel::today_task_count},
                                              {"create_time", &PastTaskModel::create_time},
                                              {"is_tijiao", &PastTaskModel::is_tijiao}});
}

QString PastTaskModel::shortDate(const QString &time)
{
    // "2024-05-02 08-30-00" gives "05.02"; a time written with colons does not match the pattern
    // and gives an empty text.
    const QDateTime moment = QDateTime::fromString(time, timePattern);
    return moment.isValid() ? moment.toString("MM.dd") : QString();
}

void PastTaskModel::setTask_content(const QString &content)
{
    m_content = content;
    m_contentText = ui::StyledText(content, {.font = ui::font(16), .color = ui::rgb(0x666666)});
    // Set before the measuring below, since the spacing is part of the height.
    m_contentText.setLineSpacing(5);
    m_height = textHeight(m_contentText, ui::screenWidth - 28) + blockMargins;
}

double PastTaskModel::task_newHeight() const
{
    // On a screen 375 wide the text wraps at 319 here, against 347 in the row, so it can need more
    // lines.
    return textHeight(m_contentText, ui::screenWidth - 56) + blockMargins;
}

QString PastTaskModel::periodText() const
{
    // A date that does not read leaves its side empty, as in "05.02-日作业".
    return shortDate(start_time) + "-" + shortDate(end_time) + "日作业";
}
