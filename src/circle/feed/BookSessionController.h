// The notes about one book: the whole community's, or those of one reading group.
#pragma once

#include "foundation/widgets/lists/Pager.h"
#include "navigation/BaseController.h"

class NoteListTableView;

class BookSessionController : public BaseController
{
public:
    explicit BookSessionController(const route::BookSession &route = {});

    NoteListTableView *list() const { return m_list; }
    void loadNewData() { m_pager.refresh(); }

protected:
    void viewDidLoad() override;
    void layoutSubviews() override;

private:
    void loadPage();

    route::BookSession m_route;
    NoteListTableView *m_list = nullptr;
    Pager m_pager;
};
