// A choice of reminder sounds by name; "确定" hands the chosen one back.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"

namespace ui {
class TableView;
}

class MusicController : public BaseController
{
public:
    explicit MusicController(const route::Music &route = {});

    static const QStringList &names();
    const QString &selected() const { return m_selected; }

protected:
    void viewDidLoad() override;
    void rightItemAction() override;

private:
    void select(int row);

    route::Music m_route;
    QString m_selected;
    ui::TableView *m_table = nullptr;
    QList<ui::View *> m_rows;
};
