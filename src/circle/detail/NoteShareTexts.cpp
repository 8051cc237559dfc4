/*
 * Starts from the note's own title and text and then adjusts them by platform number. Platform 0
 * gets a recommendation sentence as its content, 1, 2 and 5 get a title made from the author's
 * name when the note has none, and 2 also loses its content; other numbers send the note's text
 * unchanged.
 */
#include "circle/detail/NoteShareTexts.h"

#include "foundation/records/QuestionModel.h"
#include "foundation/text/Format.h"
#include "platform/ui/Images.h"

PageShare noteShare(int platform, const QuestionModel &note, const QString &link)
{
    const QString author = note.user_data.name();
    PageShare share{.url = link, .title = note.title, .content = note.content, .type = SharedItem::Note};
    // The first picture goes before the author's avatar; with neither, no image address is set.
    if (!note.img.isEmpty())
        share.imageUrl = note.img.first()["small"].text();
    else if (!note.user_data.avatar.isEmpty())
        share.imageUrl = note.user_data.avatar;
    const QString ownTitle = formatText("%@的随笔", author);
    switch (platform) {
    case 0:
        share.content = note.title.isEmpty()
                            ? formatText("推荐%@的共读随笔，来自@Tavro共读。", author)
                            : formatText("推荐%@的共读随笔《%@》，来自@Tavro共读。", author, note.title);
        break;
    case 1:
    case 5:
        if (share.title.isEmpty())
            share.title = ownTitle;
        break;
    case 2:
        if (share.title.isEmpty())
            share.title = ownTitle;
        share.content.clear();
        break;
    default:
        break;
    }
    return share;
}
