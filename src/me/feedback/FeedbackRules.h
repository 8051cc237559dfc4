// What the feedback screen sends about the device, and when it may send.
#pragma once

#include <QString>

namespace feedback {

// The radio technology after its 23-character prefix, or "NOSIM" when there is none.
QString radioPart(const QString &technology);
// "%@_%@" of the system description and the radio part.
QString phoneField(const QString &systemInfo, const QString &technology);
// "提交" after a change of the text: only with a text and a valid address.
bool canSubmit(const QString &text, const QString &address);
// "提交" after a change of the address: with a valid address alone; the text is asked for on the tap.
bool canSubmitAfterAddress(const QString &address);

} // namespace feedback
