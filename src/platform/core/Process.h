// What every program that runs the app must set before it makes its QApplication.
#pragma once

#include <QByteArray>
#include <QString>

enum class Output {
    Desktop,
    Offscreen, // Also keeps away from the desktop's session bus.
};

void prepareProcess(Output output);

// The font configuration that the app loads in the place of the system's, for the system's folder of
// settings (its conf.d).
QByteArray appFontConfiguration(const QString &settingsFolder);

// Hands the pages that the heap holds free back to the system. It walks every arena, so it belongs on
// a thread that nobody waits for.
void returnFreedMemory();
