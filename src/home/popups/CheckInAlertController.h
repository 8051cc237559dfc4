// The card that congratulates the reader after a check-in: today's place, the book, the counters, and
// three buttons that share the day's pack.
#pragma once

#include "navigation/BaseController.h"
#include "services/bridges/UMManage.h"

class DimmedCard;

namespace ui {
class Label;
}

// `data` is the check-in reply ("rank", "day_num", "check_count", "book_num") with "book_name" added by
// the pack page. Any tap that no share button takes closes the card.
class CheckInAlertController : public BaseController
{
public:
    explicit CheckInAlertController(const route::CheckInAlert &route = {});

    // The goal line's height, which the card's height grows by: 25, or 45 for a book name that needs
    // more than one line.
    static double goalHeight(const QString &bookName);
    // The part of an avatar's address before its first "@", which the card loads.
    static QString avatarAddress(const QString &avatar);
    // What each share button hands to the share service, with the share link to the pack.
    static PageShare checkInShare(SocialPlatform platform, const Value &data, const QString &avatar,
                                  const QString &link);

    DimmedCard *backdrop() const { return m_backdrop; }

    void shareToWechat() { share(SocialPlatform::WechatChat); }
    void shareToTimeLine() { share(SocialPlatform::WechatTimeline); }
    void shareToSina() { share(SocialPlatform::Weibo); }

protected:
    void viewDidLoad() override;

private:
    void share(SocialPlatform platform);
    void close();

    Value m_data;
    QString m_bagId;
    DimmedCard *m_backdrop = nullptr;
    bool m_closing = false;
};
