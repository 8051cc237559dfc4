// The book picker "请选择图书": a sheet over a darkened picture of the opening screen, with the books the
// reader reads now (and the pseudo book "其它") and those read before, by month; the book tapped goes
// back to the opener.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/core/Value.h"
#include "writing/books/SelectBookCellView.h"

#include <optional>

namespace ui {
class Button;
class ImageView;
class TableView;
} // namespace ui

class SelectBookController : public BaseController
{
public:
    // Past books show this many groups at first, and so many more at each pull.
    static constexpr int firstGroups = 3;
    static constexpr int groupsPerPull = 6;

    explicit SelectBookController(const route::SelectBook &route = {});

    // {"id": "0", "book_cover": "", "book_title": "其它", "book_id": "0", "start_time": ""}
    static Value otherBook();
    // The height of a group's row: one row of covers for up to four books, else two.
    static double rowHeight(int books, double coverHeight);

    const QString &selectType() const { return m_selectType; }
    bool isLeft() const { return m_isLeft; }
    const std::optional<List> &readings() const { return m_readings; }
    const std::optional<List> &historys() const { return m_historys; }
    const List &showBooks() const { return m_showBooks; }
    BookCoverSize coverSize() const { return m_size; }
    ui::TableView *tableView() const { return m_table; }
    ui::Button *tab(bool left) const { return left ? m_readingTab : m_historyTab; }
    ui::View *sheetTopStrip() const { return m_strip; }

    void barItemAction(int tag);
    void loadMoreData();
    void chooseBook(const Value &book);
    void closeHandle();
    // Esc closes the sheet as its close button does.
    void goBack() override { closeHandle(); }

protected:
    void viewDidLoad() override;

private:
    void createUI();
    void fetchBooksData(const QString &type);
    void showReadings(const List &data);
    void showHistorys(const List &data);
    void filterShowings();
    void showStrip();
    void scrollViewDidScroll();

    Callback<const QString &, const QString &, const QString &> m_bookInfoBlock;
    QImage m_screenShotImage;
    bool m_isPresented = false;
    QString m_selectType = "reading";
    std::optional<List> m_readings;
    std::optional<List> m_historys;
    List m_showBooks;
    bool m_isLeft = true;
    BookCoverSize m_size;

    ui::View *m_strip = nullptr;
    ui::ImageView *m_topImageView = nullptr;
    ui::TableView *m_table = nullptr;
    ui::Button *m_readingTab = nullptr;
    ui::Button *m_historyTab = nullptr;
    ui::View *m_selectLine = nullptr;
};
