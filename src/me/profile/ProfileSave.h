// The one way the profile's editors save a field: "userinfo/save", whose answer replaces the login record.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Value.h"

#include <QImage>

namespace ui {
class ViewController;
}

namespace profile {

enum class Saved {
    Stored,    // Code 1, and the answer became the login record.
    NotStored, // Code 1, but the answer could not be stored.
    OtherCode, // Another code that counts as an answer, such as "302".
    Failed,    // Refused or no answer: the request facade has said why.
};

// Posts the fields, and the picture under `imageKey` when there is one. What the answer stores is stored
// by the app, whoever is left to hear of it.
void save(const Dict &fields, Callback<Saved> done, const QImage &image = {},
          const QString &imageKey = "img");

// What a one-field editor does on 保存: saves the fields under a busy mark and closes once the server has
// taken them, saying 保存成功 when they are stored and 保存失败 when they did not arrive.
void saveAndClose(ui::ViewController *editor, const Dict &fields);

// Spaces and tabs off both ends, as the name and job editors send them.
QString trimmedField(const QString &text);

} // namespace profile
