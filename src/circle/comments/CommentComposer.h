// Opens the writing of a comment or a reply for the comments table and the detail pages.
#pragma once

#include "platform/ui/View.h"

#include <memory>

struct CommentModel;

struct CommentTarget {
    QString type;                          // "note", "com" or "bp", as the composer is made.
    QString forumId;                       // The note, pack or pack comment written under.
    QString receiverId;                    // For a reply under a pack comment that names no reply.
    std::shared_ptr<CommentModel> comment; // The comment answered, if any.
};

// Shows the composer over the screen that holds `from`. What is sent is announced as the composer
// announces it: "CommentAddNotification" {"note_id"} or "comCommentNotification" {"bpc_id"}, the new
// record as the payload.
void showCommentComposer(const CommentTarget &target, const ui::View *from);
