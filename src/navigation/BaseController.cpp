/*
 * Gives derived screens their bar items, title switch, own top bar and busy or empty states.
 * Buttons come from the BarButtons helpers, get their tap wired to a virtual action, and move into
 * the bar; later styling asks the bar for the right item again, so no pointer to it is kept here.
 * The spinner and the empty-state views are held by QPointer and leave through remove(), while the
 * own top bar and its title are made once and stay.
 */
#include "navigation/BaseController.h"

#include "navigation/BarButtons.h"
#include "navigation/TitleSwitch.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Spinner.h"

#include <QPainter>

namespace {

void remove(QPointer<ui::View> &view)
{
    // The pointer is null before the first show and after the view was destroyed elsewhere, so
    // hiding twice does no harm.
    if (view)
        view->removeFromSuperview();
    view.clear();
}

} // namespace

void BaseController::pop()
{
    if (ui::NavigationController *stack = navigationController())
        stack->popViewController();
}

bool BaseController::hasOwnBackItem() const
{
    // The match is on the exact title, so rewording one of these titles also changes who owns the
    // back item.
    return QStringList{"确认借到", "更改个人信息", "个性签名", "上传书籍"}.contains(title());
}

ui::Button *BaseController::initLeftNavigationBarWithTitle(const QString &title)
{
    return setLeftButton(makeBarTitleButton(title, Qt::LeftEdge));
}

ui::Button *BaseController::initLeftNavigationBarWithImage(const QString &imageName)
{
    return setLeftButton(makeBarImageButton(imageName, Qt::LeftEdge));
}

ui::Button *BaseController::initBackButtonItem()
{
    return setLeftButton(makeBackButton());
}

ui::Button *BaseController::initRightNavigationBarWithTitle(const QString &title)
{
    return setRightButton(makeBarTitleButton(title, Qt::RightEdge));
}

ui::Button *BaseController::initRightNavigationBarWithImage(const QString &imageName)
{
    return setRightButton(makeBarImageButton(imageName, Qt::RightEdge));
}

ui::Button *BaseController::createRightBarWithTitle(const QString &title)
{
    auto button = makeBarTitleButton(title, Qt::RightEdge);
    // Overrides the measured size, so this button is 80 points wide whatever its title.
    button->setSize({80, 30});
    button->setEnabled(false);
    button->setTitleColor(theme::line);
    return setRightButton(std::move(button));
}

void BaseController::setRightItemEnabled(bool enabled)
{
    styleRightItem(enabled, enabled ? theme::greyText : theme::line);
}

void BaseController::setRightItemUserInteractionEnabled(bool enabled)
{
    styleRightItem(enabled, enabled ? theme::green : ui::rgb(0xC8C8C8));
}

void BaseController::initTitleView(const QString &leftTitle, const QString &rightTitle, bool selectsRight)
{
    // Points to a virtual method, so a subclass's override receives the switch.
    const Callback<bool> onSwitch{this, &BaseController::sendBackTitleAction};
    navigationBar().setTitleView(
        std::make_unique<TitleSwitch>(leftTitle, rightTitle, selectsRight, onSwitch));
}

void BaseController::selectTitle(bool left)
{
    // The cast gives null for a missing title view or one of another kind, and the call then does
    // nothing.
    if (auto *titles = dynamic_cast<TitleSwitch *>(navigationBar().titleView()))
        titles->select(left);
}

void BaseController::hiddenShadowImage(bool hidden)
{
    navigationBar().setHairlineHidden(hidden);
}

ui::View *BaseController::customNavigationBar()
{
    // The plain pointer is never cleared, so the bar must last as long as the screen.
    if (!m_ownBar)
        m_ownBar = add({0, 0, ui::screenWidth, ui::navigationBarHeight});
    return m_ownBar;
}

void BaseController::setCustomNavigationBarTitle(const QString &title)
{
    if (m_ownTitle)
        return;
    // Leaves 100 points free on either side: on a screen 375 wide the title spans 100 to 275.
    m_ownTitle = customNavigationBar()->add<ui::Label>({100, ui::statusBarHeight, ui::screenWidth - 200, 44},
                                                       title, ui::font(17), theme::clear, Qt::AlignCenter);
}

