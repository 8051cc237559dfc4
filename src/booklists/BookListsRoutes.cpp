#include "booklists/BookListsRoutes.h"

#include "booklists/book/BookDetailController.h"
#include "booklists/list/ShuDanDetailController.h"
#include "navigation/Router.h"

void addBookListsRoutes(Router &router)
{
    router.add<route::BookDetail, BookDetailController>();
    router.add<route::ShuDanDetail, ShuDanDetailController>();
}
