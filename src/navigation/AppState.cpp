/*
 * Keeps no flag of its own: the key window's orientation is the state.
 */
#include "navigation/AppState.h"

#include "platform/ui/Window.h"

bool AppState::isFull()
{
    return ui::keyWindow().isLandscape();
}

void AppState::setIsFull(bool isFull)
{
    ui::keyWindow().setLandscape(isFull);
}
