// The class homework pages in the route table.
#pragma once

class Router;

void addClassTasksRoutes(Router &router);
