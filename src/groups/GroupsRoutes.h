// The groups' pages, in the route table.
#pragma once

class Router;

void addGroupsRoutes(Router &router);
