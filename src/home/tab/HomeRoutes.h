// The screens of the home tab, for the route table.
#pragma once

class Router;

void addHomeTabRoutes(Router &router);
