// The book pack screens that the route table opens.
#pragma once

class Router;

void addPacksRoutes(Router &router);
