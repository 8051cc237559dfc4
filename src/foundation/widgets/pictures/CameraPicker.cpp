/*
 * Puts a live preview over the key window and hands one frame to the caller. open checks the
 * permission, adds the picker and stores the callbacks; the constructor builds the controls,
 * connects the frame handler and starts the camera. Every frame replaces m_frame and the preview
 * together, so the shutter takes the picture that shows. Without a device, choosePicture gives the
 * camera source an album file and starts it, and its frames arrive by the same path. takePicture
 * and cancel both stop the source, remove the view and then call back.
 */
#include "foundation/widgets/pictures/CameraPicker.h"

#include "foundation/widgets/Messages.h"
#include "platform/system/Camera.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <QFileInfo>

namespace {

constexpr double controlsHeight = 120;
constexpr int picturesOffered = 8;

} // namespace

CameraPicker *CameraPicker::open(Callback<const QImage &> taken, Callback<> cancelled)
{
    const camera::Permission permission = camera::permission();
    // Just these two answers keep the picker shut. Any other state, such as a permission not yet
    // decided, goes on to open it.
    if (permission == camera::Permission::Denied || permission == camera::Permission::Restricted) {
        hud::show("请开启相机权限");
        return nullptr;
    }
    ui::Window &window = ui::keyWindow();
    auto *picker = window.add<CameraPicker>(window.bounds());
    // The camera has already been started by the constructor. That is no problem for the order
    // here, because the frame handler does not use these callbacks; takePicture and cancel read
    // them.
    picker->m_taken = std::move(taken);
    picker->m_cancelled = std::move(cancelled);
    return picker;
}

CameraPicker::CameraPicker() : ui::View(theme::black), m_camera(std::make_unique<CameraSource>())
{
    setObjectName("camera_picker");
    m_preview = add<ui::ImageView>(ui::Rect());
    m_preview->setContentMode(ui::ImageView::ContentMode::AspectFit);
    m_waiting = add<ui::Label>({}, "正在打开相机...", ui::font(14), theme::white, Qt::AlignCenter);
    m_shutter = add<ui::Button>({}, "camera_shutter");
    m_shutter->setObjectName("camera_shutter");
    m_shutter->onTap({this, &CameraPicker::takePicture});
    m_cancel = add<ui::Button>({}, "取消", ui::font(16), theme::white);
    m_cancel->onTap({this, &CameraPicker::cancel});

    // Where there is no camera it reads a picture of the album, which the user picks here.
    m_chooser = add<ui::Button>({}, QString(), ui::font(14), theme::white);
    m_chooser->setBackgroundColor(ui::rgb(0x000000, 0.35));
    m_chooser->setBorder(1, theme::white);
    m_chooser->setCornerRadius(16);
    m_chooser->onTap({this, &CameraPicker::choosePicture});
    m_chooser->setVisible(!m_camera->hasDevice());
    m_waiting->setNumberOfLines(2);
    showPictureState();

    // Connected before start, so that a first frame has somewhere to go. Nothing shows the waiting
    // label again once a frame has hidden it.
    m_camera->onFrame({this, [this](const QImage &frame) {
                           m_frame = frame;
                           m_preview->setImage(frame);
                           m_waiting->hide();
                       }});
    m_camera->start();
}

CameraPicker::~CameraPicker()
{
    // takePicture and cancel have stopped the camera before the view goes, so stop has to bear a
    // second call. This one covers a picker destroyed in another way.
    m_camera->stop();
}

void CameraPicker::layoutSubviews()
{
    m_preview->setFrame({0, 0, width(), height() - controlsHeight});
    m_waiting->setFrame({0, (height() - controlsHeight) / 2 - 15, width(), 30});
    m_shutter->setFrame({width() / 2 - 35, height() - controlsHeight / 2 - 35, 70, 70});
    m_cancel->setFrame({15, height() - controlsHeight / 2 - 22, 60, 44});
    m_chooser->setFrame({(width() - 128) / 2, height() - controlsHeight - 48, 128, 32});
}

void CameraPicker::showPictureState()
{
    if (m_camera->hasDevice())
        return;
    const bool none = m_camera->pictureFile().isEmpty();
    m_waiting->setText(none ? "没有找到相机\n可以从相册选一张图片" : "正在读取图片");
    m_chooser->setTitle(none ? "选择图片" : "换一张");
}

void CameraPicker::choosePicture()
{
    photoAlbum::list({this, [this](const QStringList &paths) {
                          if (paths.isEmpty()) {
                              hud::show("相册里还没有图片", this);
                              return;
                          }
                          QList<ui::AlertAction> actions;
                          // The sheet lists at most the first eight paths. It shows the bare file
                          // name, while the action keeps the full path to open.
                          for (const QString &path : paths.mid(0, picturesOffered))
                              actions.append({QFileInfo(path).fileName(), {this, [this, path] {
                                                                               m_camera->choosePicture(path);
                                                                               m_camera->start();
                                                                               showPictureState();
                                                                           }}});
                          actions.append(ui::cancelAction());
                          ui::showActionSheet("选择一张图片", actions);
                      }});
}

void CameraPicker::takePicture()
{
    if (m_frame.isNull())
        return;
    m_camera->stop();
    // Picture and callback are copied to locals first, so nothing is read from the picker after it
    // has been removed.
    const QImage picture = m_frame;
    const auto taken = m_taken;
    removeFromSuperview();
    taken(picture);
}

void CameraPicker::cancel()
{
    m_camera->stop();
    const auto cancelled = m_cancelled;
    removeFromSuperview();
    cancelled();
}
