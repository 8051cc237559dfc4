/*
 * Ties each route type of the book and book list screens to the controller that shows it, so that
 * pushing such a route through this router can find its screen.
 */
#include "booklists/BookListsRoutes.h"

#include "booklists/book/BookDetailController.h"
#include "booklists/list/ShuDanDetailController.h"
#include "booklists/mine/CreateShuDanController.h"
#include "booklists/mine/JoinMineShuDanController.h"
#include "booklists/mine/MineShuDanController.h"
#include "navigation/Router.h"

void addBookListsRoutes(Router &router)
{
    router.add<route::BookDetail, BookDetailController>();
    router.add<route::ShuDanDetail, ShuDanDetailController>();
    router.add<route::JoinMineShuDan, JoinMineShuDanController>();
    router.add<route::CreateShuDan, CreateShuDanController>();
    router.add<route::MineShuDan, MineShuDanController>();
}
