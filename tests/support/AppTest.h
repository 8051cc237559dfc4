// The whole app on a sandbox of its own and a new profile, shown in its window and worked by the driver
// that tavro-drive uses, on the real clock.
#pragma once

#include "platform/core/Environment.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "sandbox/Server.h"
#include "shell/AppStart.h"
#include "support/Printers.h"
#include "tools/Driver.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The test itself is an owner: {this, [&] { ... }}.
class AppTest : public testing::Test, public Owner
{
protected:
    void SetUp() override { start(); }
    void TearDown() override { stop(); }

    // Begins an environment on the test's profile, lets prepare() set what the start reads, then starts
    // the app, shows its window and lets it settle.
    void start();
    // Ends the app and its environment, as quitting does; the profile stays for the next start.
    void stop();
    // What the test sets between the environment's beginning and the app's start.
    virtual void prepare() {}

    // Runs a driver line and gives its output; a line that fails fails the test.
    QStringList run(const QString &line);

    Driver &driver() { return *m_driver; }
    ui::Window &window() { return m_start->window(); }
    sandbox::Server &backend() { return *m_backend; }
    // Whether the sandbox still answers: after closeBackend() nothing listens at its address.
    bool backendIsOpen() const { return m_backend != nullptr; }
    void closeBackend() { m_backend.reset(); }

    // The first value of the first row of a statement on the sandbox's database, or an empty text.
    QString stored(const QString &sql, const QVariantList &values = {});

    // The first screen of the type in the window's tree, from its root down.
    template <class T>
    T *shown()
    {
        ui::ViewController *root = window().rootViewController();
        return root ? root->descendantOrSelf<T>() : nullptr;
    }

    // Offscreen, the window loses its activation along the way, as if another had come to the front; a
    // text field takes the keyboard only in the active window, so the reader comes back to it first.
    void comeBack();

    // A path outside the profile that goes with the test.
    QString scratchPath(const QString &name) const { return m_folder.filePath(name); }
    static QByteArray contentsOf(const QString &path);

private:
    QTemporaryDir m_folder;
    std::unique_ptr<sandbox::Server> m_backend = std::make_unique<sandbox::Server>();
    std::unique_ptr<Environment> m_environment;
    std::unique_ptr<AppStart> m_start;
    std::unique_ptr<Driver> m_driver;
};
