/*
 * Turns a comment into one styled line and its height, each worked out at the first request and
 * then kept. Neither is reset, so the names and the text must be final before the first read. The
 * answer's block adds and subtracts the kept height, which therefore has to stay the same for as
 * long as the comment is shown.
 */
#include "classtasks/records/TaskCommentModel.h"

#include "foundation/emoji/EmojiManage.h"
#include "foundation/records/Record.h"
#include "platform/ui/Geometry.h"

namespace {

constexpr double spacing = 5;
constexpr QColor nameColor = ui::rgb(0x17C052);
constexpr QColor textColor = ui::rgb(0x333333);

} // namespace

ui::StyledText lineSpacedText(const QString &text, const QFont &font, const QColor &color)
{
    ui::StyledText styled(text, {.font = font, .color = color});
    styled.setLineSpacing(spacing);
    return styled;
}

TaskCommentModel TaskCommentModel::from(const Value &json)
{
    return record::read<TaskCommentModel>(json, {{"id", &TaskCommentModel::com_id},
                                                 {"tres_id", &TaskCommentModel::tres_id},
                                                 {"pid", &TaskCommentModel::pid},
                                                 {"send_user", &TaskCommentModel::send_user},
                                                 {"receive_user", &TaskCommentModel::receive_user},
                                                 {"com_content", &TaskCommentModel::com_content},
                                                 {"send_name", &TaskCommentModel::send_name},
                                                 {"receive_name", &TaskCommentModel::receive_name},
                                                 {"create_time", &TaskCommentModel::create_time}});
}

const ui::StyledText &TaskCommentModel::content_mustr() const
{
    if (!m_line) {
        ui::StyledText line = lineSpacedText(send_name, ui::boldFont(14), nameColor);
        // The receiver's name alone decides whether the line is a reply; pid plays no part.
        if (isReply()) {
            line.append(lineSpacedText("回复", ui::font(14), textColor));
            line.append(lineSpacedText(receive_name, ui::boldFont(14), nameColor));
        }
        // The colon is joined to the text before the emoji conversion, so both come out in one
        // style.
        line.append(EmojiManage::emojisWithString("：" + com_content, 14, textColor, spacing, 13));
        // Applied again after joining, so that one spacing covers the whole line.
        line.setLineSpacing(spacing);
        m_line = line;
    }
    return *m_line;
}

double TaskCommentModel::content_Height() const
{
    // Zero means "not measured". The 10 added keeps a measured height above zero, even for an
    // empty line; text 18 high gives 28.
    if (m_height == 0)
        m_height = content_mustr().size(ui::screenWidth - lineInset).height() + 10;
    return m_height;
}
