// One book list: its owner, share and collect columns and description over a grid of its books.
// Everybody can open a book, share the list and collect another reader's list; its owner can also add
// and remove books, delete the list and change its name, description and privacy.
#pragma once

#include "foundation/records/ShuDanModel.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/ui/StyledText.h"

namespace ui {
class GridView;
}
class ShuDanHeaderView;

class ShuDanDetailController : public BaseController
{
public:
    explicit ShuDanDetailController(const route::ShuDanDetail &route = {});

    static QSizeF tileSize(double screenWidth);

    const ShuDanModel &shuDanModel() const { return m_list; }
    const QList<BookModel> &dataSource() const { return m_tiles; }
    bool isFilled() const { return m_filled; }
    bool isDeleting() const { return m_deleting; }
    ShuDanHeaderView *headerView() const { return m_header; }
    ui::GridView *gridView() const { return m_grid; }
    ui::View *editingBar() const { return m_editingBar; }
    double descriptionAreaHeight() const { return m_areaHeight; }

    // What the page's taps do.
    void tapTile(int index);
    void collect();
    void toggleDescription();
    void openEditSheet();
    void chooseEditOption(const QString &option);
    void startDeleting();
    void finishDeleting();
    // The marked books' ids joined by ",", in grid order; nothing is sent when none is marked.
    void deleteMarkedBooks();
    void deleteList();
    void addPickedBook(const Value &book);
    void shareToCircle();
    void shareToWechat(int platform);

protected:
    void viewDidLoad() override;
    void viewDidDisappear() override;
    void rightItemAction() override { openEditSheet(); }

private:
    void fill(const Value &reply);
    void measureDescription();
    void layoutGrid();
    void openShareSheet();
    void openEditor();
    void applyEdit(const ShuDanModel &edited, const QString &isPub);
    bool ownsForAdding() const;
    bool ownsForActions() const;

    route::ShuDanDetail m_route;
    ShuDanModel m_list;
    QString m_isPub;
    QList<BookModel> m_tiles;
    bool m_filled = false;
    bool m_deleting = false;
    bool m_isSubscribe = true;
    bool m_expanded = false;
    double m_descHeight = 0;
    double m_areaHeight = 64;
    ui::StyledText m_descText;
    QSizeF m_tileSize;
    ui::GridView *m_grid = nullptr;
    ShuDanHeaderView *m_header = nullptr;
    QPointer<ui::View> m_editingBar;
};
