// The standard buttons of the navigation bar, without their actions.
#pragma once

#include "platform/ui/Button.h"

// Each is 44 points square, with its content moved towards the edge that it stands at.
std::unique_ptr<ui::Button> makeBarTitleButton(const QString &title, Qt::Edge edge);
std::unique_ptr<ui::Button> makeBarImageButton(const QString &imageName, Qt::Edge edge);
std::unique_ptr<ui::Button> makeBackButton();