void BaseController::setCustomNavigationBarColor(const QColor &color, double titleAlpha)
{
    customNavigationBar()->setBackgroundColor(color);
    // Before a title exists only the background changes. The alpha is clamped, so 1.4 counts as 1
    // and -0.2 as 0.
    if (m_ownTitle)
        m_ownTitle->setTextColor(ui::rgb(0x333333, std::clamp(titleAlpha, 0.0, 1.0)));
}

void BaseController::showActive()
{
    // Drops an earlier spinner first, so one hiddenActive() ends any number of calls.
    hiddenActive();
    auto *spinner = add<ui::Spinner>({0, 0, 30, 30});
    spinner->setCenter({width() / 2, height() / 2 - 32});
    spinner->startAnimating();
    m_spinner = spinner;
}

void BaseController::hiddenActive()
{
    remove(m_spinner);
}

void BaseController::showNullViewWithImage(const QString &imageName)
{
    hiddenNullView();
    const QSizeF size = ui::imageSize(imageName);
    m_nullImage = add<ui::ImageView>({QPointF(), size}, imageName);
    // On a screen 800 high, a picture 200 high gets its centre at 300 and spans 200 to 400.
    m_nullImage->setCenter({width() / 2, (ui::screenHeight - size.height()) / 2});
}

void BaseController::hiddenNullView()
{
    remove(m_nullImage);
}

void BaseController::showNullViewWithText(const QString &text)
{
    // An existing label keeps its text and is merely raised; hiddenNullText() must come first for
    // a new text to show. This holds for showLoadFailure() too.
    if (!m_nullText) {
        m_nullText = add<ui::Label>({14, (height() - 20) / 2, width() - 28, 20}, text, ui::font(16),
                                    ui::rgb(0x989898), Qt::AlignCenter);
    }
    m_nullText->raise();
}

void BaseController::hiddenNullText()
{
    remove(m_nullText);
}

void BaseController::showLoadFailure(const RequestFailure &failure)
{
    showNullViewWithText(failure.isTransport() ? "网络不给力，请稍后再试" : "获取数据失败");
}

QImage BaseController::screenViewWithSize(QSizeF size)
{
    const QImage shot = snapshot();
    // The size is in points: 100 by 50 at a ratio of 2 makes 200 by 100 pixels.
    QImage picture((size * shot.devicePixelRatio()).toSize(), QImage::Format_RGB32);
    // An empty size gives a null image, which a painter cannot paint on.
    if (picture.isNull())
        return picture;
    // Set before painting, so that the picture and the snapshot share one scale and the snapshot
    // is cropped instead of resized.
    picture.setDevicePixelRatio(shot.devicePixelRatio());
    picture.fill(theme::white);
    QPainter(&picture).drawImage(0, 0, shot);
    return picture;
}

void BaseController::leftItemAction()
{
    dismiss();
}

void BaseController::sendBackTitleAction(bool) {}

ui::Button *BaseController::setLeftButton(std::unique_ptr<ui::Button> button)
{
    // Wired before the move, after which the bar owns the button and callers hold a plain pointer.
    button->onTap({this, [this] { leftItemAction(); }});
    return navigationBar().setLeftItem(std::move(button));
}

ui::Button *BaseController::setRightButton(std::unique_ptr<ui::Button> button)
{
    button->onTap({this, [this] { rightItemAction(); }});
    return navigationBar().setRightItem(std::move(button));
}

void BaseController::styleRightItem(bool enabled, const QColor &color)
{
    if (auto *button = dynamic_cast<ui::Button *>(navigationBar().rightItem())) {
        button->setEnabled(enabled);
        button->setTitleColor(color);
    }
}

BaseController *screenOf(const ui::View *view)
{
    return view ? view->ancestorOrSelf<BaseController>() : nullptr;
}
