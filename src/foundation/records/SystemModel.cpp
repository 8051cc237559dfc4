/*
 * Reads a message from JSON and styles and measures it for its cell. Two styles exist side by
 * side: emojisWithString() replaces emoji tokens, while content_mustr() sets a paragraph followed
 * by its link, and the heights are measured on the latter.
 */
#include "foundation/records/SystemModel.h"

#include "foundation/emoji/EmojiManage.h"
#include "foundation/text/TextStyles.h"

SystemModel SystemModel::from(const Value &json)
{
    using R = SystemModel;
    // Both "notify_user_id" and "uid" fill the same member. Fields are filled in table order, so
    // "uid" wins when a message carries both.
    return record::read<R>(json, {
                                     {"id", &R::note_id},
                                     {"type", &R::type},
                                     {"href", &R::href},
                                     {"ext", &R::ext},
                                     {"content", &R::content},
                                     {"name", &R::name},
                                     {"avatar", &R::avatar},
                                     {"sex", &R::sex},
                                     {"level", &R::level},
                                     {"notify_user_id", &R::notify_user_id},
                                     {"uid", &R::notify_user_id},
                                     {"right", &R::right},
                                     {"create_time", &R::create_time},
                                     {"source", &R::source},
                                     {"sid", &R::sid},
                                 });
}

ui::StyledText SystemModel::emojisWithString(const QString &text)
{
    return EmojiManage::emojisWithString(text, 13, ui::rgb(0x646464), 5, 16);
}

ui::StyledText SystemModel::content_mustr() const
{
    return paragraphText(content, 14, ui::rgb(0x323232), 5).append(href, {.color = theme::green});
}

double SystemModel::contentHeight() const
{
    // The key joins both texts because the measured text holds both; with content alone, a changed
    // link would keep the old height.
    return m_contentHeight.get(content + href,
                               [this] { return content_mustr().size(ui::screenWidth - 28).height(); });
}

double SystemModel::cellHeight() const
{
    // A picture takes 200 / 375 of the screen width plus 15, so on a screen 375 wide it adds 215.
    return contentHeight() + 85 + (hasPicture() ? ui::screenWidth * 200 / 375 + 15 : 0);
}
