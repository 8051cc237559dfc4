#include "platform/ui/Geometry.h"

#include <QGuiApplication>

double ui::pixelRatio()
{
    return qGuiApp->devicePixelRatio();
}
