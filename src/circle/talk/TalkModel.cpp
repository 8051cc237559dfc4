/*
 * Reads a line from the reply and derives its styled text and size from the content.
 */
#include "circle/talk/TalkModel.h"

#include "foundation/emoji/EmojiManage.h"

TalkModel TalkModel::from(const Value &line)
{
    TalkModel model;
    model.content = line["content"].text();
    model.user_id = line["user_id"].text();
    return model;
}

const ui::StyledText &TalkModel::contentmuStr() const
{
    return m_text.get(content,
                      [this] { return EmojiManage::emojisWithString(content, 15, ui::rgb(0x666666), 5); });
}

QSizeF TalkModel::measured() const
{
    // Wraps at textWidth, 240 points, so labelHei() grows with each further row.
    return m_size.get(content, [this] { return contentmuStr().size(textWidth); });
}
