// Sends a written note with "note/save". What the reply changes app-wide (the draft, the lists, the count
// of published notes) happens as the app, so it happens also when the editor has closed before the reply.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Value.h"

#include <QImage>

struct NoteToPublish {
    Dict parameters;
    QList<QImage> images; // Sent as "img[]" parts, in this order.
    bool isEdit = false;
    bool fromPack = false;
    bool removesDraft = false; // Whether this editor may remove the draft (noteDraft::mayKeep).
};

// `published` is told with the reply after the app has done its part, `failed` of any failure (whose
// message the request has shown).
void publishNote(const NoteToPublish &note, Callback<const Value &> published, Callback<> failed);
