// The account settings: social bindings, the mobile-data switches, the cache, the about page and logout.
#pragma once

#include "navigation/BaseController.h"
#include "platform/ui/RecyclingView.h"

#include <QPointer>

namespace ui {
class Button;
class Switch;
class TableView;
} // namespace ui

class AccountSetController : public BaseController
{
public:
    AccountSetController();

    // Null until a table has been assigned, because the member starts as nullptr; a caller that
    // asks early has to check.
    ui::TableView *tableView() const { return m_tableView; }
    float cacheSize() const { return m_cacheSize; }
    QString cacheText() const { return m_cacheText; }

    void bindThird(const QString &type, const QString &thirdId = {}, const QString &unionId = {});
    void clearCache();
    void logOut();

protected:
    void viewDidLoad() override;

private:
    ui::View *cellAt(ui::IndexPath at);
    ui::View *plainRow(const QString &title, bool arrow);
    void select(ui::IndexPath at);
    void bind(int row, ui::Button *button);
    void computeCacheSize();
    void finishBinding(const QString &type, bool bound);

    ui::TableView *m_tableView = nullptr;
    ui::Switch *m_playSwitch = nullptr;
    ui::Switch *m_downloadSwitch = nullptr;
    // A QPointer becomes null by itself when the button is destroyed, so code that comes back
    // later can test it before touching the button. The raw pointers above give no such sign.
    QPointer<ui::Button> m_bindingButton;
    float m_cacheSize = 0;
    // Starts with a text that can be shown, so a row drawn before the first computation is not
    // blank.
    QString m_cacheText = "0M";
    int m_sizeRun = 0; // Only the newest computation shows.
};
