/*
 * Reads a user from JSON and supplies what is shown of them. The name and the intro are stored raw
 * and pass through name() and intro(), which put a prompt in place of an empty text; name() also
 * masks a phone number. The picture lookups give an empty result when nothing fits, so callers
 * have to handle that.
 */
#include "foundation/records/UserModel.h"

#include "foundation/text/Format.h"
#include "foundation/text/Validators.h"
#include "platform/ui/Images.h"

namespace {

// Hides the middle four digits of a phone number inside a name: "Tom13812345678" gives the digits
// "13812345678" at index 3, so four characters from index 6 are replaced, giving "Tom138****5678".
QString maskedPhoneNumber(QString name)
{
    QString digits = name;
    digits.removeIf([](QChar each) { return each < '0' || each > '9'; });
    // The digits must stand in one unbroken run to be found. An empty text would be found at 0,
    // hence the separate -1 for a name without digits.
    const qsizetype start = digits.isEmpty() ? -1 : name.indexOf(digits);
    if (start >= 0 && isPhoneNumber(digits))
        name.replace(start + 3, 4, "****");
    return name;
}

} // namespace

UserModel UserModel::from(const Value &json)
{
    using R = UserModel;
    // "name" and "intro" fill the raw members, since name() and intro() are methods.
    return record::read<R>(json, {
                                     {"user_id", &R::user_id},
                                     {"author_id", &R::author_id},
                                     {"avatar", &R::avatar},
                                     {"name", &R::rawName},
                                     {"intro", &R::rawIntro},
                                     {"sex", &R::sex},
                                     {"job", &R::job},
                                     {"is_unlock", &R::is_unlock},
                                     {"level", &R::level},
                                     {"exp", &R::exp},
                                     {"wechat_id", &R::wechat_id},
                                     {"badge_id", &R::badge_id},
                                     {"user_img", &R::user_img},
                                     {"fans_count", &R::fans_count},
                                     {"follow_count", &R::follow_count},
                                     {"note_count", &R::note_count},
                                     {"booklist_count", &R::booklist_count},
                                     {"plan_count", &R::plan_count},
                                     {"yuE", &R::yuE},
                                 });
}

QString UserModel::name() const
{
    return rawName.isEmpty() ? "还没有填写姓名哦" : maskedPhoneNumber(rawName);
}

QString UserModel::intro() const
{
    return rawIntro.isEmpty() ? "还没有填写签名哦" : rawIntro;
}

QString UserModel::sexImgName() const
{
    // Any value other than "1" or "2", an empty one included, gives no picture.
    if (sex == "1")
        return "common_boy";
    return sex == "2" ? "common_girl" : QString();
}

QString UserModel::levelImgName() const
{
    const QString badge = formatText("common_level_%@", level);
    // The level comes from the server, so a badge is named only if the app has an image for it.
    return ui::hasImage(badge) ? badge : QString();
}

QByteArray UserModel::medalData(const List &medals) const
{
    // Without this check, an empty badge_id would match a medal whose "id" is missing, as that
    // reads as empty too.
    if (badge_id.isEmpty())
        return {};
    for (const Value &medal : medals)
        if (medal["id"].text() == badge_id)
            return medal["simg_data"].bytes();
    // The badge is not among the given medals.
    return {};
}
