// The me tab's own requests: feedback, kept with its pictures for whoever reads it.
#include "sandbox/core/Feature.h"
#include "sandbox/features/Files.h"

namespace sandbox {
namespace {

QJsonObject saveFeedback(Call &call)
{
    if (call["msg"].trimmed().isEmpty())
        throw Refusal{"请填写您的反馈建议"};
    const QStringList pictures = saveUploads(call);
    call.execute(
        "INSERT INTO feedback (reader, msg, lianxi, phone, pictures) VALUES (:me, :msg, :lianxi, :phone, ?)",
        {pictures.join(',')});
    return {};
}

} // namespace

void addMe(Feature &feature)
{
    feature.install(R"(
        CREATE TABLE feedback (
            id INTEGER PRIMARY KEY,
            reader INTEGER NOT NULL,
            msg TEXT NOT NULL,
            lianxi TEXT NOT NULL DEFAULT '',
            phone TEXT NOT NULL DEFAULT '',
            pictures TEXT NOT NULL DEFAULT ''
        );)");
    feature.api("msg/save", saveFeedback);
}

} // namespace sandbox
