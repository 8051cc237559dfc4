// The screen of a book's pack collection, for the route table.
#pragma once

class Router;

void addCollectionRoutes(Router &router);
