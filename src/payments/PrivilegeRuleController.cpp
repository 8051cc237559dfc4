/*
 * Builds a page with the invitation rules, a link to copy and a progress line, then asks the
 * backend again and again whether the user has unlocked. Each answer passes through show(), which
 * updates the count and calls unlocked() on success. Two flags steer this: m_asking keeps requests
 * from overlapping, and m_unlocked ends the polling and keeps the announcement to one.
 */
#include "payments/PrivilegeRuleController.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/Messages.h"
#include "payments/PaymentRequests.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/Clipboard.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "services/session/SaveInfo.h"

namespace {

const QStringList rules{
    "把邀请链接发给好友，好友通过链接注册即算邀请成功。",
    "邀请满 3 位好友，即可永久解锁全部共读书单。",
    "解锁后书单会自动刷新，无需重新打开。",
    "同一位好友只计算一次。",
};

} // namespace

PrivilegeRuleController::PrivilegeRuleController()
{
    setTitle("解锁规则");
}

void PrivilegeRuleController::viewDidLoad()
{
    setBackgroundColor(theme::white);
    m_badge = add<ui::ImageView>({(width() - 80) / 2, 28, 80, 80}, "privilege_locked");
    add<ui::Label>({0, 122, width(), 26}, "邀请好友，解锁更多书单", ui::boldFont(18), theme::darkText,
                   Qt::AlignCenter);
    // Starts empty, and poll()'s failure handler relies on that: empty text means that no count
    // has arrived yet.
    m_progress =
        add<ui::Label>({0, 152, width(), 20}, QString(), ui::font(14), theme::greyText, Qt::AlignCenter);

    double top = 190;
    add<ui::Label>({20, top, width() - 40, 22}, "活动规则", ui::boldFont(15));
    top += 30;
    // Each rule is placed below the measured height of the one before. The first sits at 220; if
    // its text is 20 high it ends at 240, and the next starts at 250.
    for (int index = 0; index < rules.size(); ++index) {
        auto *number = add<ui::Label>({20, top + 1, 18, 18}, QString::number(index + 1), ui::font(11),
                                      theme::white, Qt::AlignCenter);
        number->setBackgroundColor(theme::green);
        number->setCornerRadius(9);
        auto *text = add<ui::Label>({46, top, width() - 66, 20}, rules[index], ui::font(14), theme::greyText);
        text->setNumberOfLines(0);
        text->setHeight(text->sizeThatFits(width() - 66).height());
        top = text->bottom() + 10;
    }

    auto *box = add<ui::View>({20, top + 10, width() - 40, 88}, theme::background);
    box->setCornerRadius(6);
    box->add<ui::Label>({12, 10, box->width() - 24, 18}, "你的邀请链接", ui::font(13), theme::lightText);
    const QString link = SaveInfo::getHost() + "/invite/accept?reader=" + SaveInfo::getLoginID();
    m_link = box->add<ui::Label>({12, 30, box->width() - 24, 18}, link, ui::font(12), theme::darkText);
    auto *copy =
        box->add<ui::Button>({(box->width() - 120) / 2, 54, 120, 28}, "复制链接", ui::font(14), theme::white);
    copy->setBackgroundColor(theme::green);
    copy->setCornerRadius(14);
    // The link is captured by value because the local string is gone by the time of a tap.
    copy->onTap({this, [link] {
                     clipboard::setText(link);
                     hud::show("链接已复制");
                 }});

    // Asks once right away, so the first count does not depend on the timer.
    poll();
    m_poll.startRepeating(pollSeconds, {this, &PrivilegeRuleController::poll});
}

void PrivilegeRuleController::poll()
{
    // A tick that finds a request still open is skipped. If a reply takes 7 s, the ticks at 3 s
    // and 6 s do nothing and the one at 9 s asks again.
    if (m_asking || m_unlocked)
        return;
    // Both callbacks below must clear this flag; a path that left it set would silence every later
    // poll.
    m_asking = true;
    payments::loadLockState({this, &PrivilegeRuleController::show},
                            {this, [this](const RequestFailure &) {
                                 m_asking = false;
                                 // Until a later poll brings the count, the line says why it is missing.
                                 if (m_progress->text().isEmpty())
                                     m_progress->setText("邀请进度暂时无法获取");
                             }});
}

void PrivilegeRuleController::show(const Value &reply)
{
    m_asking = false;
    const Value data = reply["data"];
    // A reply without a count leaves the line as it was. With "invited" 1 and "needed" 3 it reads
    // 1 / 3. This comes before the success check, so the reply that unlocks also updates the
    // count.
    if (data.has("invited"))
        m_progress->setText(
            QString("已邀请 %1 / %2 位好友").arg(data["invited"].text(), data["needed"].text()));
    if (isSuccess(reply))
        unlocked();
}

void PrivilegeRuleController::unlocked()
{
    if (m_unlocked)
        return;
    // Set before the notification goes out, so that anything that leads back here finds the work
    // done.
    m_unlocked = true;
    m_poll.stop();
    m_badge->setImage("privilege_unlocked");
    NotificationCenter::post(notice::UnlockNotification);
    ui::showAlert("解锁成功", "全部共读书单已为你打开，快去看看吧", {{"好的", {}}});
}
