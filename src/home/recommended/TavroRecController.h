// The recommended books: a grid of books under colour-coded categories; a category reloads the grid.
#pragma once

#include "foundation/widgets/lists/Pager.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

class BookCollectionView;

class TavroRecController : public BaseController
{
public:
    explicit TavroRecController(const route::RecommendedBooks &route = {});

    BookCollectionView *collectionView() const { return m_grid; }
    const Pager &pager() const { return m_pager; }
    const QString &requestId() const { return m_requestId; }

protected:
    void viewDidLoad() override;

private:
    void loadData();
    void showBooks(const Value &reply);
    void refreshDataNotification(const Value &categoryId);

    Pager m_pager;
    QString m_requestId;
    BookCollectionView *m_grid = nullptr;
};
