#include "circle/comments/CommentComposer.h"

#include "circle/composer/EmojiInputView.h"
#include "foundation/records/CommentModel.h"
#include "platform/ui/Window.h"

void showCommentComposer(const CommentTarget &target, const ui::View *)
{
    if (target.forumId.isEmpty())
        return;
    ui::View *host = &ui::keyWindow();
    // One composer for each thing written under, which keeps an unsent text until it is shown again.
    EmojiInputView *composer = nullptr;
    for (ui::View *each : host->subviews())
        if (auto *made = dynamic_cast<EmojiInputView *>(each);
            made && made->inputType() == target.type && made->forumId() == target.forumId)
            composer = made;
    if (!composer) {
        composer = EmojiInputView::make(host, target.type);
        composer->setForum_id(target.forumId);
    }
    composer->setUser_id(target.receiverId);
    composer->setModel(target.comment);
    composer->showInView(host);
}
