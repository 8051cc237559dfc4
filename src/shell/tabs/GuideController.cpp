/*
 * Shows a veil with one picture at a time and stores in the user defaults that it was shown.
 * viewDidLoad() places the first picture for the kind, and tapHandle() then either swaps it or
 * removes the controller. The stored key is built from the kind and the app version, so a new
 * version shows the marks again.
 */
#include "shell/tabs/GuideController.h"

#include "platform/core/Environment.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"

namespace {

QString keyStem(GuideController::Kind kind)
{
    using enum route::CoachMarks::Kind;
    switch (kind) {
    case Home:
        return "guide_main_";
    case Circle:
        return "guide_session_";
    case Discover:
        return "guide_discover_";
    case Me:
        return "guide_mine_";
    case BookList:
        return "guide_shudandetail_";
    }
    return {};
}

void remember(GuideController::Kind kind)
{
    UserDefaults::set(GuideController::shownKey(kind), "1");
    UserDefaults::synchronize();
}

} // namespace

GuideController::GuideController(const route::CoachMarks &route) : m_kind(route.kind)
{
    setNavigationBarHidden(true);
}

QString GuideController::shownKey(Kind kind)
{
    const QString stem = keyStem(kind);
    // For Circle in version "3.2" the key is "guide_session_3.2". An unknown kind gives an empty
    // key, not the bare version.
    return stem.isEmpty() ? QString() : stem + app()->deployment().appVersion;
}

// A picture keeps its own size; `frame` gives its place, with a negative right or bottom measured from
// that edge of the screen.
void GuideController::addPicture(const QString &name, const QRectF &frame)
{
    const QSizeF size = name.isEmpty() ? QSizeF() : ui::imageSize(name);
    // On a screen 375 wide, a left of -15 and a picture 100 wide give 375 - 15 - 100 = 260, which
    // leaves 15 free at the right edge. Zero counts as measured from the left.
    const double left = frame.left() >= 0 ? frame.left() : width() + frame.left() - size.width();
    const double top = frame.top() >= 0 ? frame.top() : height() + frame.top() - size.height();
    auto *picture = add<ui::ImageView>({left, top, size.width(), size.height()}, name);
    picture->setObjectName(name);
}

void GuideController::viewDidLoad()
{
    setBackgroundColor(ui::rgb(0x000000, 0.7));
    using enum route::CoachMarks::Kind;
    switch (m_kind) {
    case Home:
        addPicture({}, {-10, 28, 0, 0});
        break;
    case Circle:
        addPicture("guide_writeNote", {-15, -65, 0, 0});
        break;
    case Discover:
        addPicture("guide_scan", width() >= 414 ? QRectF(-3.5, 8, 0, 0) : QRectF(-2, 12, 0, 0));
        break;
    case Me:
        addPicture({}, {8, 291, 0, 0});
        break;
    case BookList:
        addPicture("guide_shudandetail", {-25, 60, 0, 0});
        break;
    }
    // Home is left out because it is remembered at the closing tap; the other kinds count as shown
    // once loaded.
    if (m_kind != Home)
        remember(m_kind);
    onTap({this, [this] { tapHandle(); }});
}

void GuideController::tapHandle()
{
    // Circle has three pictures: the first two taps each replace the one on view, and the third
    // falls through and closes.
    if (m_kind == Kind::Circle && m_tapIndex < 2) {
        removeAllSubviews();
        if (m_tapIndex == 0)
            addPicture("guide_group", {5, 22, 0, 0});
        else
            addPicture("book_detail_sousuo", {width() / 2 - 180, 64, 0, 0});
        ++m_tapIndex;
        return;
    }
    if (m_kind == Kind::Home)
        remember(m_kind);
    removeFromParent();
}
