// The pages that find groups and people, in the route table.
#pragma once

class Router;

void addFindingRoutes(Router &router);
