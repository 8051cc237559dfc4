// What every program that runs the app must set before it makes its QApplication.
#pragma once

#include <QByteArray>
#include <QString>

enum class Output {
    Desktop,
    Offscreen, // Also keeps away from the desktop's session bus.
};

void prepareProcess(Output output);
// prepareProcess() begins to load the font settings on a thread of their own, while the program reads
// its arguments and makes its QApplication; this returns once they are in place. Before any text is laid
// out, and before anything changes the environment, which the library reads. The thread keeps a locale
// of its own.
void waitForFontSettings();

// From this until letThreadsRunAnywhere(), a thread that the program starts begins on a core other than the
// one the calling thread is on, when there are three or more. prepareProcess() calls it for the desktop
// app, so that what its start runs beside the main thread never takes turns with it.
void keepNewThreadsOffThisCore();
// Lets the threads started since keepNewThreadsOffThisCore() run on every core again, as those that start
// from now on do. Nothing happens without it.
void letThreadsRunAnywhere();

// For the start of the desktop app, which prepareProcess() calls it for: the heap grows by a few megabytes
// at once, which a thread faults in, and keeps blocks of up to two megabytes and what is freed, until
// endStartUpHeap(). Main thread only.
void holdStartUpHeap();
// Hands the heap its usual limits again, or a download's while one holds it. True when the caller should
// then return the freed memory: the first time, unless a download holds the heap.
bool endStartUpHeap();

// The font configuration that the app loads in the place of the system's, for the system's folder of
// settings (its conf.d).
QByteArray appFontConfiguration(const QString &settingsFolder);

// Hands the pages that the heap holds free back to the system. It walks every arena, so it belongs on
// a thread that nobody waits for.
void returnFreedMemory();

// While one is held, blocks of up to two megabytes come from the heap, which keeps a few megabytes that it
// frees, rather than each getting a mapping of its own. For a download: every chunk that the network
// hands over is a new block of up to a megabyte, and as a mapping of its own each was faulted in page by
// page and handed back, more than half the processor time of a large download. Main thread only; once
// none is held, the limits are those of prepareProcess again (or the start's, while the app starts), and
// the holder should return the freed memory unless isHeld() still.
class HeapForLargeBlocks
{
public:
    HeapForLargeBlocks();
    ~HeapForLargeBlocks();
    HeapForLargeBlocks(const HeapForLargeBlocks &) = delete;
    HeapForLargeBlocks &operator=(const HeapForLargeBlocks &) = delete;

    // Whether the heap keeps large blocks now: while one is held or the desktop app starts.
    static bool isHeld();
};
