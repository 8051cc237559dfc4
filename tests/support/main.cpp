/*
 * Runs the GoogleTest cases inside a QApplication, which is created only after the process is
 * prepared.
 */
#include "platform/core/Process.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    prepareProcess(Output::Offscreen);
    waitForFontSettings();
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
