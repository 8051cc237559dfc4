// The server's pop-up on the home tab: a large picture, perhaps with a QR code drawn into it and a button
// under it that shares the picture or a link to WeChat.
#pragma once

#include "navigation/BaseController.h"
#include "platform/standins/SocialManager.h"

class DimmedCard;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// A tap anywhere but on its two buttons runs the opener's callback and closes it; a picture that does not
// load closes it at once.
class AlertController : public BaseController
{
public:
    explicit AlertController(const route::ServerAlert &route = {});

    // The picture with the QR code of `codeInfo` "href" drawn into the square at its "left" and "top" whose
    // side is its "width", all in points of the picture.
    static QImage drawCodeImage(const QImage &picture, const Value &codeInfo);
    // The image message that the button of action type "image" sends: the picture, with a rough JPEG of
    // it as the thumbnail. None before the picture has come.
    static std::optional<SocialMessage> imageMessage(const QImage &picture);

    DimmedCard *backdrop() const { return m_backdrop; }
    ui::ImageView *pictureView() const { return m_picture; }
    ui::Label *loadingLabel() const { return m_loading; }
    ui::Button *shareButton() const { return m_share; }

    void buttonClicked();
    void tapHandle();
    void shareAction();

protected:
    void viewDidLoad() override;

private:
    void showPicture(const QImage &picture);
    void share(int platform);

    route::ServerAlert m_route;
    DimmedCard *m_backdrop = nullptr;
    ui::ImageView *m_picture = nullptr;
    ui::Label *m_loading = nullptr;
    ui::Button *m_share = nullptr;
    QImage m_shown;
    bool m_closing = false;
};
