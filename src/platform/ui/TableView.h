// A vertical list in sections whose cells are recycled, so that its cost follows the rows in view.
#pragma once

#include "platform/ui/RecyclingView.h"

#include <vector>

namespace ui {

// What a table shows and whom it tells. `owner`, `rows`, `height` and `cell` are needed; a table whose
// owner has gone asks nothing more.
//
//     m_table->setSource({.owner = this,
//                         .rows = [this](int) { return m_notes.size(); },
//                         .height = [this](IndexPath at) { return m_notes[at.row]->cellHeight(); },
//                         .cell = [this](IndexPath at) { return
//                         m_table->dequeue<NoteCell>()->show(m_notes[at.row]); }});
struct TableSource {
    Owner::Ref owner;
    std::function<int()> sections; // One when left out.
    std::function<int(int section)> rows;
    std::function<double(IndexPath)> height;
    // A view from dequeue(), or a subview of content() that the source keeps, which the table only
    // places, shows and hides. The same holds for headers and footers, which may also be null.
    std::function<View *(IndexPath)> cell;
    std::function<double(int section)> headerHeight;
    std::function<View *(int section)> header;
    std::function<double(int section)> footerHeight;
    std::function<View *(int section)> footer;
    // A tap on a cell that none of its subviews took.
    std::function<void(IndexPath)> select;
    std::function<void(View *, IndexPath)> willDisplay;
    // With `remove`, a row that `canRemove` allows is swiped aside to show "删除", and in the editing mode
    // shows a delete control that uncovers it.
    std::function<bool(IndexPath)> canRemove;
    std::function<void(IndexPath)> remove;
};

// Call a reload whenever the data changes, before returning to the event loop.
class TableView : public RecyclingView
{
public:
    TableView();
    ~TableView() override;

    void setSource(TableSource source);
    // Asks for every count and height again, and for the cells in view.
    void reloadData();
    // After rows were added at the end of the last section; asks only about those.
    void appendRows();
    // Asks for one row's height and cell again.
    void reloadRow(IndexPath at);

    // A view before the first or after the last section, as high as its frame, whose changes are followed.
    template <class T>
    T *setTableHeaderView(std::unique_ptr<T> view)
    {
        return static_cast<T *>(replaceHeaderView(std::move(view)));
    }
    template <class T>
    T *setTableFooterView(std::unique_ptr<T> view)
    {
        return static_cast<T *>(replaceFooterView(std::move(view)));
    }
    void removeTableHeaderView() { replaceHeaderView(nullptr); }
    void removeTableFooterView() { replaceFooterView(nullptr); }
    View *tableHeaderView() const;
    View *tableFooterView() const;

    // Section headers stay at the top while their section shows, unless this is turned off.
    void setPinsHeaders(bool pins);
    // A hairline under each row, from the left inset to the right edge less the right one; there is none
    // at first.
    void setSeparator(const QColor &color, double leftInset = 15, double rightInset = 0);

    // While editing, every row that can be removed is moved right to show a delete control at its left,
    // whose tap uncovers "删除", until editing ends; swiping is off.
    void setEditing(bool editing);
    bool isEditing() const { return m_editing; }
    // The delete control beside a row in view, or null.
    View *deleteControlAt(IndexPath at) const;

    Rect rectForRow(IndexPath at) const;
    Rect rectForSection(int section) const;
    // Qt::AlignTop, Qt::AlignVCenter or Qt::AlignBottom.
    void scrollToRow(IndexPath at, Qt::Alignment position = Qt::AlignTop, bool animated = false);

protected:
    void layoutSubviews() override;

private:
    struct Section {
        int firstRow = 0; // Among the rows of all sections.
        int rows = 0;
        double header = 0;
        double footer = 0;
        double before = 0; // The headers and footers of the sections above.
    };

    View *replaceHeaderView(std::unique_ptr<View> view);
    View *replaceFooterView(std::unique_ptr<View> view);

    bool asks() const { return bool(m_source.owner); }
    double askHeight(const std::function<double(int)> &height, int section) const;
    double askRowHeight(IndexPath at) const;
    void setRowHeight(int row, double height);
    double headerViewHeight() const;
    double sectionTop(int section) const;
    double rowTop(const Section &section, int row) const;
    double totalHeight() const;
    bool contains(IndexPath at) const;
    int sectionAt(double y) const;
    int rowAt(const Section &section, double y) const;

    void relayout() override;
    void layoutRows();
    void placeSeparators(const QList<Rect> &rows, bool raise);
    void placeDeleteControls(const QList<std::pair<IndexPath, Rect>> &rows);
    void uncoverDelete(IndexPath at);
    void prepareCell(View *cell, IndexPath at);

    void swipe(View *cell, const Pan &pan);
    void showDeleteButton(View *cell, IndexPath at);
    void settleSwipe(bool open);
    void closeSwipe();
    void removeSwiped();

    TableSource m_source;
    std::vector<Section> m_sections;
    std::vector<double> m_heights; // Of every row, section after section.
    // Their running sum, one longer: where each row begins, but for the headers and footers above it.
    std::vector<double> m_tops{0};
    bool m_pinsHeaders = true;
    QColor m_separatorColor = theme::clear;
    double m_separatorInset = 15;
    double m_separatorRightInset = 0;
    QList<View *> m_separators;
    QPointer<View> m_swiped;
    IndexPath m_swipedAt{-1, -1};
    double m_swipeStart = 0;
    View *m_deleteButton = nullptr;
    bool m_layingOut = false;
    bool m_editing = false;
    QList<View *> m_deleteControls;
    QList<IndexPath> m_controlRows; // Of each control that shows.
};

} // namespace ui
