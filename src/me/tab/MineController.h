// The me tab: the reader's head and the entries that lead to their own screens.
#pragma once

#include "navigation/BaseController.h"
#include "platform/ui/RecyclingView.h"

namespace ui {
class TableView;
}
class MineUserCell;

class MineController : public BaseController
{
public:
    struct Entry {
        QString key;   // The title.
        QString value; // The class of the screen that it opens, or "share".
        QString img;
    };

    MineController();

    // Built once for the screen's life; the reminder entry only while reminders are shown.
    const QList<QList<Entry>> &dataSource();
    ui::TableView *tableView() const { return m_tableView; }

    void open(const Entry &entry);
    void shareApp();
    // The title and description that a share of the app sends to the platform of that code.
    struct AppShare {
        QString title;
        QString content;
    };
    static AppShare shareTexts(int platform);

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    ui::View *cellAt(ui::IndexPath at);
    ui::View *sectionEdge(int section, bool isHeader);
    void shareTo(int platform);

    std::optional<QList<QList<Entry>>> m_dataSource;
    ui::TableView *m_tableView = nullptr;
};
