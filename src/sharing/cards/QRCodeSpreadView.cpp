/*
 * Shows a group's QR code on a popup card and saves it to the album on request. The picture loads
 * from an address, and its callback sets m_loaded, which save() checks before it takes a snapshot
 * of the content panel.
 */
#include "sharing/cards/QRCodeSpreadView.h"

#include "foundation/widgets/Messages.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "sharing/cards/ImageShare.h"

QRCodeSpreadView::QRCodeSpreadView(const QString &address) : Popup(Style::Spring)
{
    card()->setSize({290, 390});
    card()->setCenter(ui::screenBounds().center());
    card()->setCornerRadius(10);

    // Holds just what is saved. The two buttons are children of the card instead, so they stay out
    // of the snapshot, even the close button that lies over this panel.
    m_content = card()->add({0, 0, 290, 320}, theme::white);
    m_content->add<ui::Label>({20, 24, 250, 22}, "书友交流群", ui::boldFont(17), theme::darkText,
                              Qt::AlignHCenter);
    m_code = m_content->add<ui::ImageView>({55, 60, 180, 180});
    m_code->setBorder(0.5, theme::line);
    // Until the code has loaded a placeholder may stand in its place; m_loaded keeps that from
    // being saved.
    m_code->setImageUrl(address, "common_morenfengmian", {this, [this](bool loaded) { m_loaded = loaded; }});
    m_content->add<ui::Label>({15, 258, 260, 22}, "微信[扫一扫]加入微信读书群", ui::font(14), theme::greyText,
                              Qt::AlignHCenter);

    auto *save = card()->add<ui::Button>({45, 322, 200, 40}, "点击保存图片", ui::font(15), theme::white);
    save->setBackgroundColor(theme::green);
    save->setCornerRadius(20);
    // The local button hides the method of the same name, hence "this->".
    save->onTap({this, [this] { this->save(); }});

    auto *close = card()->add<ui::Button>({252, 6, 32, 32}, QString("share_close"));
    close->setAccessibleName("关闭");
    close->onTap({this, [this] { dismiss(); }});
}

QRCodeSpreadView *QRCodeSpreadView::showWithQRCode(const QString &address)
{
    return Popup::show(std::make_unique<QRCodeSpreadView>(address));
}

QImage QRCodeSpreadView::savedPicture()
{
    return m_content->snapshot();
}

void QRCodeSpreadView::save()
{
    // A card without its code is worth nothing in the album.
    if (!m_loaded)
        return hud::showError("二维码还没有加载好");
    saveImageToAlbum(savedPicture());
}
