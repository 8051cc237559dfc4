/*
 * Ties the BookCollection route to the controller that is constructed from it.
 */
#include "home/collections/CollectionRoutes.h"

#include "home/collections/BookCollectionController.h"
#include "navigation/Router.h"

void addCollectionRoutes(Router &router)
{
    router.add<route::BookCollection, BookCollectionController>();
}
