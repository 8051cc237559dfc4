// The groups page's one table: the grids of the user's classes and groups, and five recommended groups
// that change, card after card, for the batch held in reserve.
#pragma once

#include "foundation/records/GroupModel.h"
#include "platform/ui/TableView.h"

#include <optional>

class GroupGridView;
class SelectGroupCell;

// Which batch shows and which waits: the first batch is only kept, the second is drawn behind it, and
// each later one sends the waiting batch in and waits in its place.
struct RecommendedBatches {
    enum class Step { Kept, Drawn, Changed };
    std::optional<QList<GroupModel>> shown;
    std::optional<QList<GroupModel>> reserve;

    Step take(const QList<GroupModel> &batch);
};

class GroupListTableView : public ui::TableView
{
public:
    static constexpr int slotCount = 5;
    static constexpr double cardHeight = 70;

    GroupListTableView();

    void setClasss(const List &classes);
    void setGroups(const List &groups);
    void setDatas(const QList<GroupModel> &batch);
    void setCreatesGroups(bool creates) { m_createsGroups = creates; }

    const List &classs() const { return m_classes; }
    const List &groups() const { return m_groups; }
    const RecommendedBatches &batches() const { return m_batches; }
    // The card on the first page of slot i, if any.
    SelectGroupCell *shownCard(int slot) const;
    GroupGridView *groupGrid() const { return m_groupGrid; }
    GroupGridView *classGrid() const { return m_classGrid; }

    Callback<> onUpdateGroup;
    Callback<const QString &> onSelectClass;
    Callback<const QString &> onSelectGroup; // A name of the groups' grid.
    Callback<const GroupModel &> onSelectCard;
    Callback<> onJoin;
    Callback<> onCreate;

protected:
    void layoutSubviews() override;

private:
    ui::View *makeHeader(const QString &title);
    ui::View *makeRecommendedHeader();
    void displayScrollView();
    void swipeAction();
    void layoutGrids();

    List m_classes;
    List m_groups;
    RecommendedBatches m_batches;
    bool m_createsGroups = true;
    bool m_changing = false;
    ui::View *m_classCell = nullptr;
    ui::View *m_groupCell = nullptr;
    GroupGridView *m_classGrid = nullptr;
    GroupGridView *m_groupGrid = nullptr;
    QList<ui::View *> m_headers;
    QList<ui::View *> m_slots; // Each clips its track, two cards wide.
    QList<ui::View *> m_tracks;
};
