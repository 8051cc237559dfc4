// What every program that runs the app must set before it makes its QApplication.
#pragma once

enum class Output {
    Desktop,
    Offscreen, // Also keeps away from the desktop's session bus.
};

void prepareProcess(Output output);

// Hands the pages that the heap holds free back to the system. It walks every arena, so it belongs on
// a thread that nobody waits for.
void returnFreedMemory();
