#include "booklists/BookListsRoutes.h"

#include "booklists/book/BookDetailController.h"
#include "navigation/Router.h"

void addBookListsRoutes(Router &router)
{
    router.add<route::BookDetail, BookDetailController>();
}
