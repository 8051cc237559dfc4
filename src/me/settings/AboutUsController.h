// The about page: the version, whether a newer one is in the store, the user agreement, and a developer
// dialog behind ten taps on the header's top right corner that points the app at another host.
#pragma once

#include "navigation/BaseController.h"
#include "platform/ui/RecyclingView.h"

namespace ui {
class TableView;
}

class AboutUsController : public BaseController
{
public:
    AboutUsController();

    ui::TableView *tableView() const { return m_tableView; }
    // The rows' titles, section by section.
    QList<QStringList> rowTitles() const;
    // Counts a tap on the hidden corner; the tenth in a row opens the dialog.
    void tapCorner();
    // What the dialog's "OK" does with its two fields.
    static void useDeveloperHost(const QString &host, const QString &code);

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    ui::View *cellAt(ui::IndexPath at);
    void select(ui::IndexPath at);
    bool isAgreement(ui::IndexPath at) const;

    ui::TableView *m_tableView = nullptr;
    bool m_isPass = false;
    bool m_hasNewVersion = false;
    int m_cornerTaps = 0;
    double m_lastCornerTap = -1;
};
