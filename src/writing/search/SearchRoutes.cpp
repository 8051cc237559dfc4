#include "writing/search/SearchRoutes.h"

#include "navigation/Router.h"

void addSearchRoutes(Router &)
{
}
