// The search screens in the route table.
#pragma once

class Router;

void addSearchRoutes(Router &router);
