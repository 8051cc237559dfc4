// 我的收藏: the notes and the book packs that the reader has kept, each in a tab of its own.
#pragma once

#include "foundation/records/QuestionModel.h"
#include "foundation/widgets/lists/Pager.h"
#include "navigation/BaseController.h"
#include "platform/ui/RecyclingView.h"

namespace ui {
class TableView;
}
class NoteListTableView;

class CollectionController : public BaseController
{
public:
    explicit CollectionController(const route::Collection &route = {});

    NoteListTableView *tableView() const { return m_tableView; }
    ui::TableView *packView() const { return m_packView; }
    const QList<Value> &packs() const { return m_packs; }
    const Pager &notesPager() const { return m_notesPager; }
    const Pager &packsPager() const { return m_packsPager; }
    bool showsNotes() const { return m_showsNotes; }
    // The screen's own empty picture, for the tab in front once its first page has come.
    bool showsEmptyImage() const;

    void openPack(const Value &pack);

protected:
    void viewDidLoad() override;
    void sendBackTitleAction(bool isLeft) override;

private:
    void loadNotes();
    void loadPacks();
    void updateEmptyImage();

    NoteListTableView *m_tableView = nullptr;
    ui::TableView *m_packView = nullptr;
    QList<Value> m_packs;
    bool m_packsAsked = false;
    bool m_showsNotes = true;
    Pager m_notesPager;
    Pager m_packsPager;
};
