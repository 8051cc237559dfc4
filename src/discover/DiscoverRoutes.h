// The discover folder's screens in the route table.
#pragma once

class Router;

void addDiscoverRoutes(Router &router);
