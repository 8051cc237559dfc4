// The screen that stops a user whose version may no longer be used: it names the newest version and
// leads to the store, and nothing closes it.
#pragma once

#include "navigation/BaseController.h"

namespace ui {
class Button;
class Label;
} // namespace ui

class UpdateTipAlertController : public BaseController
{
public:
    explicit UpdateTipAlertController(const route::ForcedUpdate &route = {});

    // Hands the store's page to the desktop when it is a web address; the screen stays either way.
    void updateHandle();
    // Neither Esc nor anything else takes the screen away.
    void goBack() override {}

    ui::Label *versionLabel() const { return m_version; }
    ui::Label *hintLabel() const { return m_hint; }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    void showVersion();

    QString m_storeUrl;
    QString m_newestVersion;
    ui::Label *m_version = nullptr;
    ui::Label *m_hint = nullptr;
    ui::Button *m_update = nullptr;
};
