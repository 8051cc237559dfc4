/*
 * Works out the device description sent with feedback and whether the two inputs allow sending.
 */
#include "me/feedback/FeedbackRules.h"

#include "foundation/text/Validators.h"

namespace feedback {

QString radioPart(const QString &technology)
{
    constexpr qsizetype prefix = 23;
    // Exactly 23 characters still give "NOSIM"; with 24, the last one alone is returned.
    return technology.size() < prefix + 1 ? QString("NOSIM") : technology.mid(prefix);
}

QString phoneField(const QString &systemInfo, const QString &technology)
{
    return systemInfo + "_" + radioPart(technology);
}

bool canSubmit(const QString &text, const QString &address)
{
    return !text.isEmpty() && isValidateEmail(address);
}

bool canSubmitAfterAddress(const QString &address)
{
    return isValidateEmail(address);
}

} // namespace feedback
