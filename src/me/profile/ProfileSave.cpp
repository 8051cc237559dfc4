/*
 * Posts profile fields and turns the outcome into one Saved value for the caller. The reply is
 * judged by isSuccess first and only then offered to the login record, so an answer with another
 * code never replaces it. saveAndClose builds on save and adds the busy mark, the messages and the
 * closing.
 */
#include "me/profile/ProfileSave.h"

#include "foundation/widgets/Messages.h"
#include "platform/core/Environment.h"
#include "platform/ui/ViewController.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

namespace profile {

void save(const Dict &fields, Callback<Saved> done, const QImage &image, const QString &imageKey)
{
    const auto stored = [done](const Value &reply) {
        if (!isSuccess(reply))
            return done(Saved::OtherCode);
        done(SaveInfo::saveUserInfoWithResponse(reply) ? Saved::Stored : Saved::NotStored);
    };
    const auto failed = [done](const RequestFailure &) { done(Saved::Failed); };
    if (image.isNull())
        NetWorkTools::postRequest("userinfo/save", fields, {app(), stored}, {app(), failed});
    else
        NetWorkTools::uploadImages("userinfo/save", fields, {image}, imageKey, {app(), stored},
                                   {app(), failed});
}

void saveAndClose(ui::ViewController *editor, const Dict &fields)
{
    hud::showBusy("保存中", editor);
    save(fields, {editor, [editor](Saved saved) {
                      hud::hideBusy(editor);
                      if (saved == Saved::Failed)
                          return hud::show("保存失败");
                      // Another code leaves the editor open without a message; an answer that
                      // could not be stored closes it, also without one.
                      if (saved == Saved::OtherCode)
                          return;
                      if (saved == Saved::Stored)
                          hud::show("保存成功");
                      editor->dismiss();
                  }});
}

QString trimmedField(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto isBlank = [](QChar character) { return character == ' ' || character == '\t'; };
    // Each loop stops at the other's index, so a text of blanks alone ends with start equal to end
    // and gives an empty string.
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

} // namespace profile
