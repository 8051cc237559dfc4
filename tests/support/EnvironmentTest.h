// A fresh environment on a temporary profile, with a clock that moves only when the test moves it.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "support/Printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The test itself is an owner: {this, [&] { ... }}.
class EnvironmentTest : public testing::Test, public Owner
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The deployment file's contents. Nothing listens at this one's host.
    virtual Value deploymentSettings();

    // Ends the environment and begins another on the same profile, as quitting and starting does.
    virtual void restart();

    static void advance(double seconds);
    // Handles events until the condition holds, without moving the clock. False after a long wait.
    [[nodiscard]] static bool eventually(const std::function<bool()> &condition);

    QString profileFolder() const { return m_folder.filePath("profile"); }
    // A path outside the profile that goes with the test.
    QString scratchPath(const QString &name) const { return m_folder.filePath(name); }

private:
    void begin();
    void end();

    QTemporaryDir m_folder;
    std::unique_ptr<Environment> m_environment;
};
