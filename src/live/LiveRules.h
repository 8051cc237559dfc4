// The live room's rules with branches, apart from its screen: the count-down, the status, the like count,
// the player's errors, the channel's frames and which addresses the room may use.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/StyledText.h"

#include <QUrl>

#include <optional>

namespace live {

// "距离直播开始：…" for a start this many seconds ahead; nothing below one second.
std::optional<QString> countdownText(double seconds);
// The same for a start time as "yyyy-MM-dd HH:mm:ss" in the local zone; nothing when it does not parse.
std::optional<QString> countdownText(const QString &startTime, const QDateTime &now);

enum class Phase { Prepare, Live, Replay, Ended };
// A status of 50 or more is the recording on the first load, and the end once a push brings it.
Phase phaseFor(int status, bool isPush);

// "10w+" … "50w+" for counts from 100000 on, else the count as it stands.
QString filterDiggNums(const QString &count);
// "参与人数：\n%@人" with the count.
QString joinNumsText(const QString &count);
// White, with the line break and the number yellow.
ui::StyledText settingJoinNumsString(const QString &text);

struct PlayerError {
    QString message;
    bool hidesSpinner = false;
};
// What an error of the player says; nothing for the codes that say nothing.
std::optional<PlayerError> playerError(int code);
// "00:00:00" of whole seconds.
QString clockText(double seconds);

// Whether a like or comment this many whole seconds after the last answer is refused.
bool isTooSoon(const std::optional<QDateTime> &last, const QDateTime &now, qint64 frequency);

// ws: or wss: on one of the service's own hosts.
bool isChannelAddress(const QUrl &url);
// http(s) with a host: what a stream or picture address of a push must be.
bool isMediaAddress(const QString &address);

// A count or a kind of a frame or a record, sent as a JSON number or as decimal text, as the replies over
// HTTP may send it; nothing for any other value.
std::optional<qint64> numberOf(const Value &value);

// One frame of the channel, read by the type of each key: anything else reads as nothing.
struct Frame {
    int type = 0;
    std::optional<QString> joinNums;
    QList<Value> items; // The dictionaries of "messages".
};
std::optional<Frame> parseFrame(const QString &text);
// A like event rather than a comment.
bool isLikeEvent(const Value &item);

} // namespace live
