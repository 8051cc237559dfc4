#include "foundation/widgets/pictures/CameraPicker.h"

#include "foundation/widgets/Messages.h"
#include "platform/system/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace {

constexpr double controlsHeight = 120;

} // namespace

CameraPicker *CameraPicker::open(Callback<const QImage &> taken, Callback<> cancelled)
{
    const camera::Permission permission = camera::permission();
    if (permission == camera::Permission::Denied || permission == camera::Permission::Restricted) {
        hud::show("请开启相机权限");
        return nullptr;
    }
    ui::Window &window = ui::keyWindow();
    auto *picker = window.add<CameraPicker>(window.bounds());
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

    m_camera->onFrame({this, [this](const QImage &frame) {
                           m_frame = frame;
                           m_preview->setImage(frame);
                           m_waiting->hide();
                       }});
    m_camera->start();
}

CameraPicker::~CameraPicker()
{
    m_camera->stop();
}

void CameraPicker::layoutSubviews()
{
    m_preview->setFrame({0, 0, width(), height() - controlsHeight});
    m_waiting->setFrame({0, (height() - controlsHeight) / 2 - 15, width(), 30});
    m_shutter->setFrame({width() / 2 - 35, height() - controlsHeight / 2 - 35, 70, 70});
    m_cancel->setFrame({15, height() - controlsHeight / 2 - 22, 60, 44});
}

void CameraPicker::takePicture()
{
    if (m_frame.isNull())
        return;
    m_camera->stop();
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
