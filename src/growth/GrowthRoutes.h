// The growth screens, for the route table.
#pragma once

class Router;

void addGrowthRoutes(Router &router);
