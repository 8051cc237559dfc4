/*
 * Turns raw values of the live room, such as times, status codes, counts and channel text, into
 * display text, enum values or parsed frames. The functions keep no state, and those that depend
 * on the current time take it as a parameter. Input that cannot be read mostly yields nullopt, so
 * callers must check before use. Frames go through parseFrame first, and isLikeEvent then sorts
 * their items.
 */
#include "live/LiveRules.h"

#include "foundation/records/Record.h"
#include "platform/system/Addresses.h"
#include "platform/ui/theme.h"

#include <algorithm>
#include <cmath>

namespace live {

std::optional<QString> countdownText(double interval)
{
    // Written as a negation so that NaN is turned away too.
    if (!(interval >= 1))
        return std::nullopt;
    const qint64 days = qint64(std::floor(interval / 86400));
    const qint64 allHours = qint64(std::floor(interval / 3600));
    const qint64 allMinutes = qint64(std::floor(interval / 60));
    // Each unit is the total less what the larger unit holds: 90061 seconds are 1 day, 25 - 24 = 1
    // hour and 1501 - 1500 = 1 minute.
    const qint64 hours = allHours - 24 * days;
    const qint64 minutes = allMinutes - 60 * allHours;
    if (days > 0)
        return QString("距离直播开始：%1天%2小时%3分钟").arg(days).arg(hours).arg(minutes);
    if (hours > 0)
        return QString("距离直播开始：%1小时%2分钟").arg(hours).arg(minutes);
    if (minutes > 0)
        return QString("距离直播开始：%1分钟").arg(minutes);
    return QString("直播马上开始");
}

std::optional<QString> countdownText(const QString &startTime, const QDateTime &now)
{
    const QDateTime start = QDateTime::fromString(startTime, "yyyy-MM-dd HH:mm:ss");
    if (!start.isValid())
        return std::nullopt;
    // Milliseconds keep the fraction, so 0.9 seconds ahead gives nothing, as does a start already
    // past.
    return countdownText(double(now.msecsTo(start)) / 1000);
}

Phase phaseFor(int status, bool isPush)
{
    // 29 and below is Prepare, 30 to 49 is Live.
    if (status <= 29)
        return Phase::Prepare;
    if (status <= 49)
        return Phase::Live;
    return isPush ? Phase::Ended : Phase::Replay;
}

QString filterDiggNums(const QString &count)
{
    // Text that is not a number reads as 0 and so comes back unchanged.
    const qint64 value = count.toLongLong();
    if (value < 100000)
        return count;
    // Rounds down to a full 100000 and stops at five: 250000 gives "20w+", 900000 gives "50w+".
    return QString("%1w+").arg(std::min<qint64>(value / 100000, 5) * 10);
}

QString joinNumsText(const QString &count)
{
    return QString("参与人数：\n%1人").arg(count);
}

ui::StyledText settingJoinNumsString(const QString &text)
{
    // Offset 5 is the line break after the five characters of the label in joinNumsText; for "123"
    // the text has 10 characters, so 4 are coloured and the last stays white.
    const QFont font = ui::font(12);
    ui::StyledText styled(text, {.font = font, .color = theme::white});
    // From the line break up to the one before the last: the number.
    if (text.size() > 6)
        styled.setStyle(5, int(text.size()) - 6, {.color = ui::rgb(0xF8F706)});
    return styled;
}

std::optional<PlayerError> playerError(int code)
{
    switch (code) {
    case 402:
        return PlayerError{"未授权"};
    case 501:
        return PlayerError{"未知错误"};
    case 502:
        return PlayerError{"无输入文件", true};
    case 503:
        return PlayerError{"无显示窗口", true};
    case 504:
        return PlayerError{"无法打开", true};
    case 505:
        return PlayerError{"不支持的视频编码格式", true};
    case 506:
        return PlayerError{"内存不足"};
    case 507:
        return PlayerError{"网络超时"};
    default:
        if (code > 507)
            return PlayerError{"未知错误"};
        return std::nullopt;
    }
}

QString clockText(double seconds)
{
    // Negative time shows as zero. Hours do not wrap: 3725.9 gives "01:02:05", 360000 gives
    // "100:00:00".
    const double s = std::floor(std::max(0.0, seconds));
    return QString("%1:%2:%3")
        .arg(qint64(s / 3600), 2, 10, QChar('0'))
        .arg(qint64(s / 60) % 60, 2, 10, QChar('0'))
        .arg(qint64(s) % 60, 2, 10, QChar('0'));
}

bool isTooSoon(const std::optional<QDateTime> &last, const QDateTime &now, qint64 frequency)
{
    // Without an earlier answer nothing is too soon, and a gap of exactly the frequency passes.
    return last && last->secsTo(now) < frequency;
}

bool isChannelAddress(const QUrl &url)
{
    if ((url.scheme() != "ws" && url.scheme() != "wss") || url.host().isEmpty())
        return false;
    // The host check is made on a copy with the matching web scheme, ws as http and wss as https.
    QUrl asWeb = url;
    asWeb.setScheme(url.scheme() == "ws" ? "http" : "https");
    return addresses::isOwn(asWeb);
}

bool isMediaAddress(const QString &address)
{
    return addresses::isHttp(QUrl(address));
}

std::optional<qint64> numberOf(const Value &value)
{
    bool isNumber = value.type() == Value::Type::Integer || value.type() == Value::Type::Number;
    if (value.isText()) {
        const QString text = value.text().trimmed();
        const qsizetype digits = text.startsWith('-') || text.startsWith('+') ? 1 : 0;
        // The size test rejects empty text and a lone sign, which all_of would accept as an empty
        // range. "+5" passes, "1.5" as text does not.
        isNumber = text.size() > digits && std::all_of(text.begin() + digits, text.end(),
                                                       [](QChar each) { return each >= '0' && each <= '9'; });
    }
    if (!isNumber)
        return std::nullopt;
    return record::Reader<qint64>::read(value);
}

std::optional<Frame> parseFrame(const QString &text)
{
    const std::optional<Value> json = Value::fromJson(text.toUtf8());
    if (!json || !json->isDict())
        return std::nullopt;
    Frame frame;
    // A missing or unreadable type becomes 0 and does not reject the frame.
    frame.type = int(numberOf((*json)["type"]).value_or(0));
    const Value join = (*json)["join_nums"];
    if (join.type() == Value::Type::Integer || join.type() == Value::Type::Number || join.isText())
        frame.joinNums = join.text();
    for (const Value &item : (*json)["messages"].list())
        if (item.isDict())
            frame.items.append(item);
    return frame;
}

bool isLikeEvent(const Value &item)
{
    // When msg_type is present it alone decides, even if unreadable; digg_count counts only
    // without it.
    if (item.has("msg_type"))
        return numberOf(item["msg_type"]) == 10;
    return numberOf(item["digg_count"]).value_or(0) != 0;
}

} // namespace live
