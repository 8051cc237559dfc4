// Logging in: by a code sent to a phone, or through a social account, and completing a new profile.
#include "sandbox/core/Feature.h"
#include "sandbox/features/Files.h"
#include "sandbox/features/Readers.h"

#include <QRegularExpression>

namespace sandbox {
namespace {

// No text message ever leaves the sandbox: every code it "sends" is this one.
constexpr char sandboxCode[] = "123456";

const QStringList socialTypes{"qq", "weibo", "weixin"};

// Which social accounts the reader has tied to the account, as the app's settings keep them.
QJsonObject bindings(Call &call, const QString &readerId)
{
    QJsonObject bound{{"qq", "0"}, {"weibo", "0"}, {"wx", "0"}};
    for (const QJsonValue row : call.rows("SELECT type FROM social_accounts WHERE reader = ?", {readerId})) {
        const QString type = row["type"].toString();
        bound[type == "weixin" ? "wx" : type] = "1";
    }
    return bound;
}

QJsonObject sendCode(Call &call)
{
    static const QRegularExpression mobile("^1\\d{10}$");
    if (!mobile.match(call["phone"]).hasMatch())
        throw Refusal{"手机号格式不正确"};
    call.execute("INSERT OR REPLACE INTO phone_codes (phone, code) VALUES (?, ?)",
                 {call["phone"], sandboxCode});
    return {};
}

// A number that no reader has yet becomes a new reader, without a name.
QJsonObject checkCode(Call &call)
{
    const QString sent = call.text("SELECT code FROM phone_codes WHERE phone = ?", {call["phone"]});
    if (sent.isEmpty())
        throw Refusal{"请先获取验证码"};
    if (call["code"] != sent)
        throw Refusal{"验证码错误"};
    call.execute("DELETE FROM phone_codes WHERE phone = ?", {call["phone"]});
    QString reader = call.text("SELECT id FROM readers WHERE phone = ?", {call["phone"]});
    if (reader.isEmpty())
        reader = call.insert("INSERT INTO readers (phone) VALUES (?)", {call["phone"]});
    return loginReply(call, reader);
}

// An account seen for the first time gets a new reader, whose empty name asks the app to complete it.
QJsonObject socialLogin(Call &call)
{
    const QString type = call["type"];
    if (!socialTypes.contains(type) || call["third_id"].isEmpty())
        throw Refusal{"无法识别的第三方账号"};
    if (type == "weixin" && call["union_id"].isEmpty())
        throw Refusal{"缺少 union_id"};
    QString reader = call.text("SELECT reader FROM social_accounts WHERE type = ? AND third_id = ?",
                               {type, call["third_id"]});
    if (reader.isEmpty()) {
        reader = call.insert("INSERT INTO readers DEFAULT VALUES");
        call.execute("INSERT INTO social_accounts (type, third_id, union_id, reader) VALUES (?, ?, ?, ?)",
                     {type, call["third_id"], call["union_id"], reader});
    }
    QJsonObject reply = loginReply(call, reader);
    reply["bind"] = bindings(call, reader);
    return reply;
}

// Ties a social account to the signed-in reader, or with no id unties the reader's account of that type.
// An account that belongs to another reader stays theirs. A removal answers code "2", as the service does.
QJsonObject bindSocial(Call &call)
{
    const QString type = call["type"] == "wx" ? QString("weixin") : call["type"];
    if (!socialTypes.contains(type))
        throw Refusal{"无法识别的第三方账号"};
    if (call["third_id"].isEmpty()) {
        if (type == "weixin")
            throw Refusal{"当前账户为登录账户，不能解绑"};
        call.execute("DELETE FROM social_accounts WHERE type = ? AND reader = :me", {type});
        return {{"code", "2"}, {"msg", "解绑成功"}};
    }
    const QString owner = call.text("SELECT reader FROM social_accounts WHERE type = ? AND third_id = ?",
                                    {type, call["third_id"]});
    if (!owner.isEmpty() && owner != call.me)
        throw Refusal{"该账号已绑定其他用户"};
    call.execute("DELETE FROM social_accounts WHERE type = ? AND reader = :me", {type});
    call.execute("INSERT INTO social_accounts (type, third_id, union_id, reader) VALUES (?, ?, ?, :me)",
                 {type, call["third_id"], call["union_id"]});
    return {};
}

// Changes only the fields that it is given; a picture under "img" becomes the avatar.
QJsonObject saveProfile(Call &call)
{
    const QString name = call["name"].trimmed();
    if (call.request.fields.contains("name") && name.isEmpty())
        throw Refusal{"昵称不能为空"};
    if (call.request.fields.contains("sex") && !QStringList{"", "0", "1", "2"}.contains(call["sex"]))
        throw Refusal{"性别不正确"};
    const std::pair<const char *, const char *> columns[] = {
        {"name", "name"}, {"sex", "sex"},           {"description", "intro"}, {"intro", "intro"},
        {"job", "job"},   {"province", "province"}, {"city", "city"}};
    for (const auto &[field, column] : columns)
        if (call.request.fields.contains(field))
            call.execute(QString("UPDATE readers SET %1 = ? WHERE id = ?").arg(column),
                         {field == QString("name") ? name : call[field], call.me});
    // A part named "user_img" is the profile's cover; any other picture is the avatar.
    const QStringList pictures = saveUploads(call);
    for (qsizetype i = 0; i < pictures.size() && i < call.request.files.size(); ++i) {
        const bool isCover = call.request.files[i].name == "user_img";
        call.execute(QString("UPDATE readers SET %1 = ? WHERE id = ?").arg(isCover ? "user_img" : "avatar"),
                     {pictures[i], call.me});
    }
    return loginReply(call, call.me);
}

} // namespace

void addLogin(Feature &feature)
{
    feature.install(R"(
        CREATE TABLE phone_codes (phone TEXT PRIMARY KEY, code TEXT NOT NULL);
        CREATE TABLE social_accounts (
            type TEXT NOT NULL,
            third_id TEXT NOT NULL,
            union_id TEXT NOT NULL DEFAULT '',
            reader INTEGER NOT NULL REFERENCES readers (id),
            PRIMARY KEY (type, third_id)
        );)");
    feature.api("sign/msg", sendCode, Feature::Access::Anybody);
    feature.api("check/code", checkCode, Feature::Access::Anybody);
    feature.api("third/login", socialLogin, Feature::Access::Anybody);
    feature.api("userinfo/save", saveProfile);
    feature.api("third/bind", bindSocial);
}

} // namespace sandbox
